#pragma once
// The tab host's partner as the chat window gives it: the window answers what concerns itself
// (its window, its room mode, its layout) and hands every question of the application and the
// place on to the application's own answers.

#include "client/room/tabs/ITabHostSite.h"

class CChatWnd;

class ChatWndTabSite : public ITabHostSite
{
public:
    ChatWndTabSite(CChatWnd& window, ITabHostSite& application) : m_window(window), m_app(application) {}

    // ---- The chat window ----
    win::CWnd* GetChatWindow() override;
    void ActivateChatWindow() override;
    void SetRoomMode(int mode) override;
    void RecalcChatLayout() override;

    // ---- The application, the place and the local member ----
    void SetCurrentChatPage(CChatTabPage* page) override { m_app.SetCurrentChatPage(page); }
    void SetGestureTarget(CChatTabPage* page) override { m_app.SetGestureTarget(page); }
    void ShowInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2) override
    {
        m_app.ShowInfoBox(prefixId, formatId, formatId2);
    }
    void ComputeInputPaneHeight() override { m_app.ComputeInputPaneHeight(); }
    void OnEnterChatRoom() override { m_app.OnEnterChatRoom(); }
    bool ShowsNames() override { return m_app.ShowsNames(); }
    bool GetShowImsWhenAway() override { return m_app.GetShowImsWhenAway(); }
    bool GetIgnoreAllIms() override { return m_app.GetIgnoreAllIms(); }
    bool GetImInternal() override { return m_app.GetImInternal(); }
    std::string LoadGestureName(const std::string& fileName) override
    {
        return m_app.LoadGestureName(fileName);
    }
    void RemovePending(uint32_t memberId) override { m_app.RemovePending(memberId); }
    bool IsAuditoriumPlace() override { return m_app.IsAuditoriumPlace(); }
    uint32_t GetPlaceType() override { return m_app.GetPlaceType(); }
    uint32_t GetPlaceId() override { return m_app.GetPlaceId(); }
    uint32_t GetList0Id() override { return m_app.GetList0Id(); }
    bool IsSignedOn() override { return m_app.IsSignedOn(); }
    uint32_t GetLocalMemberId() override { return m_app.GetLocalMemberId(); }
    std::string GetLocalMemberName() override { return m_app.GetLocalMemberName(); }
    bool IsInRoom() override { return m_app.IsInRoom(); }
    bool IsTourGuest() override { return m_app.IsTourGuest(); }
    bool IsGameGuest() override { return m_app.IsGameGuest(); }
    uint32_t GetPairId() override { return m_app.GetPairId(); }

private:
    CChatWnd& m_window;
    ITabHostSite& m_app;
};
