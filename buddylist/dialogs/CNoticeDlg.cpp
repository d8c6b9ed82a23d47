/*
 * Shows the tray notice above other windows and stores on OK whether to show it again.
 */
#include "buddylist/dialogs/CNoticeDlg.h"

#include "buddylist/core/CSettings.h"

win::BOOL CNoticeDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    CenterWindow();
    // The zeros are ignored because of the two flags, so the window keeps its size and the centred
    // position.
    win::SetWindowPos(m_hWnd, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
    return TRUE;
}

void CNoticeDlg::OnOK()
{
    m_settings.SetShowMinInfo(IsDlgButtonChecked(kDontTell) ? 0 : 1);
    win::CDialog::OnOK();
}
