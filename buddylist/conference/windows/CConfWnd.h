#pragma once
// The window of one conference (dialog 203 "Conference"): the transcript and input line of the
// message windows, "People here:" with the participant list, the picture buttons Close, Send and
// Invite, a banner when the banner host makes one. The conference client creates and owns it;
// Close, Escape and the close box leave the conference through the client, which then destroys
// and deletes the window. The window's member is the conference id, 0 while not joined.

#include "buddylist/conference/IConfWindow.h"
#include "buddylist/conference/windows/CParticipantList.h"
#include "buddylist/messages/CIMDlg.h"
#include "buddylist/panel/CHoverButton.h"
#include "picture/CDib.h"
#include "platform/framework/CFont.h"

#include <cstdint>
#include <string>

class IConfFrame;
class CAdHostRef;
class CAdWindow;

class CConfWnd : public CIMDlg, public IConfWindow, private IMessageSender
{
public:
    static constexpr win::UINT kTemplateId = 203;
    static constexpr int kList = 1062;
    static constexpr int kClose = 2;
    static constexpr int kInvite = 3;
    static constexpr int kAdd = 1176;
    static constexpr int kTopStrip = 1042;
    static constexpr win::UINT kIcon = 160;
    static constexpr win::UINT kBackground = 169;

    // The frame and the host outlive the window; bannerHost may be null: no banner.
    CConfWnd(IConfFrame& frame, IMessageWindowHost& host, CAdHostRef* bannerHost = nullptr);
    ~CConfWnd() override;

    // ---- what the conference client asks
    using CIMDlg::Create;
    bool Create(uint32_t conferenceId, const std::string& title, IConfClient& client) override;
    void SetConference(bool conference) override { CMessageDlgBase::SetConference(conference); }
    void MoveTo(int x, int y, int width, int height) override;
    void SetTopMost(bool topMost) override;
    bool GetPlacement(win::RECT& placement) override;
    void LayOut(const win::RECT& client) override;
    void Show(bool shown) override { CIMDlg::Show(shown); }
    void Close() override { CIMDlg::Close(); }
    void SetMember(uint32_t conferenceId) override { m_conferenceId = conferenceId; }
    void AddParticipant(const ParticipantRecord& record) override;
    void RemoveParticipant(uint32_t member) override;
    void ClearParticipants() override;
    std::string GetParticipantName(uint32_t member) override;
    void AddMessage(const std::string& name, const std::string& text, bool outgoing) override
    {
        CIMDlg::AddMessage(name, text, outgoing);
    }
    void ShowLine(const std::string& name, const std::string& text, win::COLORREF colour) override
    {
        CIMDlg::ShowLine(name, text, colour);
    }
    void ShowNotice(const std::string& text) override { CIMDlg::ShowNotice(text); }
    bool HitParticipantList(int x, int y) override;
    // A buddy was dropped on the list: the frame's marked people become the invitees and the
    // invite dialog opens for this conference with them.
    void TakeText(const std::string& name) override;

    // ---- the window's own commands
    void SendInput() override;
    // fromButton: the invite dialog starts empty; after a drop it lists the frame's invitees.
    void Invite(bool fromButton);
    // The participant menu's Add: the selected person to the buddy list.
    void AddSelected();

    uint32_t ConferenceId() const { return m_conferenceId; }
    const std::string& Title() const { return m_title; }
    CParticipantList& ParticipantListBox() { return m_list; }
    const win::MessageMap* GetMessageMap() const override;

protected:
    win::BOOL OnInitDialog() override;
    void OnCancel() override;
    win::BOOL OnEraseBkgnd(win::CDC* pDC) override;
    void OnPaint() override;
    void OnGetMinMaxInfo(win::MINMAXINFO* info) override;
    // Minimised, the icon is drawn again when the window is activated.
    void OnActivate(win::UINT state, win::CWnd* other, win::BOOL minimized) override;
    void OnMeasureItem(int id, win::MEASUREITEMSTRUCT* measure) override;

private:
    void OnInviteClicked() { Invite(true); }
    void OnAddClicked() { AddSelected(); }
    win::LRESULT OnDeleteItem(win::WPARAM wParam, win::LPARAM lParam);
    win::LRESULT OnQueryDragIcon(win::WPARAM wParam, win::LPARAM lParam);
    void CreatePictureButtons();
    void CreateBanner();
    // The cleaned line of the input, to the client.
    void Send(win::DWORD member, int kind, const std::string& text) override;
    bool RefuseWhileDown(bool needsConference);

    CAdHostRef* m_bannerHost;
    IConfClient* m_client = nullptr;
    uint32_t m_conferenceId = 0;
    std::string m_title;
    CHoverButton m_sendButton;
    CHoverButton m_closeButton;
    CHoverButton m_inviteButton;
    CHoverButton m_topStrip;
    CAdWindow* m_banner = nullptr;
    win::SIZE m_bannerSize{};
    bool m_laidOut = false;
    int m_labelX = 0;
    win::CFont m_labelFont;
    win::HICON m_icon = nullptr;
    CDib m_background;
    IConfFrame& m_frame;
    CParticipantList m_list;
};
