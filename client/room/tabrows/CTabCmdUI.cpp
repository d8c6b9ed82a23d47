/*
 * Carries the enabled state of an idle update to the tab at m_nIndex, repainting only when that
 * state changes.
 */
#include "client/room/tabrows/CTabCmdUI.h"

#include "client/room/tabrows/CTextTab.h"
#include "client/room/tabrows/CZxTabRow.h"

void CTabCmdUI::Enable(win::BOOL bOn)
{
    CCmdUI::Enable(bOn);
    auto* tab = dynamic_cast<CTextTab*>(row.GetTab(int(m_nIndex)));
    const win::BOOL enabled = bOn ? TRUE : FALSE;
    if (!tab || tab->enabled == enabled)
        return;
    tab->enabled = enabled;
    row.RedrawTab(tab);
}
