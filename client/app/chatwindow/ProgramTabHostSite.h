#pragma once
// The tab host's application side in the program: the application's flags and settings, the
// place and the local member's standing, and the pending list that forgets a conversation when its
// page closes. The chat window answers what concerns itself; the operations without a target yet
// are stand-ins that say so once.

#include "client/room/tabs/ITabHostSite.h"

class CPendingList;
class CRarozedApp;
class ProgramChatWindow;

class ProgramTabHostSite : public ITabHostSite
{
public:
    // The pending list holds the conversations whose pages close.
    ProgramTabHostSite(CRarozedApp& app, ProgramChatWindow& chat, CPendingList& pending)
        : m_app(app), m_chat(chat), m_pending(pending)
    {
    }

    win::CWnd* GetChatWindow() override;
    void ActivateChatWindow() override;
    void SetRoomMode(int mode) override;
    void RecalcChatLayout() override;

    void SetCurrentChatPage(CChatTabPage* page) override;
    void SetGestureTarget(CChatTabPage* page) override;
    void ShowInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2) override;
    void ComputeInputPaneHeight() override;
    void OnEnterChatRoom() override;
    bool ShowsNames() override;
    bool GetShowImsWhenAway() override;
    bool GetIgnoreAllIms() override;
    bool GetImInternal() override;
    std::string LoadGestureName(const std::string& gestureName) override;
    void RemovePending(uint32_t memberId) override;

    bool IsAuditoriumPlace() override;
    uint32_t GetPlaceType() override;
    uint32_t GetPlaceId() override;
    uint32_t GetList0Id() override;
    bool IsSignedOn() override;
    uint32_t GetLocalMemberId() override;
    std::string GetLocalMemberName() override;
    bool IsInRoom() override;
    bool IsTourGuest() override;
    uint32_t GetPairId() override;
    bool IsGameGuest() override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    CPendingList& m_pending;
};
