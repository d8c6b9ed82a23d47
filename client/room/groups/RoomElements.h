#pragma once
// The place's elements: the place's factories get the application's member and group objects
// (CMyself for the local member, the first one asked for, then CMember; CRoomGroup and its kinds;
// CPictureAttr), and the client core's member and group calls reach them, gestures too.

#include "client/core/neighbours/IPlaceElements.h"
#include "client/room/groups/GroupNeighbours.h"
#include "client/room/members/MemberNeighbours.h"

class CMyself;
class CPictureAttr;

class RoomElements : public IPlaceElements
{
public:
    // The neighbours outlive every element made here.
    RoomElements(const MemberNeighbours& members, const GroupNeighbours& groups);

    // The local member while it exists (the place's tree owns it).
    CMyself* Myself() const { return m_myself; }
    bool IsRefreshMarkSet() const { return m_refreshMark; }
    // An accepted stage invitation to another place: the arrival there moves the local member to
    // its default position (the stage). It outlives the place it is set in, unlike the local member.
    void MarkReturnToDefault() { m_returnToDefault = true; }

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

    // ---- gestures ----
    // CGesture::Load with load mask 6.
    std::optional<std::string> LoadGesture(const std::string& folder, const std::string& file,
                                           const std::string& name) override;

private:
    class LocalMember;

    // Takes the attribute, decodes it and makes its picture the local member's face; false (and
    // the attribute gone) when there is no local member or the bytes do not decode.
    bool TakeFace(CPictureAttr* attr);

    const MemberNeighbours m_members;
    const GroupNeighbours m_groups;
    CMyself* m_myself = nullptr;
    bool m_refreshMark = false;
    bool m_returnToDefault = false;
};
