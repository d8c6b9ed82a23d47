/*
 * Loads the dialogs' strings into their controls on opening and takes them back only when OK
 * passes its check. A refusal shows a box through ShowListEditBox and returns before EndDialog, so
 * the dialog stays open with the text as typed. The caller reads the new names from the accessors
 * after IDOK; after a cancel they still give the names passed in.
 */
#include "buddylist/dialogs/CEditNameDlgs.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/dialogs/ListNameRules.h"
#include "platform/controls/MessageBox.h"

void ShowListEditBox(win::HWND owner, uint32_t stringId)
{
    win::MessageBox(owner, ResString(stringId).c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

CEditPersonNameDlg::CEditPersonNameDlg(std::string displayName, std::string memberName, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_displayName(std::move(displayName)), m_memberName(std::move(memberName))
{
}

win::BOOL CEditPersonNameDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    SetDlgItemText(kDisplayName, m_displayName.c_str());
    SetDlgItemText(kMemberName, m_memberName.c_str());
    return TRUE;
}

void CEditPersonNameDlg::OnOK()
{
    PersonNames names{GetDlgItemText(kDisplayName), GetDlgItemText(kMemberName)};
    // Zero means the names pass; any other value is the string id of the box to show. The members
    // are assigned only below this, so a refusal leaves them unchanged.
    if (const uint32_t missing = CheckPersonNames(names, false)) {
        ShowListEditBox(m_hWnd, missing);
        return;
    }
    m_displayName = names.displayName;
    m_memberName = names.memberName;
    SetDlgItemText(kDisplayName, m_displayName.c_str());
    SetDlgItemText(kMemberName, m_memberName.c_str());
    EndDialog(win::IDOK);
}

CEditGroupNameDlg::CEditGroupNameDlg(std::string name, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_name(std::move(name))
{
}

win::BOOL CEditGroupNameDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    SetDlgItemText(kName, m_name.c_str());
    return TRUE;
}

void CEditGroupNameDlg::OnOK()
{
    const std::string name = TrimName(GetDlgItemText(kName));
    // The test is on what TrimName returns, and that same text, not the raw control text, is what
    // Name() gives.
    if (name.empty()) {
        ShowListEditBox(m_hWnd, kesto::IDS_ENTER_NEW_GROUP_NAME);
        return;
    }
    m_name = name;
    EndDialog(win::IDOK);
}
