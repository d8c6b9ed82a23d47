#pragma once
// The chat-room window as the instant-message manager keeps it: the window of dialog 104, whose
// typed lines go to the room through the manager. It reports no place and ignores always-on-top.

#include "buddylist/im/IMessageWindow.h"
#include "buddylist/messages/CIMDlg.h"

class CIMManager;

class CChatRoomWindow : public CIMDlg, public IMessageWindow, private IMessageSender
{
public:
    // The manager and the host outlive the window.
    CChatRoomWindow(CIMManager& manager, IMessageWindowHost& host) : CIMDlg(host), m_manager(manager) {}

    using CIMDlg::Create;
    using CMessageDlgBase::MoveTo;
    // The window has no parent.
    bool Create(uint32_t member, const std::string& name) override;
    void Activate() override { CIMDlg::Activate(); }
    void Close() override { CIMDlg::Close(); }
    bool GetPlacement(win::RECT&) override { return false; }
    void HandOverConference(std::vector<QueuedLine>&) override {}
    void ShowLine(const std::string& name, const std::string& text, uint32_t colour) override
    {
        CIMDlg::ShowLine(name, text, colour);
    }
    void AddMessage(const std::string& name, const std::string& text, bool outgoing) override
    {
        CIMDlg::AddMessage(name, text, outgoing);
    }
    void ShowNotice(const std::string& text) override { CIMDlg::ShowNotice(text); }
    void SetTopMost(bool) override {}
    void MoveTo(int, int) override {}

private:
    void Send(win::DWORD member, int kind, const std::string& text) override;

    CIMManager& m_manager;
};
