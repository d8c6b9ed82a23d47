/*
 * Fills the page's one text control with the strings of kTextParts, joined in order with nothing
 * between them.
 */
#include "client/community/dialogs/CServerInaccessibleInfoDlg.h"

#include "platform/framework/CWinApp.h"

#include <string>

win::BOOL CServerInaccessibleInfoDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    std::string text;
    for (win::UINT part : kTextParts)
        text += win::AfxLoadString(part);
    SetDlgItemText(kText, text.c_str());
    return TRUE;
}
