/*
 * Shows a modal dialog centred on the desktop, which the program can also close from outside
 * through Close.
 */
#include "client/community/CIdleDlg.h"

#include "platform/controls/Dialogs.h"
#include "platform/user/wm/WinUserWm.h"

win::BOOL CIdleDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    win::RECT desktop{}, own{};
    win::GetWindowRect(win::GetDesktopWindow(), &desktop);
    win::GetWindowRect(m_hWnd, &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    // Half the spare room goes on either side: a 300 wide dialog on a 1000 wide desktop starts 350
    // from its left edge.
    win::SetWindowPos(m_hWnd, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                      desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    return TRUE;
}

bool CIdleDlg::RunModal()
{
    return DoModal() == win::IDOK;
}

void CIdleDlg::Close()
{
    // Without a live window there is nothing to close.
    if (m_hWnd && win::IsWindow(m_hWnd))
        win::SendMessage(m_hWnd, win::WM_CLOSE, 0, 0);
}
