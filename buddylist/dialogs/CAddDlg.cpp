/*
 * Runs a two-page sheet that collects what is needed to add a person or a group, without adding
 * anything itself. Each page reports its activation to the sheet, which keeps the mode and the OK
 * caption in step. On OK the sheet asks the page of the current mode to check its fields, copies
 * the results into its own members and only then lets the base class go on. The caller reads those
 * members afterwards; the group pointer refers to a node of the manager's tree.
 */
#include "buddylist/dialogs/CAddDlg.h"

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/dialogs/CEditNameDlgs.h"
#include "buddylist/dialogs/ListNameRules.h"
#include "buddylist/dialogs/SheetButtons.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ListControls.h"

// ---- the person page ----

CAddPersonPage::CAddPersonPage(CAddDlg& sheet, CBuddyManager& manager, CBuddyNode* currentGroup,
                               std::string memberName)
    : win::CPropertyPage(kTemplate), m_sheet(sheet), m_manager(manager), m_currentGroup(currentGroup),
      m_memberName(std::move(memberName))
{
}

win::BOOL CAddPersonPage::OnInitDialog()
{
    win::CPropertyPage::OnInitDialog();
    SendDlgItemMessage(kMemberName, win::EM_LIMITTEXT, kMemberNameLimit);
    SetDlgItemText(kMemberName, m_memberName.c_str());
    // Stays -1 when the current group is not met in the list, for instance because it is null; the
    // first entry is chosen then.
    int chosen = -1;
    for (CBuddyNode* group = m_manager.GetRoot().GetFirstChild(); group;
         group = m_manager.GetRoot().GetNextChild(group)) {
        const auto index = SendDlgItemMessage(kGroup, win::CB_ADDSTRING, 0,
                                              reinterpret_cast<win::LPARAM>(group->GetName().c_str()));
        // The node pointer travels with its entry, so SelectedGroup needs no lookup by name and
        // groups with equal names stay distinct; the nodes must live as long as the page uses
        // them.
        SendDlgItemMessage(kGroup, win::CB_SETITEMDATA, win::WPARAM(index), reinterpret_cast<win::LPARAM>(group));
        if (group == m_currentGroup)
            chosen = int(index);
    }
    if (SendDlgItemMessage(kGroup, win::CB_GETCOUNT) > 0)
        SendDlgItemMessage(kGroup, win::CB_SETCURSEL, win::WPARAM(chosen < 0 ? 0 : chosen));
    if (win::CWnd* name = GetDlgItem(kName))
        name->SetFocus();
    // FALSE tells the dialog code that the focus is already set; TRUE would let it move to the
    // first control.
    return FALSE;
}

win::BOOL CAddPersonPage::OnSetActive()
{
    m_sheet.PageActivated(CAddDlg::PersonMode);
    return win::CPropertyPage::OnSetActive();
}

bool CAddPersonPage::Check()
{
    PersonNames names{GetDlgItemText(kName), GetDlgItemText(kMemberName)};
    // The names are stored only after this check passes, so a refused OK leaves the former ones in
    // place.
    if (const uint32_t missing = CheckPersonNames(names, true)) {
        ShowListEditBox(m_hWnd, missing);
        return false;
    }
    m_displayName = names.displayName;
    m_memberName = names.memberName;
    SetDlgItemText(kName, m_displayName.c_str());
    SetDlgItemText(kMemberName, m_memberName.c_str());
    return true;
}

CBuddyNode* CAddPersonPage::SelectedGroup() const
{
    const auto index = SendDlgItemMessage(kGroup, win::CB_GETCURSEL);
    if (index < 0)
        return nullptr;
    return reinterpret_cast<CBuddyNode*>(SendDlgItemMessage(kGroup, win::CB_GETITEMDATA, win::WPARAM(index)));
}

// ---- the group page ----

CAddGroupPage::CAddGroupPage(CAddDlg& sheet) : win::CPropertyPage(kTemplate), m_sheet(sheet) {}

win::BOOL CAddGroupPage::OnSetActive()
{
    m_sheet.PageActivated(CAddDlg::GroupMode);
    return win::CPropertyPage::OnSetActive();
}

bool CAddGroupPage::Check()
{
    const std::string name = TrimName(GetDlgItemText(kName));
    if (name.empty()) {
        ShowListEditBox(m_hWnd, kesto::IDS_ENTER_NAME_TO_ADD);
        return false;
    }
    m_name = name;
    return true;
}

// ---- the sheet ----

CAddDlg::CAddDlg(CBuddyManager& manager, CBuddyNode* currentGroup, const std::string& memberName)
    : win::CPropertySheet(ResString(kesto::IDS_ADD_CAPTION).c_str()),
      m_person(*this, manager, currentGroup, memberName), m_groupPage(*this)
{
    AddPage(&m_person);
    AddPage(&m_groupPage);
}

win::BOOL CAddDlg::OnInitDialog()
{
    const win::BOOL result = win::CPropertySheet::OnInitDialog();
    // PageActivated does nothing until this is set, so activations during the base class's set-up
    // leave mode and caption alone.
    m_ready = true;
    SetActivePage(&m_person);
    PlaceSheetButtons(*this);
    // Sets mode and caption even if the person page was already active and SetActivePage raised no
    // new activation.
    PageActivated(PersonMode);
    return result;
}

void CAddDlg::PageActivated(Mode mode)
{
    if (!m_ready)
        return;
    m_mode = mode;
    if (win::CWnd* ok = GetDlgItem(win::IDOK))
        ok->SetWindowText(mode == PersonMode ? "Add Person" : "Add Group");
}

win::BOOL CAddDlg::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (win::LOWORD(wParam) == win::IDOK) {
        // A failing check keeps the sheet open with what was typed.
        if (m_mode == GroupMode) {
            if (!m_groupPage.Check())
                return TRUE;
            // A group has a single typed name, so both accessors return it, and there is no parent
            // group to report.
            m_displayName = m_memberName = m_groupPage.Name();
            m_group = nullptr;
        } else {
            if (!m_person.Check())
                return TRUE;
            m_displayName = m_person.DisplayName();
            m_memberName = m_person.MemberName();
            m_group = m_person.SelectedGroup();
        }
    }
    return win::CPropertySheet::OnCommand(wParam, lParam);
}
