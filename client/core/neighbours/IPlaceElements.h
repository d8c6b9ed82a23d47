#pragma once
// What the application object and the place session use of the place's elements: the member and
// group objects of the place with their windows, the local member's face and moves, the room's
// chat line and gestures. The room's element side implements it; tests use a recording stand-in.

#include <cstdint>
#include <optional>
#include <string>

class TmblBuffer;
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

class IPlaceElements
{
public:
    virtual ~IPlaceElements() = default;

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

    // ---- gestures ----
    // CGesture::Load with load mask 6: the gesture's name when it loads.
    virtual std::optional<std::string> LoadGesture(const std::string& folder, const std::string& file,
                                                   const std::string& name) = 0;
};
