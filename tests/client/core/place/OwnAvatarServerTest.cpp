// The own avatar in a room of the loopback test server, with the room view's avatar windows
// under the real application and client place: each drop's request, and the faces and flips, as
// the server read them; the client's tree equal to the server's after the server answered.

#include "client/room/avatars/AvatarElementWindows.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/members/CMyself.h"
#include "lib/zx/ZxRequestResults.h"
#include "testing/support/TempFolder.h"
#include "tests/client/core/place/RoomElementsServerKit.h"
#include "tests/client/room/TinyGif.h"
#include "tests/client/room/avatars/AvatarStage.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using coretest::HexU32;
using roomservertest::RoomElementsServerTest;
using zxserver::ModelLocator;
using zxserver::NamedValue;

const char* const kGameClass = "{5A0F1B2C-0000-4000-8000-00000000C0DE}";

class OwnAvatarServerTest : public RoomElementsServerTest
{
protected:
    static constexpr int kViewLeft = roomtest::AvatarStage::kViewLeft;
    static constexpr int kViewTop = roomtest::AvatarStage::kViewTop;

    void SetUp() override
    {
        stage.Build();
        actions.games.insert(kGameClass);
        RoomElementsServerTest::SetUp();
    }
    void TearDown() override
    {
        RoomElementsServerTest::TearDown();
        stage.Tear();
    }
    IMemberWindows& MemberWindowsInUse() override { return windows; }
    GroupNeighbours GroupNeighboursInUse() override
    {
        return {windows, groups, groups, groups, groups, groups};
    }

    CMemberWnd* WindowOf(uint32_t id) { return CMemberWnd::WindowOf(Place().findById(id)); }
    CMyselfWnd& Own() { return *static_cast<CMyselfWnd*>(CMemberWnd::WindowOf(Place().myself())); }
    win::POINT View(int x, int y) { return {kViewLeft + x, kViewTop + y}; }
    win::POINT On(uint32_t id, int dx, int dy)
    {
        win::CRect r;
        WindowOf(id)->GetWindowRect(&r);
        return {r.left + dx, r.top + dy};
    }
    // Asks the own window to be dropped at the point, drops it and waits until the server's
    // answer has come: the point's kind, or -1 when it was refused.
    int Drop(win::POINT at, const std::function<bool()>& answered)
    {
        int kind = -1;
        if (!Own().IsDropPoint(at.x, at.y, kind) || !Own().PerformDrop(at.x, at.y))
            return -1;
        EXPECT_TRUE(Until(answered));
        Effects();
        return kind;
    }
    ZxGroup* Parent() { return Place().myself()->parent(); }

    roomtest::AvatarStage stage;
    roomtest::FakeAvatarActionSite& actions = stage.actions;
    AvatarElementWindows windows{stage.WindowSites()};
};

// Moving, joining a tour, joining a table anywhere, a one-on-one, and the leader's drop of its
// own tour, one after another as the server answers each.
TEST_F(OwnAvatarServerTest, DropsReachTheServer)
{
    Model()->definePlace("room.htm", 20);
    const uint32_t ann = Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(1000, 1000));
    const uint32_t bob = Model()->addMember("room.htm", 0, "bob", ModelLocator::pair(3000, 1000));
    const uint32_t tour =
        Model()->addGroup("room.htm", 0, 0x201, "tour", 11, 0, ModelLocator::pair(3000, 1000));
    Model()->setOwner("room.htm", tour, bob);
    const uint32_t cid = Model()->addMember("room.htm", 0, "cid", ModelLocator::pair(6000, 4000));
    const uint32_t table =
        Model()->addGroup("room.htm", 0, 0x206, "table", 4, 5, ModelLocator::pair(6000, 4000));
    Model()->setOwner("room.htm", table, cid);
    for (const NamedValue& attribute :
         {NamedValue::Text(1, kGameClass), NamedValue::Text(7, "N"), NamedValue::Text(8, "Y")})
        ASSERT_TRUE(Model()->setAttribute("room.htm", table, attribute));
    Enter();
    Own().ShowInRoom(true);
    const uint32_t me = Place().myself()->id();
    ZxGroup* room = Place().list0();

    // The free view: a move to the point's locator.
    EXPECT_EQ(Drop(View(300, 300), [&] { return Place().myself()->locator().secondCoordinate() == 7500; }),
              0);
    // The tour: joined at no particular seat; then back to the view.
    EXPECT_EQ(Drop(On(tour, 100, 40), [&] { return Parent() && Parent()->id() == tour; }), 2);
    EXPECT_EQ(Drop(View(300, 300), [&] { return Parent() == room; }), 0);
    // The table that takes players anywhere: seat 0; then back to the view.
    EXPECT_EQ(Drop(On(table, 40, 30), [&] { return Parent() && Parent()->id() == table; }), 3);
    EXPECT_EQ(Drop(View(300, 300), [&] { return Parent() == room; }), 0);
    // Ann: a one-on-one of type 514.
    EXPECT_EQ(Drop(On(ann, 10, 10), [&] { return Parent() != room; }), 1);
    const uint32_t pair = Parent()->id();
    EXPECT_EQ(Drop(View(300, 300), [&] { return Parent() == room; }), 0);

    // A tour of the local member's own: its leader's drop moves the whole tour.
    ASSERT_EQ(elements->Myself()->GuideTour(11, "mine", ""), kZxSent);
    ASSERT_TRUE(Until([&] { return Parent() != room; }));
    Effects();
    const uint32_t mine = Parent()->id();
    EXPECT_EQ(
        Drop(View(120, 100), [&] { return Place().findById(mine)->locator().firstCoordinate() == 2000; }), 0);
    EXPECT_EQ(ClientView(), Model()->view("Rolf"));

    // Operation 6 as the server read it: the container, the locator (kind 2 with x and y, or
    // kind 1 with a seat), tag 1, no record.
    const std::string back = HexU32(me) + " 00 06 " + HexU32(room->id()) + " 02 13 88 1d 4c 00 01 00";
    EXPECT_EQ(SentOperations(me, 6), (std::vector<std::string>{
                                         back,
                                         HexU32(me) + " 00 06 " + HexU32(tour) + " 01 00 00 00 01 00",
                                         back,
                                         HexU32(me) + " 00 06 " + HexU32(table) + " 01 00 00 00 01 00",
                                         back,
                                         back,
                                     }));
    // Operation 10 toward Ann: the group info with values (name "ann, Rolf", no picture, no
    // attributes, two seats, dissolving when empty, with one left or without its owner), type
    // 514, Ann's container, tag 1, Ann as partner.
    const std::vector<std::string> groups = SentOperations(me, 10);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], HexU32(me) +
                             " 00 0a 01 00 09 61 6e 6e 2c 20 52 6f 6c 66 00 00 00 00 00 02 00 07 02 02 " +
                             HexU32(room->id()) + " 00 01 01 " + HexU32(ann));
    EXPECT_NE(pair, 0u);
    // The tour moved by its leader: operation 6 of the tour to (2000, 2500).
    EXPECT_EQ(
        SentOperations(mine, 6),
        std::vector<std::string>{HexU32(mine) + " 00 06 " + HexU32(room->id()) + " 02 07 d0 09 c4 00 01 00"});
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

// A face with a picture file, then a flip: attribute 31, the picture, the flips removed, then
// attribute 30, as the server read them, and the server's tree holding them as the client does.
TEST_F(OwnAvatarServerTest, FacesAndFlipsReachTheServer)
{
    Model()->definePlace("room.htm", 20);
    Enter();
    Own().ShowInRoom(true);
    win::test::TempFolder folder("zxfaces");
    const std::string happy = folder.path() + "/happy.gif";
    std::ofstream(happy, std::ios::binary) << roomtest::kTinyGif;
    actions.faceFiles = {"", happy, "", ""};
    Own().SetFace(2);
    Own().SetFlip(0);
    const uint32_t me = Place().myself()->id();
    // The server reads on its own thread: wait for the last request and for its answers.
    ASSERT_TRUE(Until([&] { return SentOperations(me, 20).size() == 1; }));
    ASSERT_TRUE(Until([&] { return ClientView() == Model()->view("Rolf"); }));
    Effects();
    const std::string head = HexU32(me);
    // Operation 19: a text attribute (kind 0), its key and its text.
    EXPECT_EQ(SentOperations(me, 19), (std::vector<std::string>{head + " 00 13 00 00 1f 00 03 34 38 33",
                                                                head + " 00 13 00 00 1e 00 02 59 4e"}));
    // Operation 22: picture version 1 with data, the file's bytes as a block.
    EXPECT_EQ(
        SentOperations(me, 22),
        std::vector<std::string>{head + " 00 16 01 01 " +
                                 zxserver::hexText(zxserver::WireWriter().blob(roomtest::kTinyGif).take())});
    // Operation 20: attribute 30 removed.
    EXPECT_EQ(SentOperations(me, 20), std::vector<std::string>{head + " 00 14 00 1e"});
    EXPECT_EQ(ClientView(), Model()->view("Rolf"));
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

} // namespace
