// The room's arithmetic: locators and pixels, avatar metrics, members inside tours and game
// tables, and game-table window sizes.

#include "client/room/files/AvatarMetrics.h"
#include "client/room/files/GameTableSize.h"
#include "client/room/files/MemberPositions.h"
#include "client/room/files/RoomCoordinates.h"

#include <gtest/gtest.h>

namespace {

// Pins the room's layout arithmetic with tables of inputs and expected pixels. Positions and sizes
// are turned into one pair type, so a single comparison and a single printer serve all the tables.
// The tests go from the room inwards: locators to pixels and back, picture sizes, then the tour,
// side-by-side and seat layouts. MemberSpotInGroup is then checked to choose among those layouts
// by the group's kind, and the game window's own sizes come last. The tests share no state, so
// their order does not matter.
struct Xy
{
    int x, y;
    // EXPECT_EQ needs this comparison; it holds only when both numbers agree.
    bool operator==(const Xy&) const = default;
};
// GoogleTest finds this through the argument's namespace and prints a failed pair as numbers
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Xy& p)
{
    return os << "(" << p.x << ", " << p.y << ")";
}
Xy XyOf(win::POINT p)
{
    return {p.x, p.y};
}
Xy XyOf(win::SIZE s)
{
    return {s.cx, s.cy};
}

TEST(RoomGeometryTest, LocatorToViewPixels)
{
    const win::POINT origin{30, 20};
    const win::SIZE view{600, 400}, avatar{36, 48};
    struct Case
    {
        uint16_t lx, ly;
        Xy at;
    };
    // A locator runs from 0 to 10000 across the view. The pixel is locator x view / 10000,
    // rounded, held to view minus avatar, and only then moved by the origin. So 10000 gives 600,
    // is held to 600 - 36 = 564, and ends at 594.
    const Case cases[] = {
        {10000, 10000, {564 + 30, 352 + 20}}, // kept inside the right and bottom edges
        {0, 0, {30, 20}},
        {5000, 5000, {300 + 30, 200 + 20}},
        {9000, 8000, {540 + 30, 320 + 20}},
        {9001, 8801, {540 + 30, 352 + 20}}, // 540.06 rounds to 540; 352.04 is the bottom limit
        {65535, 65535, {564 + 30, 352 + 20}},
        {8, 13, {0 + 30, 1 + 20}}, // 0.48 and 0.52 round to 0 and 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(XyOf(LocatorPosition(c.lx, c.ly, origin, view, avatar)), c.at) << c.lx << "," << c.ly;
    // A window wider than the view is pulled past its left edge: left and top are not clamped.
    EXPECT_EQ(XyOf(LocatorPosition(10000, 0, origin, view, {700, 48})), (Xy{-100 + 30, 20}));
}

TEST(RoomGeometryTest, PixelsToLocatorStayInsideTheRoom)
{
    const win::POINT origin{30, 20};
    const win::SIZE view{600, 400};
    struct Case
    {
        win::POINT p;
        Xy locator;
    };
    // The way back takes off the origin, scales to 10000 and cuts the fraction: 599 x 10000 / 600
    // = 9983.3 gives 9983. Points outside the view are held to 0 or 10000, so the result always
    // fits the locator's range.
    const Case cases[] = {
        {{30 + 300, 20 + 200}, {5000, 5000}}, {{30, 20}, {0, 0}},
        {{30 + 599, 20 + 399}, {9983, 9975}}, {{30 + 600, 20 + 400}, {10000, 10000}},
        {{30 - 5, 20 - 1}, {0, 0}},           // left of and above the view: 0, not 65000
        {{30 + 5000, 20 + 900}, {10000, 10000}},
    };
    for (const Case& c : cases) {
        const std::optional<ZxLocator> l = PointToLocator(c.p, origin, view);
        ASSERT_TRUE(l) << c.p.x;
        EXPECT_TRUE(l->isPair());
        EXPECT_EQ((Xy{l->firstCoordinate(), l->secondCoordinate()}), c.locator) << c.p.x << "," << c.p.y;
    }
    // A view without width or height would mean dividing by zero, so there is no locator at all;
    // callers must test the optional first.
    EXPECT_FALSE(PointToLocator({40, 40}, origin, {0, 400}));
    EXPECT_FALSE(PointToLocator({40, 40}, origin, {600, 0}));
}

TEST(RoomGeometryTest, AvatarMetricsByScreenHeightAndBigFaces)
{
    struct Case
    {
        int screenHeight;
        bool bigFaces;
        Xy normal, current, gameMember;
    };
    // The step lies between 500 and 501 pixels of screen height and moves only the normal size.
    // Big faces put the current size at 50 x 66 on either screen and raise game members from 18 x
    // 24 to 24 x 32.
    const Case cases[] = {
        {500, false, {24, 32}, {24, 32}, {18, 24}},
        {501, false, {36, 48}, {36, 48}, {18, 24}},
        {500, true, {24, 32}, {50, 66}, {24, 32}},
        {501, true, {36, 48}, {50, 66}, {24, 32}},
    };
    for (const Case& c : cases) {
        const AvatarMetrics m = InitAvatarMetrics(c.screenHeight, c.bigFaces);
        EXPECT_EQ(XyOf(m.large), (Xy{50, 66}));
        EXPECT_EQ(XyOf(m.normal), c.normal) << c.screenHeight << " " << c.bigFaces;
        EXPECT_EQ(XyOf(m.current), c.current) << c.screenHeight << " " << c.bigFaces;
        EXPECT_EQ(XyOf(m.tourMember), (Xy{24, 32}));
        EXPECT_EQ(XyOf(m.gameMember), c.gameMember) << c.screenHeight << " " << c.bigFaces;
    }
    const AvatarMetrics m = InitAvatarMetrics(768, false);
    const win::SIZE seat{30, 40}, asSet{7, 9};
    // The parent decides where the size comes from: an auditorium row uses the seat passed in, and
    // a parent of another kind keeps the size already set. The values of seat and asSet occur
    // nowhere in the metrics, so a mix-up would show.
    const std::pair<MemberParent, Xy> parents[] = {
        {MemberParent::RoomContainer, {36, 48}}, {MemberParent::OneOnOne, {36, 48}},
        {MemberParent::AuditoriumRow, {30, 40}}, {MemberParent::GameTable, {18, 24}},
        {MemberParent::Tour, {24, 32}},          {MemberParent::Other, {7, 9}},
    };
    for (const auto& [parent, size] : parents)
        EXPECT_EQ(XyOf(MemberPictureSize(parent, m, seat, asSet)), size) << int(parent);
}

TEST(RoomGeometryTest, TourMembers)
{
    // The leader stands alone in the first column, and the grid of followers begins one 24-pixel
    // step to its right. Five columns therefore put members 2 to 6 at 24 to 120, and member 7
    // wraps to x = 24 in the second row, not to 0.
    const Xy fiveColumns[] = {{0, 0}, {24, 0}, {48, 0}, {72, 0}, {96, 0}, {120, 0}, {24, 32}};
    for (uint16_t n = 1; n <= 7; ++n)
        EXPECT_EQ(XyOf(TourMemberPosition(n, 5)), fiveColumns[n - 1]) << n;
    // Number 0 falls on the leader's place instead of wrapping round as an unsigned value.
    EXPECT_EQ(XyOf(TourMemberPosition(0, 5)), (Xy{0, 0}));
    EXPECT_EQ(XyOf(TourMemberPosition(2, 1)), (Xy{24, 0})) << "beside the leader";
    EXPECT_EQ(XyOf(TourMemberPosition(3, 1)), (Xy{24, 32}));
    EXPECT_EQ(XyOf(TourMemberPosition(3, 0)), (Xy{24, 32})) << "a grid has a column at least";
}

TEST(RoomGeometryTest, SideBySideMembers)
{
    const struct
    {
        uint16_t place;
        win::SIZE avatar;
        // The offset is (place - 1) x the avatar's width, so place 3 at 24 pixels gives 48. Place
        // 0 is treated like place 1.
        Xy at;
    } cases[] = {
        {1, {36, 48}, {0, 0}},  {2, {36, 48}, {36, 0}}, {2, {50, 66}, {50, 0}},
        {3, {24, 32}, {48, 0}}, // a third child of a group of a kind without a window of its own
        {0, {36, 48}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XyOf(SideBySidePosition(c.place, c.avatar)), c.at) << c.place << " " << c.avatar.cx;
    // Room for two avatars plus 2 pixels each way: 2 x 36 + 2 = 74 and 48 + 2 = 50.
    EXPECT_EQ(XyOf(SideBySideWindowSize({36, 48})), (Xy{74, 50}));
    EXPECT_EQ(XyOf(SideBySideWindowSize({50, 66})), (Xy{102, 68}));
}

TEST(RoomGeometryTest, GameSeats)
{
    const SeatSlots slots = ReadSeatSlots("10,20,30,40,A;100,60,20,24,B;", 2);
    struct Case
    {
        uint16_t n;
        bool bigFaces;
        Xy at, size;
    };
    // Without big faces the slot is taken times 0.75 and cut toward zero, so a width of 30 becomes
    // 22. Seat numbers count from 1; seat 0 has no slot and gets a fixed 10 x 10 spot at (1, 1).
    const Case cases[] = {
        {1, true, {10, 20}, {30, 40}},   {2, true, {100, 60}, {20, 24}},
        {1, false, {7, 15}, {22, 30}},   {2, false, {75, 45}, {15, 18}},
        {9, true, {100, 60}, {20, 24}}, // beyond the count: the last seat
        {0, true, {1, 1}, {10, 10}},    // seat 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XyOf(GameMemberPosition(c.n, slots, 5, c.bigFaces)), c.at) << c.n << " " << c.bigFaces;
        EXPECT_EQ(XyOf(GameMemberSize(c.n, slots, /*viewBigHeads=*/true, c.bigFaces)), c.size) << c.n;
    }
    // The result is the seat's number from 1, with 0 for no seat. The flag must match the drawn
    // scale: (80, 50) lies outside seat B's full slot, which starts at (100, 60), but inside its
    // scaled one, which starts at (75, 45).
    EXPECT_EQ(SeatAtPoint(slots, 105, 70, true), 2);
    EXPECT_EQ(SeatAtPoint(slots, 80, 50, false), 2);
    EXPECT_EQ(SeatAtPoint(slots, 5, 5, true), 0);
    // Without seat slots the members stand in the tour grid.
    EXPECT_EQ(XyOf(GameMemberPosition(3, SeatSlots(), 5, true)), (Xy{48, 0}));
    // One seat, big heads not viewed: the member shows at 44 x 60 whatever its slot.
    const SeatSlots one = ReadSeatSlots("0,0,100,100,Solo;", 1);
    EXPECT_EQ(XyOf(GameMemberSize(1, one, /*viewBigHeads=*/false, true)), (Xy{44, 60}));
    EXPECT_EQ(XyOf(GameMemberSize(1, one, /*viewBigHeads=*/true, true)), (Xy{100, 100}));
}

// Inside a group's window, by the group's kind: n is the locator number, place the 1-based place
// among the children.
TEST(RoomGeometryTest, MemberSpotsInsideGroupWindows)
{
    const AvatarMetrics m = InitAvatarMetrics(768, false);
    const SeatSlots two = ReadSeatSlots("10,20,30,40,A;100,60,20,24,B;", 2);
    const SeatSlots one = ReadSeatSlots("0,0,100,100,Solo;", 1);
    using P = MemberParent;
    struct Case
    {
        const char* what;
        // After the kind come the column count, the seat slots, whether big heads are viewed, and
        // big faces.
        GroupSeating group;
        uint16_t n, place;
        Xy at, size;
    };
    // Tours and tables go by n, while one-on-one and other groups go by place. The rows give the
    // two different values so that using the wrong one fails: the seventh tour member has place 2,
    // and the one-on-one member has n = 0.
    const Case cases[] = {
        {"seventh of a 5-column tour", {P::Tour, 5}, 7, 2, {24, 32}, {24, 32}},
        {"second of a tour for two", {P::Tour, 1}, 2, 1, {24, 0}, {24, 32}},
        {"table seat 2", {P::GameTable, 5, &two, true, true}, 2, 1, {100, 60}, {20, 24}},
        {"table, beyond the seats", {P::GameTable, 5, &two, true, true}, 9, 1, {100, 60}, {20, 24}},
        {"one-seat table, big heads not viewed", {P::GameTable, 5, &one, false, true}, 1, 1, {0, 0}, {44, 60}},
        {"table without seat slots", {P::GameTable, 5, nullptr, true, false}, 3, 1, {48, 0}, {18, 24}},
        {"one-on-one, second", {P::OneOnOne, 1}, 0, 2, {36, 0}, {36, 48}},
        {"group of a kind of its own, third", {P::Other, 1}, 0, 3, {72, 0}, {36, 48}},
    };
    for (const Case& c : cases) {
        const std::optional<MemberSpot> spot = MemberSpotInGroup(c.group, c.n, c.place, m);
        // The assertion stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(spot) << c.what;
        EXPECT_EQ(XyOf(spot->position), c.at) << c.what;
        EXPECT_EQ(XyOf(spot->size), c.size) << c.what;
    }
    // These two parents are not laid out by this function, so the answer is empty rather than a
    // spot at (0, 0).
    EXPECT_FALSE(MemberSpotInGroup({P::RoomContainer}, 1, 1, m));
    EXPECT_FALSE(MemberSpotInGroup({P::AuditoriumRow}, 1, 1, m));
}

TEST(RoomGeometryTest, GameWindowSizes)
{
    const win::SIZE avatar{36, 48};
    struct Case
    {
        const char* what;
        std::optional<win::SIZE> picture;
        std::optional<std::string_view> width, height;
        Xy big, small; // with and without "BigFaces"
    };
    // The picture's size wins over the attributes, and each side is capped at 150 by itself: 200 x
    // 90 becomes 150 x 90. Big faces add 2 pixels, giving 152 x 92; otherwise the capped size is
    // scaled without them, giving 112 x 67. A side of 1 or an unreadable number turns both sides
    // into 150, while missing attributes mean 144 x 64.
    const Case cases[] = {
        {"a 400 x 300 picture", win::SIZE{400, 300}, "10", "10", {152, 152}, {112, 112}},
        {"attributes 5 and 6 missing", std::nullopt, std::nullopt, std::nullopt, {146, 66}, {108, 48}},
        {"1 x 1", std::nullopt, "1", "1", {152, 152}, {112, 112}},
        {"200 x 90", std::nullopt, "200", "90", {152, 92}, {112, 67}},
        {"a picture of 1 x 90", win::SIZE{1, 90}, std::nullopt, std::nullopt, {152, 152}, {112, 112}},
        {"attributes that are no numbers", std::nullopt, "wide", "64", {152, 152}, {112, 112}},
        {"attributes with text after the digits", std::nullopt, "120px", "60", {122, 62}, {90, 45}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XyOf(GameWindowPlacementSize(c.picture, c.width, c.height, false, 0, true, true, avatar)), c.big)
            << c.what;
        EXPECT_EQ(XyOf(GameWindowPlacementSize(c.picture, c.width, c.height, false, 0, true, false, avatar)), c.small)
            << c.what;
    }
    // A one-seat table with seat slots takes the current avatar's size while big heads are not viewed.
    EXPECT_EQ(XyOf(GameWindowPlacementSize(win::SIZE{400, 300}, {}, {}, true, 1, false, true, avatar)), (Xy{36, 48}));
    // Either viewing big heads or having a second seat brings back the size taken from the
    // picture.
    EXPECT_EQ(XyOf(GameWindowPlacementSize(win::SIZE{400, 300}, {}, {}, true, 1, true, true, avatar)), (Xy{152, 152}));
    EXPECT_EQ(XyOf(GameWindowPlacementSize(win::SIZE{400, 300}, {}, {}, true, 2, false, true, avatar)), (Xy{152, 152}));

    // At creation: 146 x 64, or the board picture's size (scaled without "BigFaces") with seat slots.
    EXPECT_EQ(XyOf(GameWindowCreationSize(false, win::SIZE{400, 300}, true)), (Xy{146, 64}));
    // Slots without a picture fall back to the same fixed size, which is not scaled.
    EXPECT_EQ(XyOf(GameWindowCreationSize(true, std::nullopt, false)), (Xy{146, 64}));
    EXPECT_EQ(XyOf(GameWindowCreationSize(true, win::SIZE{400, 300}, true)), (Xy{402, 302}));
    // The creation size has no cap, and its 2 pixels are added after scaling: 201 x 0.75 is cut to
    // 150, plus 2 gives 152.
    EXPECT_EQ(XyOf(GameWindowCreationSize(true, win::SIZE{201, 90}, false)), (Xy{152, 69}));
}

} // namespace
