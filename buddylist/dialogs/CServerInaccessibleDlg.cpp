/*
 * Dresses one template as either of two questions, chosen by m_form: 1 is the lost connection and
 * any other value the registration form. The answers act on the frame directly, and only then does
 * the dialog end with IDOK or IDCANCEL.
 */
#include "buddylist/dialogs/CServerInaccessibleDlg.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/frame/CMainFrame.h"

CServerInaccessibleDlg::CServerInaccessibleDlg(CMainFrame& frame, int form)
    : win::CDialog(kTemplate), m_frame(frame), m_form(form)
{
}

win::BOOL CServerInaccessibleDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    if (m_form == 1) {
        SetDlgItemText(kText, ResString(kesto::IDS_PRESS_RECONNECT).c_str());
        SetDlgItemText(win::IDOK, "Reconnect");
    } else {
        SetDlgItemText(kText, ResString(kesto::IDS_NOT_REGISTERED).c_str());
        SetDlgItemText(win::IDOK, "Register");
        SetDlgItemText(win::IDCANCEL, "Try again");
        SetWindowText("Registration");
    }
    return TRUE;
}

void CServerInaccessibleDlg::OnOK()
{
    if (m_form == 1) {
        // Both buttons go off before Reconnect is called, so neither can be pressed again while it
        // runs.
        for (int id : {win::IDOK, win::IDCANCEL})
            if (win::CWnd* button = GetDlgItem(id))
                button->EnableWindow(FALSE);
        m_frame.SetStatusText(ResString(kesto::IDS_CONNECTING));
        m_frame.Reconnect(0);
    } else {
        m_frame.OpenRegistrationPage();
    }
    EndDialog(win::IDOK);
}

void CServerInaccessibleDlg::OnCancel()
{
    // Only form 1 gives sign-in back to the frame; the registration form just reports IDCANCEL and
    // leaves the next step to its caller.
    if (m_form == 1) {
        m_frame.SetSignInAllowed(true);
        m_frame.RefreshStatusText();
    }
    EndDialog(win::IDCANCEL);
}
