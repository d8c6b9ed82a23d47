/*
 * Traces only the first fill request, told by the list still being empty.
 */
#include "client/community/PlacesHistoryStandIn.h"

#include "platform/base/Trace.h"

void PlacesHistoryStandIn::FillMenu(win::HMENU menu)
{
    if (m_filled.empty())
        win::trace::Write("kivrooms: the favourite places are not built yet (FillMenu)");
    m_filled.push_back(menu);
}
