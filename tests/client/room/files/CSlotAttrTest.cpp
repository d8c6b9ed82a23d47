// Seat slots of a game table, parsed from the server's seat list.

#include "client/room/files/CSlotAttr.h"

#include <gtest/gtest.h>

namespace {

struct Numbers
{
    int32_t x, y, width, height;
    bool operator==(const Numbers&) const = default;
};

Numbers NumbersOf(const CSlotAttr& s, bool bigFaces)
{
    return {s.GetX(bigFaces), s.GetY(bigFaces), s.GetWidth(bigFaces), s.GetHeight(bigFaces)};
}

TEST(CSlotAttrTest, ParsedNumbersAndNames)
{
    struct Case
    {
        const char* entry;
        Numbers big;
        Numbers small; // without "BigFaces": times 0.75, cut toward zero
        const char* name;
    };
    const Case cases[] = {
        {"10,20,30,40", {10, 20, 30, 40}, {7, 15, 22, 30}, ""},
        {"10,20,30,40,North;50,20,30,40,South;", {10, 20, 30, 40}, {7, 15, 22, 30}, "North"},
        {"10,20,30,40;x", {10, 20, 30, 40}, {7, 15, 22, 30}, ""},
        {"10,20,30,40,North", {10, 20, 30, 40}, {7, 15, 22, 30}, ""}, // no ";" after the name
        {"1,2,3;Later", {1, 2, 3, 0}, {0, 1, 2, 0}, ""},              // ended before its name
        {"1,2", {1, 2, 0, 0}, {0, 1, 0, 0}, ""},
        {"", {0, 0, 0, 0}, {0, 0, 0, 0}, ""},
        {"a,b,c,d,Name;", {0, 0, 0, 0}, {0, 0, 0, 0}, "Name"},
        {"-10, 20,30,-41,Odd;", {-10, 20, 30, -41}, {-7, 15, 22, -30}, "Odd"},
        {"99999999999,5,6,7,Big;", {0, 5, 6, 7}, {0, 3, 4, 5}, "Big"},
        {"2147483647,-2147483648,1,1", {2147483647, -2147483647 - 1, 1, 1}, {1610612735, -1610612736, 0, 0}, ""},
        {"1 ,2,3,4", {1, 0, 0, 0}, {0, 0, 0, 0}, ""}, // a blank before a comma stops the numbers
    };
    for (const Case& c : cases) {
        const CSlotAttr slot(c.entry);
        EXPECT_EQ(NumbersOf(slot, true), c.big) << c.entry;
        EXPECT_EQ(NumbersOf(slot, false), c.small) << c.entry;
        EXPECT_EQ(slot.GetName(), c.name) << c.entry;
    }
    EXPECT_STREQ(CSlotAttr("").GetRuntimeClass()->m_lpszClassName, "CSlotAttr");
}

TEST(CSlotAttrTest, HitTestIsStrictlyInsideInBothModes)
{
    const CSlotAttr slot("10,20,30,40");
    struct Case
    {
        int32_t x, y;
        bool big, small;
    };
    const Case cases[] = {
        {8, 16, false, true},   // inside the scaled slot only
        {7, 16, false, false},  // left of 7.5
        {30, 16, false, false}, // on the scaled right edge, 40 x 0.75
        {29, 44, true, true},   // just inside the scaled bottom-right corner (30, 45)
        {29, 45, true, false},  // on the scaled bottom edge
        {11, 21, true, true},
        {10, 30, false, true},  // on the left edge of the large slot
        {39, 30, true, false},
        {40, 30, false, false}, // on the right edge of the large slot
        {20, 20, false, true},  // on its top edge
        {20, 60, false, false}, // on its bottom edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slot.HitTest(c.x, c.y, true), c.big) << c.x << "," << c.y;
        EXPECT_EQ(slot.HitTest(c.x, c.y, false), c.small) << c.x << "," << c.y;
    }
    // Edges far out do not wrap around.
    const CSlotAttr far("2147483647,2147483647,2147483647,2147483647");
    EXPECT_FALSE(far.HitTest(0, 0, true));
    EXPECT_FALSE(far.HitTest(0, 0, false));
}

TEST(CSlotAttrTest, ASeatListGivesOneSlotPerSeat)
{
    const SeatSlots two = ReadSeatSlots("1,2,3,4,Seat A;5,6,7,8;", 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->GetName(), "Seat A");
    EXPECT_EQ(NumbersOf(*two[1], true), (Numbers{5, 6, 7, 8}));
    EXPECT_EQ(two[1]->GetName(), "");

    // A list shorter than the seats repeats its last entry; never more than 20 seats.
    const SeatSlots three = ReadSeatSlots("1,2,3,4,A;5,6,7,8,B", 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(NumbersOf(*three[2], true), (Numbers{5, 6, 7, 8}));
    EXPECT_EQ(ReadSeatSlots("1,1,1,1;", 25).size(), 20u);
    EXPECT_TRUE(ReadSeatSlots("1,1,1,1;", 0).empty());
}

} // namespace
