/*
 * Collects a member name, password and server and tries to sign on while the dialog is still open.
 * The password field shows a readable placeholder when it has nothing to hide, and the two focus
 * handlers swap that text and the masking together. OK calls the frame's SignOn and closes only on
 * code 0; otherwise the member can correct the fields and retry. The frame is told when the dialog
 * opens and when it closes.
 */
#include "buddylist/dialogs/CSignInDlg.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/service/CServiceLink.h"
#include "platform/controls/Controls.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/MessageMap.h"

namespace {

constexpr char kPasswordChar = '*';

} // namespace

// Without a member name the given password is dropped in favour of the placeholder.
CSignInDlg::CSignInDlg(CMainFrame& frame, const std::string& member, const std::string& password,
                       int32_t savePassword, const std::string& server)
    : win::CDialog(kTemplate), m_frame(frame), m_member(member),
      m_password(member.empty() ? std::string(kPlaceholder) : password), m_savePassword(savePassword),
      m_server(server)
{
}

win::BOOL CSignInDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    // Shows the part before '@': "ann@buddy" appears as "ann". Without an '@', find gives npos and
    // substr keeps the whole name.
    const std::string shown = m_member.substr(0, m_member.find('@'));
    if (m_frame.IsServiceUp())
        SetDlgItemText(kPrompt, ("You are connected to " + m_frame.GetServiceLink().CurrentServer() + "." +
                                 " You may change names or servers and sign in.")
                                    .c_str());
    else
        SetDlgItemText(kPrompt, ResString(kesto::IDS_SIGN_IN_PROMPT).c_str());
    // The comparison decides the masking: the placeholder must be readable, a real password must
    // not. It is set before the text, so a password never appears in plain form.
    ShowPasswordPlain(m_password == kPlaceholder);
    SetDlgItemText(kMember, shown.c_str());
    SetDlgItemText(kPassword, m_password.c_str());
    SetDlgItemText(kServer, m_server.c_str());
    CheckDlgButton(kSavePassword, m_savePassword ? 1 : 0);
    CenterWindow();
    // Paired with the false in OnOK's success branch and in OnCancel; a new way to close the
    // dialog must reset it too.
    m_frame.SetSignInDialogOpen(true);
    return TRUE;
}

void CSignInDlg::ShowPasswordPlain(bool plain)
{
    // A character of 0 turns masking off in the edit control.
    SendDlgItemMessage(kPassword, win::EM_SETPASSWORDCHAR, plain ? 0 : kPasswordChar, 0);
}

void CSignInDlg::OnPasswordFocus()
{
    // Only the placeholder is cleared on entry; a password already typed stays in place, still
    // masked.
    if (GetDlgItemText(kPassword) != kPlaceholder)
        return;
    SetDlgItemText(kPassword, "");
    ShowPasswordPlain(false);
}

void CSignInDlg::OnPasswordLeft()
{
    // An emptied field gets the placeholder back, unmasked first so that it can be read.
    if (!GetDlgItemText(kPassword).empty())
        return;
    ShowPasswordPlain(true);
    SetDlgItemText(kPassword, kPlaceholder);
}

void CSignInDlg::OnOK()
{
    std::string member = GetDlgItemText(kMember);
    std::string password = GetDlgItemText(kPassword);
    // The placeholder is no password: it is neither sent nor stored.
    if (password == kPlaceholder)
        password.clear();
    const std::string server = GetDlgItemText(kServer);
    const bool save = IsDlgButtonChecked(kSavePassword) != 0;
    if (member.empty()) {
        win::MessageBox(m_hWnd, ResString(kesto::IDS_ENTER_MEMBER_NAME).c_str(),
                        ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
        return;
    }
    // A name without a domain gets the default one: "ann" becomes "ann@buddy", while "ann@other"
    // is left alone. The full name is put in the control and stays there if the sign-on fails.
    if (member.find('@') == std::string::npos) {
        member += "@buddy";
        SetDlgItemText(kMember, member.c_str());
    }
    // From here until SignOn returns, OnSetCursor shows the wait cursor and OK is disabled against
    // a second sign-on. The failure path below has to undo both.
    m_busy = true;
    if (win::CWnd* button = GetDlgItem(win::IDOK))
        button->EnableWindow(FALSE);
    m_frame.SetStatusText(ResString(kesto::IDS_CONNECTING));
    // The third argument is inverted: 0 when the password is to be saved, 1 when not.
    const int code = m_frame.SignOn(member, password, save ? 0 : 1, 0, server);
    if (code == 0) {
        m_frame.SetSignInDialogOpen(false);
        EndDialog(win::IDOK);
        return;
    }
    m_busy = false;
    if (win::CWnd* button = GetDlgItem(win::IDOK))
        button->EnableWindow(TRUE);
}

win::BOOL CSignInDlg::OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message)
{
    if (!m_busy)
        return win::CDialog::OnSetCursor(pWnd, nHitTest, message);
    win::SetCursor(win::LoadCursor(nullptr, win::IDC_WAIT));
    // TRUE stops further cursor handling, which would otherwise replace the wait cursor.
    return TRUE;
}

void CSignInDlg::OnCancel()
{
    m_frame.SetSignInDialogOpen(false);
    EndDialog(win::IDCANCEL);
}

const win::MessageMap* CSignInDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapControl(win::EN_SETFOCUS, kPassword, &CSignInDlg::OnPasswordFocus),
                                         win::MapControl(win::EN_KILLFOCUS, kPassword, &CSignInDlg::OnPasswordLeft),
                                     });
    return &map;
}
