#include "client/community/memberwindows/CIdleDlg.h"

#include "client/core/preferences/CentreOnDesktop.h"

#include "platform/controls/Dialogs.h"
#include "platform/user/wm/WinUserWm.h"

win::BOOL CIdleDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    CentreOnDesktop(m_hWnd);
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
