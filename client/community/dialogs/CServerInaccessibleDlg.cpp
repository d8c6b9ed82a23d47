/*
 * Asks the member whether to reconnect by alternating two modal dialogs: Ask shows the question,
 * and whenever it ends with kMoreInfo shows the information page and starts over.
 */
#include "client/community/dialogs/CServerInaccessibleDlg.h"

#include "client/community/dialogs/CServerInaccessibleInfoDlg.h"
#include "platform/framework/CWinApp.h"

bool CServerInaccessibleDlg::Ask(win::CWnd* parent)
{
    // The information page leads back to the question, so that only the question's answer
    // decides.
    for (;;) {
        CServerInaccessibleDlg question(parent);
        const win::INT_PTR answer = question.DoModal();
        // OK alone means reconnect; Cancel, or a DoModal that fails, gives false.
        if (answer != kMoreInfo)
            return answer == win::IDOK;
        CServerInaccessibleInfoDlg(parent).DoModal();
    }
}

const win::MessageMap* CServerInaccessibleDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kMoreInfo, &CServerInaccessibleDlg::OnMoreInfo),
                                     });
    return &map;
}

win::BOOL CServerInaccessibleDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    SetDlgItemText(kText, win::AfxLoadString(kQuestionText).c_str());
    return TRUE;
}

void CServerInaccessibleDlg::OnMoreInfo()
{
    // Ending with kMoreInfo hands control back to Ask, whose loop tells it apart from IDOK and
    // IDCANCEL.
    EndDialog(kMoreInfo);
}
