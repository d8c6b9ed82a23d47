#pragma once
// What the application object and the place session use of the room view: the chat window, its
// tab host, the member and group objects of the place with their windows, balloons and
// gestures. The room view implements it; until it does, tests use a recording stand-in.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>

class TmblBuffer;
class TmblList;
class ZxBroadcastData;
class ZxElement;
class ZxGroup;
class ZxLocator;
class ZxMember;

// The application group object a group type gets (CTourGroup, COneOnOneGroup, CGameTableGroup,
// CRowGroup, any other type CRoomGroup).
enum class GroupKind
{
    Room,
    Tour,
    OneOnOne,
    GameTable,
    Row,
};

class IRoomView
{
public:
    virtual ~IRoomView() = default;

    // ---- chat window (CChatWnd) ----
    // The chat window's handle: posted boxes and steps go there (null before it exists).
    virtual win::HWND GetChatWindow() = 0;
    virtual void SetChatWindowTitle(const std::string& title) = 0;
    virtual void SetStatusText(const std::string& text, int flag) = 0;
    virtual void SetRoomTitle(const std::string& text, int flag) = 0;
    virtual void SetRoomMode(int mode, int flag) = 0;
    virtual void StartIdleTimer() = 0;
    virtual void StopIdleTimer() = 0;
    virtual void ResetIdleCount() = 0;
    virtual void OnDisconnecting() = 0;
    virtual void DeleteTopMenu(unsigned menuId) = 0;
    virtual void CloseMemberPage(ZxElement* element) = 0;
    virtual void ShowChatLine(uint32_t memberId, ZxMember* member, const std::string& text) = 0;
    virtual void ShowPromo(const ZxBroadcastData& record, const TmblBuffer& data) = 0;
    virtual void ShowBroadcast(const std::string& pictureUrl, const TmblBuffer& data, const std::string& name,
                               const std::string& text, uint32_t number, uint16_t time) = 0;
    virtual void ShowPlaceText(const std::string& text, uint32_t id) = 0;
    // The pending page command with that number took the answer.
    virtual bool CompletePending(uint32_t number, const std::string& text, const TmblList& list) = 0;
    virtual void NotifyGlobalView() = 0;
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

    // ---- member and group objects (CMember, CMyself, CRoomGroup and the group classes) ----
    virtual ZxMember* CreateMember() = 0;
    virtual ZxGroup* CreateGroup(GroupKind kind) = 0;
    // An empty CPictureAttr.
    virtual TmblBuffer* CreatePictureAttr() = 0;
    // The element's window: showInRoom, refresh, placeChanged.
    virtual void ShowInRoom(ZxElement* element, uint32_t shown) = 0;
    virtual void RefreshWindow(ZxElement* element) = 0;
    virtual void PlaceChanged(ZxElement* element) = 0;
    virtual bool IsWindowVisible(ZxElement* element) = 0;
    // CMemberWnd::SetHighlight on the local member's window.
    virtual void SetOwnHighlight(bool on) = 0;
    // CMyself::GetFace, CMyself::SetFace, CMyself::SetSpeaker.
    virtual int GetFace() = 0;
    virtual void SetFace(int value) = 0;
    virtual void SetSpeaker(int first, int second) = 0;
    // Decodes picture bytes and makes them the local member's face (ZxMember::setFace); false
    // when they do not decode.
    virtual bool SetFacePicture(const TmblBuffer& bytes) = 0;
    // Loads the picture of an avatar file as the local member's face; false when it cannot be
    // read or decoded (CPictureAttr::FromFile, Decode, ZxMember::setFace).
    virtual bool LoadFaceFromFile(const std::string& path) = 0;
    // CMember::GetDefaultPosition of the local member.
    virtual ZxLocator GetDefaultPosition() = 0;
    virtual uint32_t RequestReposition(ZxMember* member) = 0;
    virtual uint32_t RequestMove(ZxMember* member, const ZxLocator& locator) = 0;
    virtual void RepositionMyself() = 0;
    // The local member's mark to return to its default position: answers it and clears it.
    virtual bool TakeReturnToDefaultMark() = 0;
    virtual void SetRefreshMark(bool on) = 0;
    // The moved-in flag of the application's group object.
    virtual void SetMovedIn(ZxElement* group) = 0;
    // CRoomGroup::OnChatLine on the place's first container.
    virtual void OnRoomChatLine(ZxMember* speaker, const std::string& text, const TmblBuffer& data) = 0;

    // ---- balloons and gestures ----
    virtual int GetBalloonLifetime(int kind) = 0;
    // A balloon over the speaker's window, inside the chat window (an auditorium's lines); gesture
    // is the name of a loaded gesture to play, or empty.
    virtual void AddBalloon(ZxMember* speaker, int lifetime, const std::string& text,
                            const std::string& gesture) = 0;
    // CGesture::Load with load mask 6: the gesture's name when it loads.
    virtual std::optional<std::string> LoadGesture(const std::string& folder, const std::string& file,
                                                   const std::string& name) = 0;
};
