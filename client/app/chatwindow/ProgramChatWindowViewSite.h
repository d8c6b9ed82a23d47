#pragma once
// The chat window as the client core sees it in the program: its calls go to the program's chat
// window (CChatWnd, while it exists) and its tab host, and the local member's highlight is the
// muted mark of its avatar window.

#include "client/core/neighbours/IChatWindowView.h"

class ProgramChatWindow;

class ProgramChatWindowViewSite : public IChatWindowView
{
public:
    // The chat window outlives this object.
    explicit ProgramChatWindowViewSite(ProgramChatWindow& chat) : m_chat(chat) {}

    // ---- the chat window ----
    win::HWND GetChatWindow() override;
    void SetChatWindowTitle(const std::string& title) override;
    void SetRoomTitle(const std::string& text, int flag) override;
    void SetRoomMode(int mode, int flag) override;
    void StartIdleTimer() override;
    void StopIdleTimer() override;
    void ResetIdleCount() override;
    void OnDisconnecting() override;
    void DeleteTopMenu(unsigned menuId) override;
    void CloseMemberPage(ZxElement* element) override;
    void ShowPromo(const ZxBroadcastData& record, const TmblBuffer& data) override;
    void ShowBroadcast(const std::string& pictureUrl, const TmblBuffer& data, const std::string& name,
                       const std::string& text, uint32_t number, uint16_t time) override;
    void ShowPlaceText(const std::string& text, uint32_t id) override;
    bool CompletePending(uint32_t number, const std::string& text, const TmblList& list) override;
    void NotifyGlobalView() override;
    bool FindGesture(const std::string& name, std::string& file) override;
    int GetSplitPos() override;
    void UpdateChatWindow() override;
    void HideChatWindow() override;
    void HideBroadcast() override;
    void EnableMainWindows(bool enable) override;

    // ---- the tab host ----
    void ResetPages() override;
    int GetSelectedTabPageType() override;
    void ActivateGroupPage(ZxGroup* group) override;

    // ---- the local member's window and the balloons' lifetime ----
    // CMemberWnd::SetHighlight of the local member's window: its muted mark.
    void SetOwnHighlight(bool on) override;
    int GetBalloonLifetime(int kind) override;

private:
    ProgramChatWindow& m_chat;
};
