#pragma once
// The rename dialogs: Edit Person Name (210) with the display and member names, Edit Group Name
// (131). Empty names are refused with a box and the dialog stays open.

#include "platform/framework/CDialog.h"

#include <string>

class CEditPersonNameDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 210;
    static constexpr int kDisplayName = 1010, kMemberName = 1011;

    CEditPersonNameDlg(std::string displayName, std::string memberName, win::CWnd* parent = nullptr);
    const std::string& DisplayName() const { return m_displayName; }
    const std::string& MemberName() const { return m_memberName; }

    win::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_displayName;
    std::string m_memberName;
};

class CEditGroupNameDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 131;
    static constexpr int kName = 1010;

    explicit CEditGroupNameDlg(std::string name, win::CWnd* parent = nullptr);
    const std::string& Name() const { return m_name; }

    win::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_name;
};

// A box with the string, OK only.
void ShowListEditBox(win::HWND owner, uint32_t stringId);
