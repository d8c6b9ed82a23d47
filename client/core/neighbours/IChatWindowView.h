#pragma once
// What the application object and the place session use of the chat window: the window itself,
// its tab host, the local member's highlight and the balloons' lifetime; the lines, balloons and
// status text are the program's chat lines (IChatLines). The program's chat window serves it;
// tests use a recording stand-in.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class TmblBuffer;
class TmblList;
class ZxBroadcastData;
class ZxElement;
class ZxGroup;

class IChatWindowView
{
public:
    virtual ~IChatWindowView() = default;

    // ---- chat window (CChatWnd) ----
    // The chat window's handle: posted boxes and steps go there (null before it exists).
    virtual win::HWND GetChatWindow() = 0;
    virtual void SetChatWindowTitle(const std::string& title) = 0;
    virtual void SetRoomTitle(const std::string& text, int flag) = 0;
    virtual void SetRoomMode(int mode, int flag) = 0;
    virtual void StartIdleTimer() = 0;
    virtual void StopIdleTimer() = 0;
    virtual void ResetIdleCount() = 0;
    virtual void OnDisconnecting() = 0;
    virtual void DeleteTopMenu(unsigned menuId) = 0;
    virtual void CloseMemberPage(ZxElement* element) = 0;
    virtual void ShowPromo(const ZxBroadcastData& record, const TmblBuffer& data) = 0;
    virtual void ShowBroadcast(const std::string& pictureUrl, const TmblBuffer& data, const std::string& name,
                               const std::string& text, uint32_t number, uint16_t time) = 0;
    virtual void ShowPlaceText(const std::string& text, uint32_t id) = 0;
    // The pending page command with that number took the answer.
    virtual bool CompletePending(uint32_t number, const std::string& text, const TmblList& list) = 0;
    virtual void NotifyGlobalView() = 0;
    // The file of the gesture of that name in the chat window's gesture palette
    // (CGesturePalette::FindGesture); false without a palette or such a gesture.
    virtual bool FindGesture(const std::string& name, std::string& file) = 0;
    // The promotion flag (CChatWnd::GetSplitPos).
    virtual int GetSplitPos() = 0;
    // Redraws the chat window now (the window's update).
    virtual void UpdateChatWindow() = 0;
    virtual void HideChatWindow() = 0;
    // CChatWnd::HideBroadcast: hides the broadcast banner.
    virtual void HideBroadcast() = 0;
    // Enables or disables the people-manager pane, its child window and the chat window, each
    // when it exists (the modal state).
    virtual void EnableMainWindows(bool enable) = 0;

    // ---- tab host (CChatTabHost) ----
    // Docks the room and broadcast pages (they keep their contents), activates the room page and
    // removes every other page.
    virtual void ResetPages() = 0;
    // The page type of the selected tab's page (2 broadcast, 4 IM, 3, 5, 6 input); 0 for none.
    virtual int GetSelectedTabPageType() = 0;
    virtual void ActivateGroupPage(ZxGroup* group) = 0;

    // ---- the local member's window and the balloons' lifetime ----
    // CMemberWnd::SetHighlight on the local member's window.
    virtual void SetOwnHighlight(bool on) = 0;
    virtual int GetBalloonLifetime(int kind) = 0;
};
