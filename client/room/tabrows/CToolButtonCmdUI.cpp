/*
 * Passes a command's enabling or disabling on to its button.
 */
#include "client/room/tabrows/CToolButtonCmdUI.h"

#include "client/room/tabrows/CDragTabRow.h"

void CToolButtonCmdUI::Enable(win::BOOL bOn)
{
    CCmdUI::Enable(bOn);
    row.SetButtonEnabled(CDragTabRow::kByIndex, int(m_nIndex), bOn);
}
