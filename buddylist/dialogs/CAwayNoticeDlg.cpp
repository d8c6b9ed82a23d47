/*
 * Shows that a member is away and takes a message for them, starting from the text the caller
 * passed in; the typed text and the chosen way of delivery are stored only when OK is accepted,
 * and the dialog itself sends nothing.
 */
#include "buddylist/dialogs/CAwayNoticeDlg.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "platform/base/Format.h"
#include "platform/controls/Controls.h"
#include "platform/controls/MessageBox.h"

std::string CAwayNoticeDlg::ShownAwayMessage(const std::string& awayMessage)
{
    // The limit is inclusive: 70 bytes are shown as they are, 71 bring the stock text; a full stop
    // is added either way.
    return (awayMessage.size() > kLongestAwayMessage ? ResString(kesto::IDS_AWAY_FROM_DESK) : awayMessage) + ".";
}

win::BOOL CAwayNoticeDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    SetDlgItemText(kLabel, win::Format(ResString(kesto::IDS_LEFT_MESSAGE).c_str(), m_displayName.c_str()).c_str());
    SetDlgItemText(kAwayMessage, ShownAwayMessage(m_awayMessage).c_str());
    SetWindowText((m_memberName + " is away").c_str());
    SendDlgItemMessage(kMessage, win::EM_LIMITTEXT, kMessageLimit, 0);
    SetDlgItemText(kMessage, m_message.substr(0, kMessageLimit).c_str());
    CheckRadioButton(kLeaveOnScreen, kSendEmail, kLeaveOnScreen);
    if (win::CWnd* message = GetDlgItem(kMessage))
        message->SetFocus();
    return FALSE;
}

void CAwayNoticeDlg::OnOK()
{
    const std::string text = GetDlgItemText(kMessage);
    if (text.empty()) {
        win::MessageBox(m_hWnd, ResString(kesto::IDS_ENTER_MESSAGE_TEXT).c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
        // Leaving without the base call keeps the dialog open and the stored message unchanged.
        return;
    }
    m_message = text;
    m_sendEmail = IsDlgButtonChecked(kSendEmail) != 0;
    win::CDialog::OnOK();
}
