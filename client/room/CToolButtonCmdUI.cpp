/*
 * Passes a menu or button update's enabled state on to the drag tab row as well, using the
 * update's own index.
 */
#include "client/room/CToolButtonCmdUI.h"

#include "client/room/CDragTabRow.h"

void CToolButtonCmdUI::Enable(win::BOOL bOn)
{
    CCmdUI::Enable(bOn);
    row.SetButtonEnabled(CDragTabRow::kByIndex, int(m_nIndex), bOn);
}
