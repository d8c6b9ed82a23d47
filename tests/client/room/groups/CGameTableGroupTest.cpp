/*
 * Checks how a game table turns its seat list into slots, how its board picture sizes its window
 * and how it holds a game window lent to it. Most tests let a table arrive as a group record and
 * then compare the recorded calls with one expected text. Taking the log also empties it, so
 * whatever the preparation wrote has to be taken before the step under test. The window sizing
 * test does without the room and builds its tables directly on the recording neighbours.
 */
#include "client/room/groups/CGameTableGroup.h"

#include "client/room/files/CPictureAttr.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "tests/client/room/groups/RoomGroupFixture.h"
#include "tools/roomassets/AssetPicture.h"

#include <gtest/gtest.h>

namespace grouptest {
namespace {

class CGameTableGroupTest : public RoomGroupFixture
{
public:
    void SetUp() override
    {
        // The base fixture comes first and the room is entered next, because addTable puts its
        // groups into the room that is then open.
        RoomGroupFixture::SetUp();
        enterWith("", 0);
        rec.bigFaces = true;
    }
    CGameTableGroup* addTable(uint32_t id, uint16_t limit,
                              std::vector<std::pair<uint16_t, std::string>> attributes)
    {
        // Attributes are pairs of key and text; key 3 carries the seat list. Taking the log drops
        // the lines of the arrival, so a test sees only what it does to the table itself.
        addToRoom(groupRecord(
            {.type = 0x206, .id = id, .name = "table", .limit = limit, .attributes = attributes}));
        log.take();
        return group<CGameTableGroup>(id);
    }
};

// Seat numbers come from the server: 0 and numbers past the slots get the seat-0 answers.
TEST_F(CGameTableGroupTest, SeatsFromTheSeatList)
{
    // Each entry reads left, top, width, height and an optional name, and ";" ends it. Two entries
    // for four seats leave seats 3 and 4 without their own.
    CGameTableGroup* table = addTable(40, 4, {{3, "10,20,30,40,North;50,60,70,80"}});
    ASSERT_TRUE(table->HasSeatSlots());
    struct Case
    {
        uint16_t seat;
        win::POINT position;
        win::SIZE size;
        const char* name;
    };
    // The limit of 4 decides which numbers are seats, not the length of the list: seat 4 has no
    // entry and borrows the last one, while seat 5 gets the seat-0 answers.
    const Case cases[] = {
        {0, {1, 1}, {10, 10}, ""},   {1, {10, 20}, {30, 40}, "North"},
        {2, {50, 60}, {70, 80}, ""}, // a name is taken only up to its ";"
        {4, {50, 60}, {70, 80}, ""}, // fewer entries than seats: the last one again
        {5, {1, 1}, {10, 10}, ""},   {0xFFFF, {1, 1}, {10, 10}, ""},
    };
    for (const auto& c : cases) {
        win::POINT p = table->GetSeatPosition(c.seat);
        win::SIZE s = table->GetSeatSize(c.seat);
        EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(c.position.x, c.position.y)) << c.seat;
        EXPECT_EQ(std::make_pair(s.cx, s.cy), std::make_pair(c.size.cx, c.size.cy)) << c.seat;
        EXPECT_EQ(table->GetSeatName(c.seat), c.name) << c.seat;
    }
    EXPECT_EQ(table->SeatAtPoint(15, 25), 1);
    // Slots 2, 3 and 4 share the rectangle that starts at (50,60) and measures 70 by 80, so the
    // point lies in all three and the lowest number wins.
    EXPECT_EQ(table->SeatAtPoint(55, 65), 2) << "the first slot holding the point";
    // The seat-0 rectangle, 10 by 10 from (1,1), would cover this point, but it is no slot: 0 here
    // means that no seat was hit.
    EXPECT_EQ(table->SeatAtPoint(5, 5), 0);
}

TEST_F(CGameTableGroupTest, AtMostTwentySeatsAndNoneWithoutTheList)
{
    // Both the list and the member limit allow 25 seats, so only the table's own bound of twenty
    // can make seat 21 nameless.
    std::string list;
    for (int i = 1; i <= 25; ++i)
        list += std::to_string(i) + ",0,5,5,s" + std::to_string(i) + ";";
    CGameTableGroup* big = addTable(40, 25, {{3, list}});
    EXPECT_EQ(big->GetSeatName(20), "s20");
    EXPECT_EQ(big->GetSeatName(21), "");

    CGameTableGroup* bare = addTable(41, 4, {});
    EXPECT_FALSE(bare->HasSeatSlots());
    EXPECT_EQ(bare->SeatAtPoint(1, 1), 0);
    EXPECT_EQ(bare->GetSeatName(1), "");
}

// The board picture sizes a table with seat slots: decoded when its window is made, three
// quarters of it without large avatars, 2 more each way.
TEST(CGameTableGroupWindow, TheBoardPictureSizesATableWithSeats)
{
    // The log and the recorder are declared outside the loop because they must outlive each table,
    // which still reports to them while it is destroyed.
    placetest::Log log;
    RecordingGroupNeighbours rec(log);
    const std::vector<uint8_t> board =
        roomassets::BmpFile(roomassets::AssetPicture(40, 30, roomassets::SamplePalette({0, 255, 0})));
    struct Case
    {
        bool seats;
        bool bigFaces;
        const char* expected;
    };
    // The board is 40x30. Three quarters of it is 30x22 with the half pixel dropped, and 2 more
    // each way gives 32x24; at full size it gives 42x32. Without seats the picture does not count
    // and the default 146x64 stays.
    constexpr Case cases[] = {
        {true, false, "win create #0 game 32x24 5"},
        {true, true, "win create #0 game 42x32 5"},
        {false, false, "win create #0 game 146x64 5"},
    };
    for (const auto& c : cases) {
        rec.bigFaces = c.bigFaces;
        {
            // The inner block destroys the table before the log is emptied and before the check
            // for windows left alive.
            CGameTableGroup table(rec.neighbours());
            table.setSeatCount(2);
            table.info()->setPicture(new CPictureAttr(static_cast<uint32_t>(board.size()), board.data()));
            if (c.seats) {
                ZxAttribute seats;
                seats.key = 3;
                seats.text = "10,10,50,50,A;100,10,50,50,B;";
                table.info()->storeAttribute(seats);
            }
            // The seat count, picture and seat list have to be in place by now, since the size is
            // worked out while the window is made.
            ASSERT_EQ(table.CreateWindow(), 1);
            EXPECT_EQ(table.HasSeatSlots(), c.seats);
            // The picture is decoded in the case without seats too, although it does not affect
            // the size there.
            const auto* picture = static_cast<const CPictureAttr*>(table.info()->pictureData());
            EXPECT_NE(picture->GetPicture(), nullptr);
            EXPECT_EQ(picture->length(), 0u) << "the bytes go once decoded";
            EXPECT_EQ(log.take(), std::string(c.expected) + " | win show #0 1") << c.seats << c.bigFaces;
        }
        // Drops what the table's destruction wrote, which would otherwise turn up in the next
        // case's expected text.
        log.take();
    }
    EXPECT_TRUE(rec.liveWindows.empty());
}

TEST_F(CGameTableGroupTest, TheGameWindowIsAdoptedShownAndGivenBack)
{
    CGameTableGroup* table = addTable(40, 4, {});
    // The handles are plain numbers made to look like windows; the recorder only has to print
    // them, as w7 for 7.
    auto window = [](uintptr_t n) { return reinterpret_cast<win::HWND>(n); };
    // Page type 5 is the game page, so the adopted window is shown at once.
    rec.selectedPageType = 5;
    table->AdoptGameWindow(window(7));
    EXPECT_EQ(log.take(), "frame adopt w7 1 | frame show w7 1");
    EXPECT_TRUE(table->IsGameWindowShown());

    // A second window replaces the first; off the game page it waits to be shown.
    rec.selectedPageType = 3;
    table->AdoptGameWindow(window(8));
    // The old window is removed and its adoption undone before the new one is adopted, so the
    // frame never holds two. No show line follows, because page 3 is selected.
    EXPECT_EQ(log.take(), "app removeWindow w7 | frame adopt w7 0 | frame adopt w8 1");
    table->ShowGameWindow(0);
    EXPECT_EQ(log.take(), "frame show w8 0");
    EXPECT_FALSE(table->IsGameWindowShown());

    // The table going gives the window back after its own.
    feed(op(40, 5, WireWriter().str("").take()));
    // The table's own window is destroyed first; only then is w8 removed and its adoption ended,
    // without the table being asked to give it up.
    EXPECT_EQ(log.take(),
              "people remove table | auto leave table | win show table 0 | chat closePage table | "
              "win detachMenus table | win reparentOwn table | win destroy table | app removeWindow w8 | "
              "frame adopt w8 0");

    // Other groups hold no game window.
    addToRoom(groupRecord({.id = 30, .name = "tour"}));
    log.take();
    group(30)->AdoptGameWindow(window(9));
    group(30)->ShowGameWindow(1);
    // A tour accepts both calls and does nothing, so callers need not check the kind of group
    // first.
    EXPECT_EQ(log.take(), "");
}

} // namespace
} // namespace grouptest
