#pragma once
// A client place whose groups are the application's group objects (the room container and the
// second container included) with recording neighbours, fed place operations without a socket.
// Members stay the place kit's recording members, so their events show in the same log.

#include "client/room/files/CPictureAttr.h"
#include "client/room/groups/CRoomGroup.h"
#include "client/room/groups/RoomGroupFactory.h"
#include "tests/client/room/RecordingGroupNeighbours.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <string>
#include <utility>
#include <vector>

namespace grouptest {

using placetest::groupHead;
using placetest::memberBytes;
using placetest::WireWriter;

class GroupPlace : public placetest::TPlace
{
public:
    GroupPlace(placetest::Log* log, const GroupNeighbours& neighbours)
        : TPlace(log, new placetest::TMember(log, "me"), new CRoomGroup(neighbours),
                 new CRoomGroup(neighbours)),
          m_neighbours(neighbours)
    {
    }
    ZxGroup* createGroup(uint32_t type) override { return CreateRoomGroup(type, m_neighbours); }
    TmblBuffer* createBuffer() override { return new CPictureAttr(0, nullptr); }

private:
    GroupNeighbours m_neighbours;
};

class RoomGroupFixture : public placetest::PlaceFixture
{
public:
    placetest::TPlace* makePlace() override { return new GroupPlace(&log, rec.neighbours()); }
    void TearDown() override
    {
        PlaceFixture::TearDown();
        EXPECT_TRUE(rec.liveWindows.empty()) << rec.liveWindows.size() << " windows outlived their groups";
    }

    // Signs on and enters a room holding a and b (11, 12) and the given group records.
    void enterWith(const std::string& groups, uint16_t groupCount)
    {
        signOn();
        WireWriter w;
        memberBytes(w.u16(0x100), 11, "a");
        memberBytes(w.u16(0x100), 12, "b");
        enter(w.take() + groups, static_cast<uint16_t>(2 + groupCount));
    }
    // A group record with its type word; members (id, name) fill seats from 1, the first owns it.
    struct GroupSpec
    {
        uint16_t type = 0x201;
        uint32_t id = 0;
        std::string name = "";
        uint16_t limit = 11;
        std::vector<std::pair<uint32_t, std::string>> members = {};
        // Dissolving when empty or when the owner leaves.
        uint16_t flags = 0x05;
        // Text attributes (key, text).
        std::vector<std::pair<uint16_t, std::string>> attributes = {};
        // The info says a picture exists (not carried here).
        bool picture = false;
    };
    static std::string groupRecord(const GroupSpec& g)
    {
        WireWriter w;
        w.u16(g.type).u32(g.id).u8(0);
        w.u8(0).str(g.name).u8(g.picture ? 1 : 0).u8(g.picture ? 1 : 0);
        w.u16(static_cast<uint16_t>(g.attributes.size()));
        for (const auto& [key, text] : g.attributes)
            w.u8(0).u16(key).str(text);
        w.u16(g.limit).u16(g.flags).u16(static_cast<uint16_t>(g.members.size()));
        uint16_t seat = 1;
        for (const auto& [memberId, memberName] : g.members)
            memberBytes(w.u16(0x100), memberId, memberName, seat++);
        if (!g.members.empty())
            w.u8(1).u32(g.members.front().first);
        else
            w.u8(0);
        return w.take();
    }
    // Operation 4 on the room container: one group record arrives.
    void addToRoom(const std::string& record) { feed(op(2, 4, record)); }
    // Operation 6: the element moves into the container at a number locator (0: none).
    void moveInto(uint32_t element, uint32_t container, uint16_t seat = 0, uint16_t tag = 1)
    {
        WireWriter w;
        w.u32(container);
        if (seat)
            w.u8(1).u16(seat);
        else
            w.u8(0);
        feed(op(element, 6, w.u16(tag).u8(0).take()));
    }
    template <typename T = CRoomGroup> T* group(uint32_t id) const { return dynamic_cast<T*>(find(id)); }

    RecordingGroupNeighbours rec{log};
};

} // namespace grouptest
