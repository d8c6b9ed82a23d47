// Place operations applied to a populated place whose members and groups are the room view's own
// objects, with recording neighbours: besides the tree's rules, no group window is left after its
// group, no window at all after the place, and none of the neighbours' checks fails.

#include "fuzz/PlaceOpsRun.h"
#include "tests/client/room/RoomSceneKit.h"

#include <gtest/gtest.h>

namespace {

size_t groupsIn(const ZxElement* e)
{
    const ZxGroup* g = e->asGroup();
    if (!g)
        return 0;
    size_t n = 1;
    if (e->isContainer()) {
        for (TmblListIter it = g->children().first(); !it.atEnd(); it.next())
            n += groupsIn(static_cast<const ZxElement*>(it.item()));
    }
    return n;
}

// The fakes report through the test framework; outside a test its failures gather here.
bool neighboursComplained()
{
    return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    placetest::Log log;
    roomtest::RoomNeighbours rooms;
    auto* place = new roomtest::RoomPlace(&log, rooms);
    CRoomGroup* mine = CreateRoomGroup(0x201, rooms.groupRefs);
    mine->setType(0x201);
    placeops::run(place, mine, data, size, [&] {
        if (rooms.group.liveWindows.size() > groupsIn(place) || neighboursComplained())
            __builtin_trap();
        // The logs only grow; what they say is for the scenario tests.
        log.lines.clear();
        rooms.member.log.lines.clear();
    });
    if (rooms.liveWindows() != 0 || neighboursComplained())
        __builtin_trap();
    return 0;
}
