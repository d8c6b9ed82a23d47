/*
 * Keeps each message in order and traces only the first, while m_messages is still empty.
 */
#include "client/media/InPlaceTransferStandIn.h"

#include "platform/base/Trace.h"

void InPlaceTransferStandIn::OnMessage(win::WPARAM wParam, win::LPARAM lParam)
{
    if (m_messages.empty())
        win::trace::Write("kivrooms: the in-place file transfer is not built yet (OnMessage)");
    m_messages.emplace_back(wParam, lParam);
}
