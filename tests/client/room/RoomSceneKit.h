#pragma once
// A client place whose members, groups and both containers are all the room view's own classes,
// with the recording neighbours of both kinds on one log: what the crowd scenario and the
// place-operation fuzzing drive. The member objects' questions about groups are answered by the
// group objects themselves.

#include "client/room/files/CPictureAttr.h"
#include "client/room/groups/CRoomGroup.h"
#include "client/room/groups/RoomGroupCalls.h"
#include "client/room/groups/RoomGroupFactory.h"
#include "client/room/members/CMember.h"
#include "client/room/members/CMyself.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RecordingGroupNeighbours.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <cstddef>
#include <string>

namespace roomtest {

// Every neighbour of the place's members and groups; they outlive the place.
struct RoomNeighbours
{
    RoomNeighbours() = default;
    // The windows made by real window classes in place of the recording fakes.
    RoomNeighbours(IMemberWindows& memberWindows, IGroupWindows& groupWindows)
        : memberRefs{memberWindows, member.chat,  member.notices, member.notices,
                     member.place,  groupObjects, member.chat},
          groupRefs{groupWindows, group, group, group, group, group}
    {
    }

    membertest::FakeMemberNeighbours member;
    grouptest::RecordingGroupNeighbours group{member.log};
    RoomGroupCalls groupObjects;
    MemberNeighbours memberRefs{member.windows, member.chat,  member.notices, member.notices,
                                member.place,   groupObjects, member.chat};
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

// What the server does in a room scene, as wire operations fed to the place.
class RoomSceneFixture : public placetest::PlaceFixture
{
public:
    void addMember(uint32_t id)
    {
        placetest::WireWriter w;
        placetest::memberBytes(w.u16(0x100), id, "m" + std::to_string(id));
        feed(op(2, 4, w.take()));
    }
    // Operation 10 on the starter: a one-on-one with the partner (dissolving when one leaves).
    void pair(uint32_t starter, uint32_t partner, uint32_t groupId)
    {
        placetest::WireWriter w;
        placetest::infoBytes(w, "pair").u16(2).u16(3).u16(0x202).u32(groupId).u16(1).u8(1).u32(partner);
        feed(op(starter, 10, w.take()));
    }
    // Operation 10 on the guide: a tour of 11 around it, at a point of the room.
    void guide(uint32_t guideId, uint32_t groupId)
    {
        placetest::WireWriter w;
        placetest::infoBytes(w, "tour").u16(11).u16(5).u16(0x201).u32(groupId).u16(0).u8(0).u8(2).u16(9).u16(
            9);
        feed(op(guideId, 10, w.take()));
    }
    void moveInto(uint32_t element, uint32_t container, uint16_t seat)
    {
        feed(op(element, 6, placetest::WireWriter().u32(container).u8(1).u16(seat).u16(1).u8(0).take()));
    }
    void remove(uint32_t element) { feed(op(element, 5, placetest::WireWriter().str("").take())); }
};

} // namespace roomtest
