#pragma once
// The room view until it is built: the chat window's calls go to the program's chat window
// (CChatWnd, while it exists); the place gets plain member and group objects, which the room's
// element side wraps. Wrapped by the room's element side, it
// still serves the balloons of the auditorium's lines (the program's) and the local member's
// highlight (the muted mark of its avatar window).

#include "client/core/neighbours/IRoomView.h"

class ProgramChatWindow;
class ProgramBalloons;

class RoomViewStandIn : public IRoomView
{
public:
    // The chat window's holder outlives this object.
    explicit RoomViewStandIn(ProgramChatWindow& chat) : m_chat(chat) {}
    // The balloons of the auditorium's lines, made with the application after this view; until
    // then (and after null) such lines get none.
    void UseBalloons(ProgramBalloons* balloons) { m_balloons = balloons; }

    // ---- the chat window ----
    win::HWND GetChatWindow() override;
    void SetChatWindowTitle(const std::string& title) override;
    void SetStatusText(const std::string& text, int flag) override;
    void HideChatWindow() override;

    // ---- the place's objects: the library's plain ones ----
    ZxMember* CreateMember() override;
    ZxGroup* CreateGroup(GroupKind kind) override;
    TmblBuffer* CreatePictureAttr() override;

    // ---- the avatar windows and balloons ----
    // CMemberWnd::SetHighlight of the local member's window: its muted mark.
    void SetOwnHighlight(bool on) override;
    int GetBalloonLifetime(int kind) override;
    // The auditorium's lines: the balloon inside the chat window.
    void AddBalloon(ZxMember* speaker, int lifetime, const std::string& text,
                    const std::string& gesture) override;

    void SetRoomTitle(const std::string& text, int flag) override;
    void SetRoomMode(int mode, int flag) override;
    void StartIdleTimer() override;
    void StopIdleTimer() override;
    void ResetIdleCount() override;
    void OnDisconnecting() override;
    void DeleteTopMenu(unsigned menuId) override;
    void CloseMemberPage(ZxElement* element) override;
    void ShowChatLine(uint32_t memberId, ZxMember* member, const std::string& text) override;
    void ShowPromo(const ZxBroadcastData& record, const TmblBuffer& data) override;
    void ShowBroadcast(const std::string& pictureUrl, const TmblBuffer& data, const std::string& name,
                       const std::string& text, uint32_t number, uint16_t time) override;
    void ShowPlaceText(const std::string& text, uint32_t id) override;
    bool CompletePending(uint32_t number, const std::string& text, const TmblList& list) override;
    void NotifyGlobalView() override;
    int GetSplitPos() override;
    void UpdateChatWindow() override;
    void HideBroadcast() override;
    void EnableMainWindows(bool enable) override;
    void ResetPages() override;
    int GetSelectedTabPageType() override;
    void ActivateGroupPage(ZxGroup* group) override;

    // ---- not built yet ----
    void ShowInRoom(ZxElement* element, uint32_t shown) override;
    void RefreshWindow(ZxElement* element) override;
    void PlaceChanged(ZxElement* element) override;
    bool IsWindowVisible(ZxElement* element) override;
    int GetFace() override;
    void SetFace(int value) override;
    void SetSpeaker(int first, int second) override;
    bool SetFacePicture(const TmblBuffer& bytes) override;
    bool LoadFaceFromFile(const std::string& path) override;
    ZxLocator GetDefaultPosition() override;
    uint32_t RequestReposition(ZxMember* member) override;
    uint32_t RequestMove(ZxMember* member, const ZxLocator& locator) override;
    void RepositionMyself() override;
    bool TakeReturnToDefaultMark() override;
    void SetRefreshMark(bool on) override;
    void SetMovedIn(ZxElement* group) override;
    void OnRoomChatLine(ZxMember* speaker, const std::string& text, const TmblBuffer& data) override;
    std::optional<std::string> LoadGesture(const std::string& folder, const std::string& file,
                                           const std::string& name) override;

private:
    ProgramChatWindow& m_chat;
    ProgramBalloons* m_balloons = nullptr;
};
