/*
 * Edits a short away message and a flag, holding them as members that change only on OK, so a
 * cancelled dialog still returns the values it was given; the length limit is applied on opening
 * and on each change.
 */
#include "buddylist/dialogs/CAwayMessageDlg.h"

#include "platform/base/Utf8.h"
#include "platform/controls/Controls.h"
#include "platform/framework/MessageMap.h"

win::BOOL CAwayMessageDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    SetDlgItemText(kMessage, m_message.substr(0, win::CutUtf8(m_message, kLongest)).c_str());
    CheckDlgButton(kAskEveryTime, m_askEveryTime ? 1 : 0);
    return TRUE;
}

void CAwayMessageDlg::OnMessageChanged()
{
    const std::string text = GetDlgItemText(kMessage);
    if (text.size() <= kLongest)
        return;
    // With 69 one-byte characters and a two-byte one, 71 bytes in all, the cut falls at 69.
    const size_t kept = win::CutUtf8(text, kLongest);
    // A change notice raised by this call finds the text short enough and returns at once.
    SetDlgItemText(kMessage, text.substr(0, kept).c_str());
    SendDlgItemMessage(kMessage, win::EM_SETSEL, kept, kept);
}

void CAwayMessageDlg::OnOK()
{
    m_message = GetDlgItemText(kMessage);
    m_askEveryTime = IsDlgButtonChecked(kAskEveryTime) ? 1 : 0;
    win::CDialog::OnOK();
}

const win::MessageMap* CAwayMessageDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapControl(win::EN_CHANGE, kMessage, &CAwayMessageDlg::OnMessageChanged),
                                     });
    return &map;
}
