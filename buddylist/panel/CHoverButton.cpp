/*
 * Posts the click to the parent as a WM_COMMAND with notification code 0.
 */
#include "buddylist/panel/CHoverButton.h"

void CHoverButton::OnClicked()
{
    if (win::CWnd* parent = GetParent())
        parent->PostMessage(win::WM_COMMAND, win::MAKEWPARAM(win::LOWORD(commandId), 0),
                            reinterpret_cast<win::LPARAM>(m_hWnd));
}
