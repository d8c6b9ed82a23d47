/*
 * Turns Enter into the dialog's default command: OnKeyDown posts it and OnChar swallows the
 * carriage return that follows, while other keys go to the base class.
 */
#include "buddylist/messages/CDefaultButtonEdit.h"

#include "platform/controls/Dialogs.h"
#include "platform/user/core/WinUser.h"

void CDefaultButtonEdit::OnKeyDown(win::UINT key, win::UINT repeat, win::UINT flags)
{
    if (key != win::VK_RETURN)
        win::CWnd::OnKeyDown(key, repeat, flags);
    else
        PressDefaultButton(m_hWnd);
}

void CDefaultButtonEdit::PressDefaultButton(win::HWND edit)
{
    const win::HWND parent = win::GetParent(edit);
    if (!parent)
        return;
    // The low word holds the button's id; 0 means the dialog has no default button.
    const auto answer = static_cast<win::DWORD>(win::SendMessage(parent, win::DM_GETDEFID, 0, 0));
    if (answer == 0)
        return;
    const win::WORD id = win::LOWORD(answer);
    // Posting lets the key handler finish before the command runs, which may close the dialog.
    if (const win::HWND button = win::GetDlgItem(parent, id))
        win::PostMessage(parent, win::WM_COMMAND, win::MAKEWPARAM(id, 0), win::LPARAM(button));
}

void CDefaultButtonEdit::OnChar(win::UINT key, win::UINT repeat, win::UINT flags)
{
    // The character of the Enter press pressed the button already; a multi-line edit would
    // otherwise break the line.
    if (key == '\r')
        return;
    win::CWnd::OnChar(key, repeat, flags);
}
