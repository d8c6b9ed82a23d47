#pragma once
// The Add Person/Group sheet: the person page (129: group, name, member name) and the group page
// (501: name). The OK button names what it adds ("Add Person", "Add Group"); OK checks the active
// page and keeps the sheet open when it fails.

#include "platform/framework/CPropertyPage.h"
#include "platform/framework/CPropertySheet.h"

#include <string>

class CAddDlg;
class CBuddyManager;
class CBuddyNode;
class CBuddyPanel;

class CAddPersonPage : public win::CPropertyPage
{
public:
    static constexpr win::UINT kTemplate = 129;
    static constexpr int kGroup = 1018, kName = 1014, kMemberName = 1009;
    static constexpr int kMemberNameLimit = 64;

    CAddPersonPage(CAddDlg& sheet, CBuddyManager& manager, CBuddyNode* currentGroup, std::string memberName);

    // Reads, normalises and refills the names; false (after the box) without a member name.
    bool Check();
    // The group of the combo's selection, or none.
    CBuddyNode* SelectedGroup() const;
    const std::string& DisplayName() const { return m_displayName; }
    const std::string& MemberName() const { return m_memberName; }

    win::BOOL OnInitDialog() override;
    win::BOOL OnSetActive() override;

private:
    CAddDlg& m_sheet;
    CBuddyManager& m_manager;
    CBuddyNode* m_currentGroup;
    std::string m_displayName;
    std::string m_memberName;
};

class CAddGroupPage : public win::CPropertyPage
{
public:
    static constexpr win::UINT kTemplate = 501;
    static constexpr int kName = 1014;

    explicit CAddGroupPage(CAddDlg& sheet);

    // Reads and trims the name; false (after the box) when nothing is left.
    bool Check();
    const std::string& Name() const { return m_name; }

    win::BOOL OnSetActive() override;

private:
    CAddDlg& m_sheet;
    std::string m_name;
};

class CAddDlg : public win::CPropertySheet
{
public:
    enum Mode
    {
        PersonMode = 0,
        GroupMode = 1
    };

    // currentGroup: the group of the panel's current item, chosen first on the person page.
    CAddDlg(CBuddyManager& manager, CBuddyNode* currentGroup, const std::string& memberName);

    const std::string& DisplayName() const { return m_displayName; }
    const std::string& MemberName() const { return m_memberName; }
    CBuddyNode* Group() const { return m_group; }
    int GetMode() const { return m_mode; }
    // A page became active: the mode follows it and OK says what it adds.
    void PageActivated(Mode mode);

    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

private:
    CAddPersonPage m_person;
    CAddGroupPage m_groupPage;
    std::string m_displayName;
    std::string m_memberName;
    CBuddyNode* m_group = nullptr;
    int m_mode = PersonMode;
    bool m_ready = false;
};
