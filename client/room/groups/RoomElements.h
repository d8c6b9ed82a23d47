#pragma once
// The room view's element side: the place's factories get the application's member and group
// objects (CMyself for the local member, the first one asked for, then CMember; CRoomGroup and its
// kinds; CPictureAttr), and the client core's member and group calls reach them, gestures too. The
// chat window, its tab host and balloons are not the elements' business: they go on to the view this
// one wraps, so that view keeps serving them unchanged.

#include "client/core/neighbours/IRoomView.h"
#include "client/room/groups/GroupNeighbours.h"
#include "client/room/members/MemberNeighbours.h"

class CMyself;
class CPictureAttr;

class RoomElements : public IRoomView
{
public:
    // The neighbours and the wrapped view outlive every element made here.
    RoomElements(IRoomView& rest, const MemberNeighbours& members, const GroupNeighbours& groups);

    // The local member while it exists (the place's tree owns it).
    CMyself* Myself() const { return m_myself; }
    bool IsRefreshMarkSet() const { return m_refreshMark; }

    // ---- member and group objects ----
    ZxMember* CreateMember() override;
    ZxGroup* CreateGroup(GroupKind kind) override;
    TmblBuffer* CreatePictureAttr() override;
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

    // ---- passed on: the chat window, tab host, own window's highlight, balloons ----
    win::HWND GetChatWindow() override { return m_rest.GetChatWindow(); }
    void SetChatWindowTitle(const std::string& title) override { m_rest.SetChatWindowTitle(title); }
    void SetStatusText(const std::string& text, int flag) override { m_rest.SetStatusText(text, flag); }
    void SetRoomTitle(const std::string& text, int flag) override { m_rest.SetRoomTitle(text, flag); }
    void SetRoomMode(int mode, int flag) override { m_rest.SetRoomMode(mode, flag); }
    void StartIdleTimer() override { m_rest.StartIdleTimer(); }
    void StopIdleTimer() override { m_rest.StopIdleTimer(); }
    void ResetIdleCount() override { m_rest.ResetIdleCount(); }
    void OnDisconnecting() override { m_rest.OnDisconnecting(); }
    void DeleteTopMenu(unsigned menuId) override { m_rest.DeleteTopMenu(menuId); }
    void CloseMemberPage(ZxElement* element) override { m_rest.CloseMemberPage(element); }
    void ShowChatLine(uint32_t memberId, ZxMember* member, const std::string& text) override
    {
        m_rest.ShowChatLine(memberId, member, text);
    }
    void ShowPromo(const ZxBroadcastData& record, const TmblBuffer& data) override { m_rest.ShowPromo(record, data); }
    void ShowBroadcast(const std::string& pictureUrl, const TmblBuffer& data, const std::string& name,
                       const std::string& text, uint32_t number, uint16_t time) override
    {
        m_rest.ShowBroadcast(pictureUrl, data, name, text, number, time);
    }
    void ShowPlaceText(const std::string& text, uint32_t id) override { m_rest.ShowPlaceText(text, id); }
    bool CompletePending(uint32_t number, const std::string& text, const TmblList& list) override
    {
        return m_rest.CompletePending(number, text, list);
    }
    void NotifyGlobalView() override { m_rest.NotifyGlobalView(); }
    int GetSplitPos() override { return m_rest.GetSplitPos(); }
    void UpdateChatWindow() override { m_rest.UpdateChatWindow(); }
    void HideChatWindow() override { m_rest.HideChatWindow(); }
    void HideBroadcast() override { m_rest.HideBroadcast(); }
    void EnableMainWindows(bool enable) override { m_rest.EnableMainWindows(enable); }
    void ResetPages() override { m_rest.ResetPages(); }
    int GetSelectedTabPageType() override { return m_rest.GetSelectedTabPageType(); }
    void ActivateGroupPage(ZxGroup* group) override { m_rest.ActivateGroupPage(group); }
    void SetOwnHighlight(bool on) override { m_rest.SetOwnHighlight(on); }
    int GetBalloonLifetime(int kind) override { return m_rest.GetBalloonLifetime(kind); }
    void AddBalloon(ZxMember* speaker, int lifetime, const std::string& text, const std::string& gesture) override
    {
        m_rest.AddBalloon(speaker, lifetime, text, gesture);
    }
    // ---- gestures ----
    // CGesture::Load with load mask 6.
    std::optional<std::string> LoadGesture(const std::string& folder, const std::string& file,
                                           const std::string& name) override;

private:
    class LocalMember;

    // Takes the attribute, decodes it and makes its picture the local member's face; false (and
    // the attribute gone) when there is no local member or the bytes do not decode.
    bool TakeFace(CPictureAttr* attr);

    IRoomView& m_rest;
    const MemberNeighbours m_members;
    const GroupNeighbours m_groups;
    CMyself* m_myself = nullptr;
    bool m_refreshMark = false;
    bool m_returnToDefault = false;
};
