#pragma once
// The invitation to a conference (dialog 205 "Invite to Conference"): the conference title
// (editable only for a new conference), the invitation text and the names of the people to invite;
// buddies dragged from the list onto it are added. At most one is open; it deletes itself when its
// window goes and then tells the conference client. The names only show who will be invited: the
// invitations go to the client's pending invitees.

#include "buddylist/conference/windows/CInvitationDlgBase.h"
#include "buddylist/panel/CHoverButton.h"
#include "platform/gdi/WinGdi.h"
#include "buddylist/conference/IConfWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class IConfFrame;
class CInviteToConfDlg : public CInvitationDlgBase, public IInviteToDialog
{
public:
    static constexpr win::UINT kTemplateId = 205;
    static constexpr int kTitle = 1063;
    static constexpr int kMessage = 1064;
    static constexpr int kNames = 1093;
    static constexpr int kDragHint = 1048;
    static constexpr int kTitleLabel = 1094;
    static constexpr int kMessageLabel = 1067;
    static constexpr int kMaxTitle = 23;
    static constexpr int kMaxMessage = 100;
    static constexpr win::UINT kDragHintPicture = 211;

    // name: the conference's full name (for a new one, its title); conferenceId 0 for a new one.
    // The client and the frame outlive the dialog.
    CInviteToConfDlg(const std::string& message, const std::string& name, uint32_t conferenceId,
                     IConfClient& client, IConfFrame& frame);
    // The open one, else null.
    static CInviteToConfDlg* Open() { return s_open; }

    // Set before Create: the list starts empty once instead of with the frame's invitees.
    void SetKeepEmpty(bool keepEmpty) { m_keepEmpty = keepEmpty; }
    using win::CDialog::Create;
    bool Create();

    void AddName(const std::string& name) override;
    bool IsPointOverList(int x, int y) override;
    void BringToTop() override;
    std::vector<std::string> Names() const;

protected:
    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    void PostNcDestroy() override;

private:
    void PlaceBesideMainWindow();

    static inline CInviteToConfDlg* s_open = nullptr;

    uint32_t m_conferenceId;
    IConfClient& m_client;
    IConfFrame& m_frame;
    std::string m_name;
    std::string m_title;
    std::string m_message;
    bool m_keepEmpty = false;
    CDib m_dragHint;
    CHoverButton m_ok;
    CHoverButton m_cancel;
};
