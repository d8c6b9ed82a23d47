#pragma once
// What the chat tab host and its pages need of the chat window, the application and the place:
// room modes, the current chat page, boxes, settings, the local member's standing and the few
// commands a page's tab menu starts. The chat window serves it when it is built; tests record.

#include <cstdint>
#include <string>

class CChatTabPage;

namespace win {
class CWnd;
}

class ITabHostSite
{
public:
    virtual ~ITabHostSite() = default;

    // ---- The chat window ----
    // Owner of the floating windows; its minimised state hides a new one.
    virtual win::CWnd* GetChatWindow() = 0;
    virtual void ActivateChatWindow() = 0;
    // CChatWnd::SetRoomMode with the repaint flag 0.
    virtual void SetRoomMode(int mode) = 0;
    // The chat window lays itself out again (a side pane came or went).
    virtual void RecalcChatLayout() = 0;

    // ---- The application ----
    // The page typed lines come from; none while the broadcast page is active.
    virtual void SetCurrentChatPage(CChatTabPage* page) = 0;
    // The gesture palette's target page (a tab of another page than the broadcast page selected).
    virtual void SetGestureTarget(CChatTabPage* page) = 0;
    // ShowInfoBox with three string ids.
    virtual void ShowInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2) = 0;
    // The default height of the lower pane, from the tab host's heights (CAppSettings).
    virtual void ComputeInputPaneHeight() = 0;
    // The enter-or-leave-room command (kCmdTabLeaveRoom).
    virtual void OnEnterChatRoom() = 0;
    // Members are shown by their nicknames.
    virtual bool ShowsNames() = 0;
    // The settings ShowImsWhenAway, IgnoreAllIMs and ImInternal.
    virtual bool GetShowImsWhenAway() = 0;
    virtual bool GetIgnoreAllIms() = 0;
    virtual bool GetImInternal() = 0;
    // The name of the gesture file named, found in the gesture palette and loaded; empty when it
    // is not there.
    virtual std::string LoadGestureName(const std::string& fileName) = 0;
    // Ends the conversation with that member in the place's pending list.
    virtual void RemovePending(uint32_t memberId) = 0;

    // ---- The place and the local member ----
    // 0 for the ids and the type outside a place.
    virtual bool IsAuditoriumPlace() = 0;
    virtual uint32_t GetPlaceType() = 0;
    virtual uint32_t GetPlaceId() = 0;
    // The place's first child container (the room; the stage of an auditorium).
    virtual uint32_t GetList0Id() = 0;
    // The local member has its server id.
    virtual bool IsSignedOn() = 0;
    virtual uint32_t GetLocalMemberId() = 0;
    virtual std::string GetLocalMemberName() = 0;
    // The local member stands in the room container.
    virtual bool IsInRoom() = 0;
    // The local member is in a tour group (a game group) that it does not lead.
    virtual bool IsTourGuest() = 0;
    virtual bool IsGameGuest() = 0;
    // The id of the one-on-one group the local member is in; 0 outside one.
    virtual uint32_t GetPairId() = 0;
};
