// Dropping the own avatar in a room scene with the real avatar windows: where it may be dropped,
// with which cursor kind, and the request each drop sends, as the bytes of the place operation.

#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/members/CMyself.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "tests/client/room/avatars/AvatarActionSceneKit.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using placetest::WireWriter;
using roomtest::AvatarActionScene;

constexpr uint32_t kAnn = 11, kIgnored = 12, kGuide = 13, kGuest = 14, kPairA = 15, kPairB = 16;
constexpr uint32_t kOwnerN = 17, kHidden = 18, kOwnerY = 19, kOwnerX = 20;
constexpr uint32_t kTour = 5000, kPair = 5001, kTableN = 5002, kTableY = 5003, kTableX = 5004;
constexpr const char* kGame = "{5A0F1B2C-0000-4000-8000-00000000C0DE}";
// Four seat slots 18 x 30 on the window from (6, 6), 24 pixels apart (three quarters of the
// board; boards are drawn at most 150 wide, 112 at three quarters).
constexpr const char* kSlots = "8,8,24,40,North;40,8,24,40;72,8,24,40;104,8,24,40";

class OwnAvatarDropTest : public AvatarActionScene
{
public:
    // The room of the drops: Ann and an ignored member standing; a tour with a guest; a
    // one-on-one; three game tables of four seats (seat slots, 200 x 100 boards drawn 112 x 75):
    // one joined only on a free seat ("8" N, its seat 3 taken by a hidden player), one joined
    // anywhere ("8" Y), and one whose attributes the rows change.
    void BuildRoom()
    {
        EnterRoom();
        addMemberAt(kAnn, 1000, 1000);
        addMemberAt(kIgnored, 1000, 3000);
        avatars.ignored.insert("m12");
        addMemberAt(kGuide, 3000, 1000);
        guide(kGuide, kTour);
        placeAt(kTour, 3000, 1000);
        addMember(kGuest);
        moveInto(kGuest, kTour, 2);
        addMemberAt(kPairA, 1000, 8000);
        addMemberAt(kPairB, 3000, 8000);
        pair(kPairA, kPairB, kPair);
        const struct
        {
            uint32_t owner, table;
            uint16_t y;
            const char* anySeat;
        } tables[] = {
            {kOwnerN, kTableN, 1000, "N"}, {kOwnerY, kTableY, 4000, "Y"}, {kOwnerX, kTableX, 7000, "N"}};
        for (const auto& t : tables) {
            addMemberAt(t.owner, 6000, t.y);
            gameTable(t.owner, t.table, 4, 6000, t.y);
            setAttribute(t.table, 1, kGame);
            setAttribute(t.table, 5, "200");
            setAttribute(t.table, 6, "100");
            setAttribute(t.table, 7, "N");
            setAttribute(t.table, 8, t.anySeat);
            setAttribute(t.table, 3, kSlots);
        }
        addMember(kHidden);
        moveInto(kHidden, kTableN, 3);
        actions.games.insert(kGame);
        settle();
        windowOf(kHidden)->ShowWindow(win::SW_HIDE);
    }

    CMyselfWnd* own() { return static_cast<CMyselfWnd*>(windowOf(kMe)); }
    win::POINT view(int x, int y) { return {kViewLeft + x, kViewTop + y}; }

    struct Row
    {
        const char* what;
        std::function<win::POINT(OwnAvatarDropTest&)> at;
        bool accepted;
        int kind;
        // The operations sent by the drop, from the element id on; "" for none.
        std::string request;
        std::function<void(OwnAvatarDropTest&)> setUp = nullptr;
        std::function<void(OwnAvatarDropTest&)> tearDown = nullptr;
        // The drop is taken though nothing needs asking.
        bool takenQuietly = false;
    };
    // Asks the drop point, then drops where it was accepted (and where it was not, which must
    // send nothing).
    void Check(const Row& row)
    {
        SCOPED_TRACE(row.what);
        if (row.setUp)
            row.setUp(*this);
        sent.clear();
        const win::POINT at = row.at(*this);
        int kind = -1;
        EXPECT_EQ(own()->IsDropPoint(at.x, at.y, kind), row.accepted);
        if (row.accepted) {
            EXPECT_EQ(kind, row.kind);
        }
        const bool performed = row.accepted && own()->PerformDrop(at.x, at.y);
        EXPECT_EQ(performed, !row.request.empty() || row.takenQuietly);
        EXPECT_EQ(sentOperations(), row.request);
        if (row.tearDown)
            row.tearDown(*this);
        settle();
    }
};

// A move of the local member (100) into the room container at a point locator.
std::string MoveMe(uint16_t x, uint16_t y)
{
    return placetest::hexText(WireWriter().u32(100).u16(6).u32(2).u8(2).u16(x).u16(y).u16(1).u8(0).take());
}
// A move of the local member into a group at a seat (0: any).
std::string JoinSeat(uint32_t group, uint16_t seat)
{
    return placetest::hexText(WireWriter().u32(100).u16(6).u32(group).u8(1).u16(seat).u16(1).u8(0).take());
}

TEST_F(OwnAvatarDropTest, DropsInTheRoom)
{
    BuildRoom();
    // The one-on-one asked of Ann: group info written with its values (name "m11, me", no
    // picture, no attributes, two seats, dissolving when empty, with one left or without its
    // owner), type 514, Ann's parent (the room container), tag 1, with Ann as partner.
    const std::string pairWithAnn = placetest::hexText(WireWriter()
                                                           .u32(100)
                                                           .u16(10)
                                                           .u8(1)
                                                           .str("m11, me")
                                                           .u8(0)
                                                           .u8(0)
                                                           .u16(0)
                                                           .u16(2)
                                                           .u16(0x0007)
                                                           .u16(0x0202)
                                                           .u32(kRoom)
                                                           .u16(1)
                                                           .u8(1)
                                                           .u32(kAnn)
                                                           .take());
    const win::POINT pairCorner = screenPoint(kPair, 0, 0);
    auto unset = [](uint16_t key) {
        return [key](OwnAvatarDropTest& t) { t.removeAttribute(kTableX, key); };
    };
    auto reset = [](OwnAvatarDropTest& t) {
        t.setAttribute(kTableX, 1, kGame);
        t.setAttribute(kTableX, 7, "N");
        t.setAttribute(kTableX, 8, "N");
    };
    const Row rows[] = {
        {"the own window", [](auto& t) { return t.screenPoint(kMe, 10, 10); }, true, 0, ""},
        // The last pixel of the place's part: 599 x 10000 / 600 and 399 x 10000 / 400.
        {"the free view", [](auto& t) { return t.view(599, 399); }, true, 0, MoveMe(9983, 9975)},
        {"the free view's corner", [](auto& t) { return t.view(0, 0); }, true, 0, MoveMe(0, 0)},
        {"the view window left of the place", [](auto& t) { return t.view(-10, 100); }, false, 0, ""},
        {"outside the view window",
         [](auto&) {
             return win::POINT{690, 500};
         },
         false, 0, ""},
        {"a member", [](auto& t) { return t.screenPoint(kAnn, 10, 10); }, true, 1, pairWithAnn},
        {"an ignored member", [](auto& t) { return t.screenPoint(kIgnored, 10, 10); }, false, 0, ""},
        {"a member inside a tour", [](auto& t) { return t.screenPoint(kGuest, 5, 5); }, false, 0, ""},
        {"a tour", [](auto& t) { return t.screenPoint(kTour, 100, 40); }, true, 2, JoinSeat(kTour, 0)},
        // The one-on-one's border: its members fill its inside. The drop moves there.
        {"a one-on-one", [](auto& t) { return t.screenPoint(kPair, 0, 0); }, true, 0,
         MoveMe(static_cast<uint16_t>((pairCorner.x - kViewLeft) * 10000 / 600),
                static_cast<uint16_t>((pairCorner.y - kViewTop) * 10000 / 400))},
        {"a free seat slot", [](auto& t) { return t.screenPoint(kTableN, 1 + 39, 1 + 20); }, true, 3,
         JoinSeat(kTableN, 2)},
        {"a taken seat slot", [](auto& t) { return t.screenPoint(kTableN, 1 + 63, 1 + 20); }, false, 0, ""},
        {"off the seat slots", [](auto& t) { return t.screenPoint(kTableN, 1 + 60, 1 + 60); }, false, 0, ""},
        {"a player at a table", [](auto& t) { return t.screenPoint(kTableN, 1 + 15, 1 + 20); }, false, 0, ""},
        {"a table joined anywhere", [](auto& t) { return t.screenPoint(kTableY, 1 + 60, 1 + 60); }, true, 3,
         JoinSeat(kTableY, 0)},
        {"a table joined anywhere, on a slot", [](auto& t) { return t.screenPoint(kTableY, 1 + 39, 1 + 20); },
         true, 3, JoinSeat(kTableY, 0)},
        {"a table without attribute 1", [](auto& t) { return t.screenPoint(kTableX, 1 + 39, 1 + 20); }, false,
         0, "", unset(1), reset},
        {"a table without attribute 7", [](auto& t) { return t.screenPoint(kTableX, 1 + 39, 1 + 20); }, false,
         0, "", unset(7), reset},
        {"a table without attribute 8", [](auto& t) { return t.screenPoint(kTableX, 1 + 39, 1 + 20); }, false,
         0, "", unset(8), reset},
        {"an unregistered game", [](auto& t) { return t.screenPoint(kTableX, 1 + 39, 1 + 20); }, false, 0, "",
         [](auto& t) { t.setAttribute(kTableX, 1, "{5A0F1B2C-0000-4000-8000-0000000000FF}"); }, reset},
        {"a registered game", [](auto& t) { return t.screenPoint(kTableX, 1 + 39, 1 + 20); }, true, 3,
         JoinSeat(kTableX, 2)},
        {"a view without width or height", [](auto& t) { return t.view(100, 100); }, false, 0, "",
         [](auto& t) {
             t.avatars.size = {0, 0};
         },
         [](auto& t) {
             t.avatars.size = {600, 400};
         }},
    };
    for (const Row& row : rows)
        Check(row);
}

// At a game table of its own the local member changes seats only where attribute 7 allows it and
// only onto a free seat slot; another table is refused while it sits at one.
TEST_F(OwnAvatarDropTest, DropsWhileSeatedAtATable)
{
    BuildRoom();
    moveInto(kMe, kTableN, 2);
    settle();
    ASSERT_EQ(own()->GetParent(), windowOf(kTableN));
    const Row rows[] = {
        {"the own table, seat changes barred", [](auto& t) { return t.screenPoint(kTableN, 1 + 87, 1 + 20); },
         false, 0, ""},
        {"the own table, on a free seat", [](auto& t) { return t.screenPoint(kTableN, 1 + 87, 1 + 20); },
         true, 3, JoinSeat(kTableN, 4), [](auto& t) { t.setAttribute(kTableN, 7, "Y"); }},
        {"the own table, on a taken seat", [](auto& t) { return t.screenPoint(kTableN, 1 + 63, 1 + 20); },
         false, 0, ""},
        {"the own table, off the seats", [](auto& t) { return t.screenPoint(kTableN, 1 + 60, 1 + 60); },
         false, 0, ""},
        {"another table", [](auto& t) { return t.screenPoint(kTableY, 1 + 60, 1 + 60); }, false, 0, ""},
        {"a tour", [](auto& t) { return t.screenPoint(kTour, 100, 40); }, true, 2, JoinSeat(kTour, 0)},
    };
    for (const Row& row : rows)
        Check(row);
}

// Leading a tour the local member drops nowhere onto another avatar, and its drop moves the
// whole tour; dragging it (or the tour's window) on the screen does the same, while another
// member's window does not drag at all.
TEST_F(OwnAvatarDropTest, ATourLeaderMovesTheWholeTour)
{
    BuildRoom();
    // The local member guides a tour: its request, then the server's answer.
    ASSERT_EQ(static_cast<CMyself*>(place->myself())->GuideTour(11, "mine", std::unique_ptr<CPictureAttr>()),
              0u);
    feed(op(kMe, 10, [] {
        WireWriter w;
        placetest::infoBytes(w, "mine").u16(11).u16(5).u16(0x201).u32(6000).u16(0).u8(0).u8(2).u16(5000).u16(
            5000);
        return w.take();
    }()));
    settle();
    occupants.leadsTour = true;
    ASSERT_EQ(own()->GetParent(), windowOf(6000));
    // The tour (6000) into the room container at a point locator.
    auto moveTour = [](uint16_t x, uint16_t y) {
        return placetest::hexText(
            WireWriter().u32(6000).u16(6).u32(2).u8(2).u16(x).u16(y).u16(1).u8(0).take());
    };
    const Row rows[] = {
        {"a member", [](auto& t) { return t.screenPoint(kAnn, 10, 10); }, false, 0, ""},
        {"another tour", [](auto& t) { return t.screenPoint(kTour, 100, 40); }, false, 0, ""},
        {"a table", [](auto& t) { return t.screenPoint(kTableY, 1 + 60, 1 + 60); }, false, 0, ""},
        {"the free view", [](auto& t) { return t.view(120, 200); }, true, 0, moveTour(2000, 5000)},
    };
    for (const Row& row : rows)
        Check(row);

    // Dragged on the screen: from the own window, and from the tour's free part.
    const win::POINT from = screenPoint(kMe, 10, 10);
    Drag(from, view(60, 360));
    EXPECT_EQ(sentOperations(), moveTour(1000, 9000));
    settle();
    Drag(screenPoint(6000, 100, 40), view(540, 40));
    EXPECT_EQ(sentOperations(), moveTour(9000, 1000));
    settle();
    Drag(screenPoint(kAnn, 10, 10), view(300, 350));
    EXPECT_EQ(sentOperations(), "") << "another member's window never drags";
    EXPECT_FALSE(windowOf(kAnn)->tracker->IsDragging());
}

// A game table's owner moves the whole table, by dropping the own avatar or by dragging the
// table's window.
TEST_F(OwnAvatarDropTest, AGameOwnerMovesTheWholeTable)
{
    BuildRoom();
    // The local member starts a game of four seats: its request, then the server's answer.
    rooms.member.place.fillGame = [](ZxGroupInfo& info) {
        info.setName("game");
        info.setSeatCount(4);
    };
    ASSERT_EQ(static_cast<CMyself*>(place->myself())->StartGame(), 0u);
    feed(op(kMe, 10, [] {
        WireWriter w;
        placetest::infoBytes(w, "game").u16(4).u16(5).u16(0x206).u32(6001).u16(0).u8(0).u8(2).u16(5000).u16(
            5000);
        return w.take();
    }()));
    settle();
    ASSERT_EQ(own()->GetParent(), windowOf(6001));
    auto moveTable = [](uint16_t x, uint16_t y) {
        return placetest::hexText(
            WireWriter().u32(6001).u16(6).u32(2).u8(2).u16(x).u16(y).u16(1).u8(0).take());
    };
    const Row rows[] = {
        {"a member", [](auto& t) { return t.screenPoint(kAnn, 10, 10); }, false, 0, ""},
        {"another table", [](auto& t) { return t.screenPoint(kTableY, 1 + 60, 1 + 60); }, false, 0, ""},
        {"the free view", [](auto& t) { return t.view(120, 200); }, true, 0, moveTable(2000, 5000)},
    };
    for (const Row& row : rows)
        Check(row);
    // The table's window, taken at a free spot beside the owner's seat.
    Drag(screenPoint(6001, 60, 30), view(60, 360));
    EXPECT_EQ(sentOperations(), moveTable(1000, 9000));
}

// Dragged on the screen, the own avatar moves to the drop point, or joins the table it lands on.
TEST_F(OwnAvatarDropTest, DraggingTheOwnAvatar)
{
    BuildRoom();
    Drag(screenPoint(kMe, 10, 10), view(120, 250));
    EXPECT_EQ(sentOperations(), MoveMe(2000, 6250)) << "the window's corner goes where the pointer lets go";
    settle();
    Drag(screenPoint(kMe, 10, 10), screenPoint(kTableY, 1 + 60, 1 + 60));
    EXPECT_EQ(sentOperations(), JoinSeat(kTableY, 0));
    settle();
    Drag(screenPoint(kMe, 10, 10), screenPoint(kIgnored, 10, 10));
    EXPECT_EQ(sentOperations(), "");
}

// In an auditorium row the own avatar may be dropped only onto an empty seat of its row, and the
// drop asks for the seat under the pointer.
TEST_F(OwnAvatarDropTest, DropsInAnAuditoriumRow)
{
    EnterRoom();
    place->setType(0x801);
    win::CWnd rowWnd;
    win::CWnd emptySeat;
    ASSERT_TRUE(rowWnd.CreateEx(0, win::test::kPlain, "", win::WS_CHILD | win::WS_VISIBLE, 0, 460, 300, 40,
                                chatWnd.m_hWnd, nullptr));
    ASSERT_TRUE(emptySeat.CreateEx(0, win::test::kPlain, "", win::WS_CHILD | win::WS_VISIBLE, 120, 2, 24, 32,
                                   rowWnd.m_hWnd, nullptr));
    avatars.rowWindow = &rowWnd;
    actions.emptySeat = emptySeat.m_hWnd;
    WireWriter row;
    placetest::groupHead(row.u16(0x207), 7000, "row", 8, 0, 0).u8(0);
    feed(op(kRoom, 4, row.take()));
    moveInto(kMe, 7000, 3);
    settle();
    ASSERT_EQ(own()->GetParent(), &rowWnd);
    avatars.statusStates.clear();
    const std::string seatFive =
        placetest::hexText(WireWriter().u32(100).u16(7).u32(7000).u16(5).u16(1).take());
    const Row rows[] = {
        {"the own window", [](auto& t) { return t.screenPoint(kMe, 10, 10); }, false, 0, ""},
        {"an empty seat",
         [](auto&) {
             return win::POINT{130, 470};
         },
         true, 0, seatFive, [](auto& t) { t.actions.seatUnderPointer = 5; }},
        {"the own seat",
         [](auto&) {
             return win::POINT{130, 470};
         },
         true, 0, "", [](auto& t) { t.actions.seatUnderPointer = 3; }, nullptr, true},
        {"no seat under the pointer",
         [](auto&) {
             return win::POINT{130, 470};
         },
         true, 0, "", [](auto& t) { t.actions.seatUnderPointer = 0; }, nullptr, true},
        {"the row elsewhere",
         [](auto&) {
             return win::POINT{250, 470};
         },
         false, 0, ""},
        {"the view", [](auto& t) { return t.view(300, 100); }, false, 0, ""},
    };
    for (const Row& row : rows)
        Check(row);
    EXPECT_EQ(avatars.statusStates, std::vector<int>{0}) << "only the seat asked waits for an answer";
    avatars.rowWindow = nullptr;
}

} // namespace
