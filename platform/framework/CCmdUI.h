#pragma once
// One command's user-interface state during an update: its update handler calls Enable,
// SetCheck, SetRadio or SetText, and the object applies them to whatever shows the command: a
// menu item (m_pMenu, item m_nIndex), another window (m_pOther: enabled, checked when it is a
// button, retitled), or, in classes derived from it, a bar's pane or button. It also keeps what
// was asked for last.

#include "platform/framework/CCmdTarget.h"

#include <string>

namespace win {

class CMenu;
class CWnd;

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(const char* text);
    // Called by an update handler that wants the next target in the route to decide.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks target for the command's state. With bDisableIfNoHandler, a command that no update
    // handler enabled or disabled and no command handler takes is disabled. Answers whether an
    // update handler took it.
    BOOL DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHandler);

    CMenu* m_pMenu = nullptr;    // the menu of the item
    CMenu* m_pSubMenu = nullptr; // the item's own popup, whose first command stands for it
    CWnd* m_pOther = nullptr;    // a window that shows the command
    UINT m_nID = 0;
    UINT m_nIndex = 0;    // position of the item among its siblings (menu item, bar button)
    UINT m_nIndexMax = 0; // number of siblings
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    // What the handlers asked for last (also kept when a derived class applies it).
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    std::string m_strText;
    BOOL m_bTextSet = FALSE;
};

} // namespace win
