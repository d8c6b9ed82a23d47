/*
 * Runs the list editing dialogs for the buddy panel and copies their fields out after OK. On a
 * cancel the caller's values stay untouched.
 */
#include "buddylist/dialogs/KestoPanelDialogs.h"

#include "buddylist/dialogs/CAddDlg.h"
#include "buddylist/dialogs/CEditNameDlgs.h"
#include "buddylist/panel/CBuddyPanel.h"

bool KestoPanelDialogs::AskAdd(CBuddyManager& manager, CBuddyPanel& panel, const std::string& memberName,
                               AddResult& result)
{
    // The panel's current group is passed in as the sheet's group to start from; the group read
    // back after OK becomes the parent of the new entry.
    CAddDlg sheet(manager, panel.GetCurrentGroup(), memberName);
    if (sheet.DoModal() != win::IDOK)
        return false;
    result.group = sheet.GetMode() == CAddDlg::GroupMode;
    result.displayName = sheet.DisplayName();
    result.memberName = sheet.MemberName();
    result.parent = sheet.Group();
    return true;
}

bool KestoPanelDialogs::AskGroupName(std::string& name)
{
    // The current name goes in as the dialog's starting value, and the same variable takes the
    // edited one.
    CEditGroupNameDlg dialog(name);
    if (dialog.DoModal() != win::IDOK)
        return false;
    name = dialog.Name();
    return true;
}

bool KestoPanelDialogs::AskPersonName(std::string& displayName, std::string& memberName)
{
    CEditPersonNameDlg dialog(displayName, memberName);
    if (dialog.DoModal() != win::IDOK)
        return false;
    displayName = dialog.DisplayName();
    memberName = dialog.MemberName();
    return true;
}
