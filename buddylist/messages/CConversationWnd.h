#pragma once
// The window of a one-to-one conversation (dialog 119). It opens small with the line that arrived
// and the buttons Cancel, Conference, Add and Respond; Respond turns it into a resizable window
// with the input line and Send. Conference invites the other member into a new conference; Add
// offers them to the buddy list. The instant-message manager makes, registers, places and routes
// lines to it; Escape, Cancel and the close box hand it back to the manager, which deletes it.

#include "buddylist/im/IMessageWindow.h"
#include "buddylist/messages/CIMDlg.h"
#include "buddylist/messages/ConversationLayout.h"
#include "buddylist/panel/CHoverButton.h"
#include "picture/CDib.h"

#include <cstdint>
#include <string>

class CIMManager;
class IBannerHost;

class CConversationWnd : public CIMDlg, public IMessageWindow, private IMessageSender
{
public:
    static constexpr win::UINT kTemplateId = 119;
    static constexpr int kRespond = 1110;
    static constexpr int kConference = 1090;
    static constexpr int kAdd = 1176;
    static constexpr uint16_t kIcon = 160;
    static constexpr uint16_t kBackground = 169;
    static constexpr uint16_t kTopStrip = 151;
    // The top strip's leftmost slice, copied along its left.
    static constexpr int kSliceWidth = 20;
    static constexpr size_t kTitleNickname = 8;

    // buddy: the other member is in the buddy list. The manager and the host outlive the window.
    CConversationWnd(CIMManager& manager, bool buddy, IMessageWindowHost& host);
    ~CConversationWnd() override;

    // Before Create; none: no banner.
    void SetNotify(IBannerHost* host) { m_bannerHost = host; }

    using CIMDlg::Create;
    using CMessageDlgBase::MoveTo;
    // IMessageWindow (the manager's side); the window has no parent.
    bool Create(uint32_t member, const std::string& name) override;
    void Activate() override { CIMDlg::Activate(); }
    void Close() override { CIMDlg::Close(); }
    // Zero while minimised.
    bool GetPlacement(win::RECT& placement) override;
    void HandOverConference(std::vector<QueuedLine>& lines) override;
    void ShowLine(const std::string& name, const std::string& text, uint32_t colour) override
    {
        CIMDlg::ShowLine(name, text, colour);
    }
    void AddMessage(const std::string& name, const std::string& text, bool outgoing) override
    {
        CIMDlg::AddMessage(name, text, outgoing);
    }
    void ShowNotice(const std::string& text) override { CIMDlg::ShowNotice(text); }
    void SetTopMost(bool topMost) override;
    void MoveTo(int x, int y) override;

    void LayOut(const win::RECT& client) override;
    void SendInput() override;

    bool HasResponded() const { return m_responded; }
    // The picture button of that command, null for none.
    CHoverButton* PictureButton(int id);
    bool HasBanner() const { return m_bannerHost != nullptr; }
    // The conference key an invitation from here carries: 0x1E, the own member id, the time as
    // HHMMSS, a line feed, and "<nickname cut to 8>'s conference".
    static std::string ConferenceKey(uint32_t ownMember, const std::string& nickname, const std::string& hhmmss);

    const win::MessageMap* GetMessageMap() const override;

protected:
    win::BOOL OnInitDialog() override;
    void OnCancel() override;
    win::BOOL OnEraseBkgnd(win::CDC* pDC) override;
    void OnGetMinMaxInfo(win::MINMAXINFO* info) override;

private:
    // IMessageSender: typed lines go through the manager, which shows them here.
    void Send(win::DWORD member, int kind, const std::string& text) override;

    void OnRespond();
    void OnStartConference();
    void OnAddPerson();
    void CompactLayout();
    // The compact form's parts for the client area.
    void PlaceCompact(const ConversationMetrics& metrics, const win::RECT& client);
    void EnableButtons();
    void LeaveAway();
    win::RECT ItemRect(int id);

    CIMManager& m_manager;
    bool m_buddy;
    bool m_responded = false;
    bool m_laidOut = false;
    win::RECT m_initialRect{};
    IBannerHost* m_bannerHost = nullptr;
    uintptr_t m_banner = 0;
    win::SIZE m_bannerSize{0, 0};
    CHoverButton m_respondButton;
    CHoverButton m_sendButton;
    CHoverButton m_addButton;
    CHoverButton m_cancelButton;
    CHoverButton m_conferenceButton;
    CDib m_background;
    CDib m_topStrip;
};
