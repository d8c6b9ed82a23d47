#include "games/framework/CKeyboardDialog.h"

void CKeyboardDialog::TakeKeyboardWhenShown()
{
    PostMessage(kTakeKeyboard, 0, 0);
}

win::LRESULT CKeyboardDialog::WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message != kTakeKeyboard)
        return CDialog::WindowProc(message, wParam, lParam);
    if (!IsWindowVisible())
        return 0;
    SetActiveWindow();
    // The dialog's own focus goes to the control that had it last, else its first: activating it
    // leaves the focus where it was.
    const win::HWND focus = win::GetFocus();
    if (focus != m_hWnd && !win::IsChild(m_hWnd, focus))
        SetFocus();
    return 0;
}
