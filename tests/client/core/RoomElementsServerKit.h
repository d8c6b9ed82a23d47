#pragma once
// The room view's member and group objects under the real application and client place, against
// the loopback test server: the place's factories make them, the server's operations reach them,
// and every window and neighbour they call records on one ordered log.

#include "client/core/CPlace.h"
#include "client/core/MemberRoles.h"
#include "client/room/RoomElements.h"
#include "client/room/RoomGroupCalls.h"
#include "testing/server/place/ModelNode.h"
#include "testing/server/place/PlaceOpcode.h"
#include "testing/server/place/TypeWord.h"
#include "tests/client/core/CoreServerKit.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RecordingGroupNeighbours.h"
#include "tests/lib/zx/place/PlaceServerKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace roomservertest {

using coretest::CoreServerTest;
using coretest::HexU32;
using zxtest::WireWriter;

// The settings, game host and the rest stay recorded; the picture fetch and the kind of place are
// the real place's.
class FetchingMemberPlace : public membertest::FakeMemberPlace
{
public:
    explicit FetchingMemberPlace(membertest::EffectLog& log) : FakeMemberPlace(log), m_log(log) {}
    bool IsAuditoriumPlace() override { return place && ::IsAuditoriumPlace(place); }
    int PictureFetchFlag() override { return place ? place->PictureFetchFlag() : 1; }
    void SetPictureFetchFlag(int flag) override
    {
        m_log.note("fetchFlag " + std::to_string(flag));
        if (place)
            place->SetPictureFetchFlag(flag);
    }
    void RequestNextPicture() override
    {
        m_log.note("nextPicture");
        if (place)
            place->RequestNextPicture();
    }

    CPlace* place = nullptr;

private:
    membertest::EffectLog& m_log;
};

class RoomElementsServerTest : public CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        // The element side wraps the kit's recording view, and the local member is made by it
        // before the connection comes up, as the application's start-up makes it.
        elements = std::make_unique<RoomElements>(
            fakes, MemberNeighbours{MemberWindowsInUse(), room.chat, room.notices, fetching, groupCalls},
            GroupNeighboursInUse());
        UseRoomView(*elements);
        app->SetPlace(
            new CPlace(elements->CreateMember(), elements->CreateGroup(GroupKind::Room), new ZxGroup()));
        fetching.myPlace = [this]() -> ZxElement* { return Place().myself()->parent(); };
        fetching.place = &Place();

        zxtest::ServerConfig config;
        config.namedValues = {zxtest::NamedValue::Text(1007, "loopbackuser")};
        StartServer(config);
        app->SetStoredNickname("Rolf");
        fakes.defaultPosition = ZxLocator::ofPair(100, 100);
        fakes.quiet.push_back("TakeReturnToDefaultMark");
    }

    void TearDown() override
    {
        fetching.place = nullptr;
        CoreServerTest::TearDown();
        EXPECT_EQ(room.windows.live(), 0u) << "member windows left alive";
        EXPECT_TRUE(groups.liveWindows.empty()) << "group windows left alive";
    }

    // ---- the windows the member and group objects make: the recording fakes, unless a test
    // brings the avatar windows of the room view ----
    virtual IMemberWindows& MemberWindowsInUse() { return room.windows; }
    virtual GroupNeighbours GroupNeighboursInUse() { return groups.neighbours(); }

    auto Model() { return places->model(); }

    // Signs on and enters the place; the effects of signing on are dropped.
    void Enter(const std::string& url = "room.htm")
    {
        ASSERT_TRUE(ConnectAndSignOn());
        pump->settle();
        room.log.take();
        Place().navigate(url, "");
        ASSERT_TRUE(Until([&] { return Place().entered(); }));
        pump->settle();
        RunPosted();
    }

    // The effects since the last take, once the server has nothing more to say.
    std::string Effects()
    {
        pump->settle();
        RunPosted();
        return room.log.take();
    }

    // The place operations the client sent for that element and opcode, as hex from the
    // element id on.
    std::vector<std::string> SentOperations(uint32_t element, uint16_t opcode)
    {
        return CoreServerTest::SentOperations(Model()->connectionOf("Rolf"), element, opcode);
    }

    // The room, then what the client holds of list1, as the model describes the client's view.
    std::string ClientView()
    {
        std::string out = placetest::describe(Place().list0()) + " | ";
        const char* gap = "";
        for (TmblListIter it = Place().list1()->children().first(); !it.atEnd(); it.next()) {
            out += gap + placetest::describe(static_cast<const ZxElement*>(it.item()));
            gap = " ";
        }
        return out;
    }

    membertest::FakeMemberNeighbours room;
    FetchingMemberPlace fetching{room.log};
    grouptest::RecordingGroupNeighbours groups{room.log};
    RoomGroupCalls groupCalls;
    std::unique_ptr<RoomElements> elements;
};

} // namespace roomservertest
