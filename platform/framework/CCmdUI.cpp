/*
 * Asks a command's handler how its menu item or control should look and applies the answer.
 * DoUpdate resets the answer fields and sends the request through OnCmdMsg; the handler calls back
 * Enable, SetCheck, SetRadio or SetText. These record the value and change the item at m_nIndex of
 * m_pMenu or, without a menu, the window m_pOther.
 */
#include "platform/framework/CCmdUI.h"

#include "platform/controls/Controls.h"

#include "platform/framework/CMenu.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkMessages.h"

namespace win {

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn ? TRUE : FALSE;
    // Tells DoUpdate that the handler has decided, so it does not disable the item by itself.
    m_bEnableChanged = TRUE;
    if (m_pMenu) {
        // A popup's own item is never greyed for its first command's sake.
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // A window that loses its input while it has the focus hands the focus to its parent.
        if (!bOn && ::win::GetFocus() == m_pOther->m_hWnd)
            if (HWND parent = ::win::GetParent(m_pOther->m_hWnd))
                ::win::SetFocus(parent);
        m_pOther->EnableWindow(bOn);
    }
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        // BM_SETCHECK means something only to buttons, so the window is first asked whether it is
        // one.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, WPARAM(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    m_nCheck = bOn ? 1 : 0;
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        // First, last and checked item are the same, so this item gets the radio mark and its
        // neighbours keep theirs.
        if (bOn)
            m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
        else
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
    } else {
        SetCheck(bOn ? 1 : 0);
    }
}

void CCmdUI::SetText(const char* text)
{
    m_strText = text ? text : "";
    m_bTextSet = TRUE;
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        // ModifyMenu replaces the item's flags along with its text, so the greyed, disabled and
        // checked bits are read first and passed back in. UINT(-1) means there is no such item.
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        if (state == UINT(-1))
            return;
        m_pMenu->ModifyMenu(m_nIndex,
                            MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                            m_nID, m_strText.c_str());
    } else if (m_pOther) {
        m_pOther->SetWindowText(m_strText.c_str());
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHandler)
{
    if (!target)
        return FALSE;
    m_bEnableChanged = FALSE;
    m_bEnabled = TRUE;
    m_nCheck = 0;
    m_bTextSet = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // When no update handler called Enable, the item stays usable only if the command itself has a
    // handler. Passing info makes OnCmdMsg look for that handler without running the command.
    if (bDisableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        if (!target->OnCmdMsg(m_nID, CN_COMMAND, this, &info))
            Enable(FALSE);
    }
    return handled;
}

} // namespace win
