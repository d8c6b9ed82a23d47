#pragma once
// A client place whose members, groups and both containers are all the room view's own classes,
// with the recording neighbours of both kinds on one log: what the crowd scenario and the
// place-operation fuzzing drive. The member objects' questions about groups are answered by the
// group objects themselves.

#include "client/room/CMember.h"
#include "client/room/CMyself.h"
#include "client/room/CPictureAttr.h"
#include "client/room/CRoomGroup.h"
#include "client/room/RoomGroupCalls.h"
#include "client/room/RoomGroupFactory.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RecordingGroupNeighbours.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <cstddef>

namespace roomtest {

// Every neighbour of the place's members and groups; they outlive the place.
struct RoomNeighbours
{
    RoomNeighbours() = default;
    // The windows made by real window classes in place of the recording fakes.
    RoomNeighbours(IMemberWindows& memberWindows, IGroupWindows& groupWindows)
        : memberRefs{memberWindows, member.chat, member.notices, member.place, groupObjects},
          groupRefs{groupWindows, group, group, group}
    {
    }

    membertest::FakeMemberNeighbours member;
    grouptest::RecordingGroupNeighbours group{member.log};
    RoomGroupCalls groupObjects;
    MemberNeighbours memberRefs{member.windows, member.chat, member.notices, member.place, groupObjects};
    GroupNeighbours groupRefs = group.neighbours();

    // Member and group windows alive now (of the recording fakes).
    size_t liveWindows() const { return member.windows.live() + group.liveWindows.size(); }
};

class RoomPlace : public placetest::TPlace
{
public:
    RoomPlace(placetest::Log* log, RoomNeighbours& n)
        : TPlace(log, new CMyself(n.memberRefs), new CRoomGroup(n.groupRefs), new CRoomGroup(n.groupRefs)),
          m_neighbours(n)
    {
        n.member.place.myPlace = [this]() -> ZxElement* { return myself()->parent(); };
    }
    ZxMember* createMember() override { return new CMember(m_neighbours.memberRefs); }
    ZxGroup* createGroup(uint32_t type) override { return CreateRoomGroup(type, m_neighbours.groupRefs); }
    TmblBuffer* createBuffer() override { return new CPictureAttr(0, nullptr); }

private:
    RoomNeighbours& m_neighbours;
};

} // namespace roomtest
