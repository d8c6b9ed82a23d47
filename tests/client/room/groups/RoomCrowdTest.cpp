// A crowd in a place whose members and groups are all the room view's own objects: 200 members
// come, pair, guide and join tours, leave and dissolve their groups, the local member among them,
// and a disconnect ends it. Nothing may outlive its element: no window of a member or group once
// the element is gone, and after the place no window at all (the sanitizer build adds leaks).

#include "tests/client/room/RoomSceneKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using placetest::WireWriter;

class RoomCrowdTest : public roomtest::RoomSceneFixture
{
public:
    placetest::TPlace* makePlace() override { return new roomtest::RoomPlace(&log, rooms); }
    void TearDown() override
    {
        RoomSceneFixture::TearDown();
        EXPECT_EQ(rooms.liveWindows(), 0u) << "windows outlived the place";
    }

    size_t elementsInTree() const
    {
        size_t n = 0;
        count(place, n);
        return n;
    }

    roomtest::RoomNeighbours rooms;

private:
    static void count(const ZxElement* e, size_t& n)
    {
        ++n;
        const ZxGroup* g = e->asGroup();
        if (!g || !e->isContainer())
            return;
        for (TmblListIter it = g->children().first(); !it.atEnd(); it.next())
            count(static_cast<const ZxElement*>(it.item()), n);
    }
};

TEST_F(RoomCrowdTest, TwoHundredMembersComeFormGroupsAndGoWithTheirWindows)
{
    signOn();
    enter("", 0, 1000);
    const size_t atStart = rooms.liveWindows();
    uint32_t groupId = 5000;
    for (uint32_t i = 0; i < 200; ++i) {
        const uint32_t id = 1000 + i;
        addMember(id);
        switch (i % 10) {
        case 3: // a one-on-one with the member before; the server removes it, or the starter leaves
            pair(id, id - 1, groupId);
            if (i % 20 == 3)
                remove(groupId);
            ++groupId;
            break;
        case 4:
            remove(id - 1);
            break;
        case 5: // a tour around the member, joined by the one before it and the local member
            guide(id, groupId);
            moveInto(id - 1, groupId, 2);
            if (i % 20 == 5)
                moveInto(100, groupId, 3);
            ++groupId;
            break;
        case 7: // the tour's guide leaves and the tour dissolves; the joiners go back to the room
            remove(id - 2);
            break;
        case 8: // the local member in a one-on-one, ended by the partner leaving
            pair(id, 100, groupId++);
            break;
        case 9:
            remove(id - 1);
            remove(id - 9);
            break;
        }
        ASSERT_EQ(lastError(), "") << "member " << i;
    }
    EXPECT_EQ(place->myself()->parent(), place->list0()) << "every group the local member was in is gone";
    EXPECT_GT(rooms.liveWindows(), atStart + 100);
    const size_t inRoom = elementsInTree();
    EXPECT_GT(inRoom, 100u);

    feed(WireWriter(17).u32(100).u8(0).u32(66).take()); // the server ends the session
    EXPECT_FALSE(place->signedOn());
    EXPECT_EQ(elementsInTree(), 4u) << "the place, its two containers and the local member";
    EXPECT_EQ(rooms.liveWindows(), atStart) << "only the windows the place had before anyone came";
    EXPECT_EQ(rooms.group.liveWindows.size(), 0u) << "no group window without its group";
}

} // namespace
