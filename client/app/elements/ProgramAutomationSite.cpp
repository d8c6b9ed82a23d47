/*
 * Carries out automation requests by casting the general member and group pointers to the room
 * view's classes and calling those objects. A pointer that is null or of another class fails the
 * cast; requests without a result are then dropped, and the two avatar window calls return false.
 * Private texts need no cast and go straight to the pending list.
 */
#include "client/app/elements/ProgramAutomationSite.h"

#include "client/community/im/CPendingList.h"
#include "client/core/app/CRarozedApp.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/groups/CRoomGroup.h"
#include "client/room/members/CMyself.h"

#include <memory>

namespace {

CMember* MemberObject(ZxMember* member)
{
    return dynamic_cast<CMember*>(member);
}

} // namespace

void ProgramAutomationSite::SendPrivate(uint32_t targetId, const std::string& targetName, const std::string& text,
                                        const TmblBuffer& data)
{
    m_pending.SendPrivate(targetId, targetName, text, data);
}

void ProgramAutomationSite::AttachGameWindow(ZxGroup* group, win::HWND window)
{
    if (auto* roomGroup = dynamic_cast<CRoomGroup*>(group))
        roomGroup->AdoptGameWindow(window);
}

void ProgramAutomationSite::RequestJoinGame(ZxMember* myself, ZxGroup* table, uint16_t seat)
{
    CMember* member = MemberObject(myself);
    // The table is tested as well because the member takes it by reference, and a null pointer
    // must not be dereferenced.
    if (member && table)
        member->RequestJoinGame(*table, seat);
}

void ProgramAutomationSite::RequestJoinGroup(ZxMember* myself, ZxGroup* group)
{
    CMember* member = MemberObject(myself);
    if (member && group)
        member->RequestJoinGroup(*group);
}

void ProgramAutomationSite::StartTour(uint32_t seatCount, const std::string& name, const std::string& picture)
{
    auto* myself = dynamic_cast<CMyself*>(App().GetMyself());
    if (!myself)
        return;
    std::unique_ptr<CPictureAttr> attr;
    if (!picture.empty()) {
        // The string holds raw picture bytes, so its size goes along with the pointer; a zero byte
        // inside does not end the data.
        attr = std::make_unique<CPictureAttr>(uint32_t(picture.size()), picture.data());
        attr->Decode();
        // Dropping the attribute makes GuideTour receive null, just as it does for an empty
        // string.
        if (!attr->GetPicture())
            attr.reset();
    }
    // The seat count keeps its low 16 bits, so 65537 would become 1. Ownership of the picture
    // passes to the member.
    myself->GuideTour(static_cast<uint16_t>(seatCount), name, std::move(attr));
}

void ProgramAutomationSite::DestroyMemberWindow(ZxMember* member)
{
    if (CMember* object = MemberObject(member))
        object->DestroyWindow();
}

bool ProgramAutomationSite::CreateAvatarWindow(ZxMember* member, win::HWND parent)
{
    CMember* object = MemberObject(member);
    if (!object)
        return false;
    object->CreateWindow(parent);
    // True says that a member object was found and asked, not how the window's creation went.
    return true;
}

bool ProgramAutomationSite::MoveAvatarWindow(ZxMember* member, int left, int top, int width, int height)
{
    CMember* object = MemberObject(member);
    if (!object)
        return false;
    // Positions and sizes are narrowed to 16 bits, so values outside -32768 to 32767 do not
    // survive.
    object->MoveWindow(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(width),
                       static_cast<int16_t>(height));
    return true;
}
