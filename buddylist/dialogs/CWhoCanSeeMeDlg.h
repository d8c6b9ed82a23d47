#pragma once
// Who Can See Me (130), modeless and at most one: everybody, only the Allowed list, or everybody
// but the Not Allowed list, with both lists edited on copies that reach the buddy manager only on
// OK. Buddies dropped from the list on it are added to the list shown.

#include "buddylist/core/CNameList.h"
#include "platform/framework/CDialog.h"

#include <string>

class CBuddyManager;

// Add person (201): one member name of at most 30 bytes.
class CAddPersonNameDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 201;
    static constexpr int kName = 1060, kNameLimit = 30;

    explicit CAddPersonNameDlg(win::CWnd* parent);
    const std::string& Name() const { return m_name; }

    win::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_name;
};

class CWhoCanSeeMeDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 130;
    static constexpr int kEverybody = 1000, kOnlyList = 1001, kAllButList = 1004, kAllowedList = 1055,
                         kNotAllowedList = 1056, kEmptyBox = 1057, kRemove = 1175, kAdd = 1176;

    // Opens the dialog, or brings the open one forward; answers it.
    static CWhoCanSeeMeDlg* Show(CBuddyManager& manager, win::CWnd* parent);
    // The open dialog, or null.
    static CWhoCanSeeMeDlg* Current();

    // The member name, normalised, joins the list shown unless it holds it; nothing in mode 0.
    void AddName(const std::string& memberName);

    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    CWhoCanSeeMeDlg(CBuddyManager& manager, win::CWnd* parent);
    int ShownList() const { return m_mode == 1 ? kAllowedList : kNotAllowedList; }
    CNameList& ShownCopy() { return m_mode == 1 ? m_allowed : m_notAllowed; }
    void ShowMode();
    void Remove();

    CBuddyManager& m_manager;
    int m_mode;
    CNameList m_allowed, m_notAllowed;
};

// The frame's drop target for buddies: true when the point lies in the open dialog.
bool HitTestWhoCanSeeMe(int screenX, int screenY);
// A buddy dropped there: its member name joins the list shown.
bool DropOnWhoCanSeeMe(const std::string& memberName);
