#include "client/community/memberwindows/CIdleDlg.h"

#include "client/core/preferences/CentreOnDesktop.h"

#include "platform/controls/Dialogs.h"
#include "platform/user/wm/WinUserWm.h"

win::BOOL CIdleDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    CentreOnDesktop(m_hWnd);
    // The question must be seen wherever the member is busy in the program (a game's board, its
    // other windows), or the session ends unasked.
    win::SetWindowPos(m_hWnd, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
    win::SetForegroundWindow(m_hWnd);
    return TRUE;
}

bool CIdleDlg::RunModal()
{
    return DoModal() == win::IDOK;
}

void CIdleDlg::Close()
{
    if (m_hWnd && win::IsWindow(m_hWnd))
        win::SendMessage(m_hWnd, win::WM_CLOSE, 0, 0);
}
