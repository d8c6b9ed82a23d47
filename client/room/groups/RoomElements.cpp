/*
 * Makes the member, group and picture objects of a place's tree and carries out requests from
 * callers that hold only library elements. Window and move requests sort the element by
 * dynamic_cast into the application's own classes before acting on it. The first member made
 * becomes the local one and is kept in m_myself, which the face, speaker and position calls work
 * on. Those calls have no effect, or give a neutral answer, while there is no local member.
 */
#include "client/room/groups/RoomElements.h"

#include "client/room/files/CPictureAttr.h"
#include "client/room/gestures/LoadGestureName.h"
#include "client/room/groups/CRoomGroup.h"
#include "client/room/groups/IGroupWindows.h"
#include "client/room/groups/RoomGroupFactory.h"
#include "client/room/members/CMyself.h"
#include "client/room/members/IMemberNotices.h"
#include "client/room/members/IMemberWindows.h"
#include "lib/zx/place/ZxPlace.h"

#include <memory>
#include <utility>

namespace {

// The library's answer for a request that cannot be made (the element is no member object).
constexpr uint32_t kNotPossible = 1;

// Gives null for a null element as well as for one of another class, so callers need no check of
// their own before it.
CMember* memberObject(ZxElement* element)
{
    return dynamic_cast<CMember*>(element);
}

CRoomGroup* groupObject(ZxElement* element)
{
    return dynamic_cast<CRoomGroup*>(element);
}

} // namespace

// The local member goes with its place's tree; from then on there is none until the factory is
// asked again.
class RoomElements::LocalMember : public CMyself
{
public:
    LocalMember(const MemberNeighbours& neighbours, CMyself*& slot) : CMyself(neighbours), m_slot(slot) {}
    ~LocalMember() override
    {
        // With the slot emptied, the next CreateMember makes a local member again instead of an
        // ordinary one.
        if (m_slot == this)
            m_slot = nullptr;
    }

private:
    // Refers to the factory's own m_myself, so the factory has to outlive this object, whose
    // destructor reads it.
    CMyself*& m_slot;
};

RoomElements::RoomElements(const MemberNeighbours& members, const GroupNeighbours& groups)
    : m_members(members), m_groups(groups)
{
}

ZxMember* RoomElements::CreateMember()
{
    // The application asks for the local member before it makes the place; every later member
    // comes from the place's factory.
    if (!m_myself) {
        m_myself = new LocalMember(m_members, m_myself);
        return m_myself;
    }
    return new CMember(m_members);
}

ZxGroup* RoomElements::CreateGroup(GroupKind kind)
{
    return CreateRoomGroup(kind, m_groups);
}

TmblBuffer* RoomElements::CreatePictureAttr()
{
    return new CPictureAttr(0, nullptr);
}

// A group's userData is its window, zero until one is made, so a group without a window is passed
// over. A member without a window ends in the first branch and is not tried as a group.
void RoomElements::ShowInRoom(ZxElement* element, uint32_t shown)
{
    if (CMember* member = memberObject(element)) {
        if (uintptr_t window = member->GetWindow())
            m_members.windows.ShowInRoom(window, static_cast<int>(shown));
    } else if (CRoomGroup* group = groupObject(element); group && group->userData()) {
        m_groups.windows.ShowInRoom(*group, static_cast<int>(shown));
    }
}

void RoomElements::RefreshWindow(ZxElement* element)
{
    if (CMember* member = memberObject(element)) {
        if (uintptr_t window = member->GetWindow())
            m_members.windows.Repaint(window);
    } else if (CRoomGroup* group = groupObject(element); group && group->userData()) {
        m_groups.windows.Repaint(*group);
    }
}

void RoomElements::PlaceChanged(ZxElement* element)
{
    // After a change of place the window goes where the element's locator now says, shown.
    if (CMember* member = memberObject(element)) {
        if (uintptr_t window = member->GetWindow())
            m_members.windows.PlaceAtLocator(window, 1);
    } else if (CRoomGroup* group = groupObject(element); group && group->userData()) {
        m_groups.windows.PlaceAtLocator(*group, 1);
    }
}

// A member's window must exist and be visible; for any other element a set userData is enough, so
// a hidden group window still counts. Null gives false.
bool RoomElements::IsWindowVisible(ZxElement* element)
{
    if (CMember* member = memberObject(element))
        return m_groups.windows.IsMemberWindowVisible(*member);
    return element && element->userData() != 0;
}

// The value is no picture: it is 1 while the local member's saved position is pending, otherwise
// 0, also without a local member.
int RoomElements::GetFace()
{
    return m_myself && m_myself->IsSavedPositionPending() ? 1 : 0;
}

void RoomElements::SetFace(int value)
{
    if (m_myself)
        m_myself->SetSavedPositionPending(value != 0);
}

void RoomElements::SetSpeaker(int first, int second)
{
    if (m_myself)
        m_myself->SetSpeaker(first, static_cast<uint32_t>(second));
}

bool RoomElements::SetFacePicture(const TmblBuffer& bytes)
{
    return TakeFace(new CPictureAttr(bytes.length(), bytes.data()));
}

bool RoomElements::LoadFaceFromFile(const std::string& path)
{
    std::unique_ptr<CPictureAttr> attr = CPictureAttr::FromFile(path);
    // A file that gives no attribute fails here, before TakeFace, which calls Decode on its
    // argument unchecked.
    return attr && TakeFace(attr.release());
}

// Takes ownership of attr from the first line, so both failing returns delete it and leave the
// local member's present face untouched.
bool RoomElements::TakeFace(CPictureAttr* attr)
{
    std::unique_ptr<CPictureAttr> owned(attr);
    if (!m_myself)
        return false;
    // The picture is looked at only after decoding, so bytes that yield none are turned down
    // before they can replace a face.
    owned->Decode();
    if (!owned->GetPicture())
        return false;
    m_myself->setFace(owned.release());
    return true;
}

ZxLocator RoomElements::GetDefaultPosition()
{
    return m_myself ? m_myself->GetDefaultPosition() : ZxLocator();
}

uint32_t RoomElements::RequestReposition(ZxMember* member)
{
    CMember* object = memberObject(member);
    // A null member gives the same refusal as one of another class.
    return object ? object->RequestReposition() : kNotPossible;
}

uint32_t RoomElements::RequestMove(ZxMember* member, const ZxLocator& locator)
{
    CMember* object = memberObject(member);
    return object ? object->RequestMove(locator) : kNotPossible;
}

void RoomElements::RepositionMyself()
{
    m_members.notices.SetStatusState(0);
    if (m_myself)
        m_myself->RequestReposition();
}

bool RoomElements::TakeReturnToDefaultMark()
{
    // Reading the mark clears it: after a true answer the next call gives false unless the mark
    // was set again in between.
    return std::exchange(m_returnToDefault, false);
}

void RoomElements::SetRefreshMark(bool on)
{
    m_refreshMark = on;
}

// Only a group takes the flag; a member or null is ignored.
void RoomElements::SetMovedIn(ZxElement* group)
{
    if (CRoomGroup* object = groupObject(group))
        object->SetReshowFlag();
}

void RoomElements::OnRoomChatLine(ZxMember* speaker, const std::string& text, const TmblBuffer& data)
{
    // The line said to the room is the room container's to show.
    ZxMember* anchor = speaker ? speaker : m_myself;
    // The anchor serves only to reach the place, whose list0 is the room container; the room gets
    // the speaker just as it was passed in.
    ZxPlace* place = anchor ? anchor->place() : nullptr;
    if (CRoomGroup* room = place ? groupObject(place->list0()) : nullptr)
        room->OnChatLine(speaker, text, data);
}

std::optional<std::string> RoomElements::LoadGesture(const std::string& folder, const std::string& file,
                                                     const std::string& name)
{
    return LoadGestureName(folder, file, name);
}
