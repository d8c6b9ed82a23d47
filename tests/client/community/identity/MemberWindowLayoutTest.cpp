// Where a member window opens beside its anchor and how a nickname is cut with "..".

#include "client/community/identity/MemberWindowLayout.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase
{
    const char* what;
    win::RECT anchor;
    win::SIZE window;
    bool chatMinimised;
    win::POINT expected;
};

TEST(MemberWindowLayoutTest, PlacesTheWindowAtTheAnchorsCentreFlippedAtTheDesktopEdges)
{
    const win::SIZE desktop{800, 600};
    const PlacementCase cases[] = {
        {"centre of the anchor", {100, 100, 140, 160}, {200, 100}, false, {120, 130}},
        {"no rectangle: near the top-left", {1, 1, 50, 66}, {200, 100}, false, {25, 33}},
        {"right edge passed: moved left", {700, 100, 740, 160}, {200, 100}, false, {520, 130}},
        {"bottom passed: moved up", {100, 540, 140, 580}, {200, 100}, false, {120, 460}},
        {"both edges passed", {700, 540, 740, 580}, {200, 100}, false, {520, 460}},
        {"just fits on the right", {598, 100, 602, 160}, {200, 100}, false, {600, 130}},
        {"negative x: centred", {-100, 100, -60, 160}, {200, 100}, false, {300, 250}},
        {"moved left past the edge: centred", {100, 100, 140, 160}, {760, 100}, false, {20, 250}},
        {"chat window minimised: centred", {100, 100, 140, 160}, {200, 100}, true, {300, 250}},
    };
    for (const PlacementCase& c : cases) {
        const win::POINT got = MemberWindowOrigin(c.anchor, c.window, desktop, c.chatMinimised);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
    }
}

// Every byte is 5 pixels wide, so ".." takes 10.
int FiveEach(std::string_view text)
{
    return int(text.size()) * 5;
}

TEST(MemberWindowLayoutTest, CutsTheNicknameToItsLongestPrefixThatFitsWithDots)
{
    struct Case
    {
        const char* text;
        int width;
        const char* shown;
    } const cases[] = {
        {"Rolf", 20, "Rolf"}, // exactly as wide: whole
        {"Rolf", 40, "Rolf"},
        {"Roland", 25, "Ro.."}, // prefix must be narrower than 25 - 10
        {"Roland", 26, "Rol.."},
        {"Roland", 29, "Rol.."},
        {"Ro", 9, ".."}, // narrower than "..": the dots alone
        {"Ro", 0, ".."},
        {"", 0, ""},
        {"R\xC3\xA9mi", 24, "R.."}, // the cut never splits a two-byte character
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWithEllipsis(c.text, c.width, FiveEach), c.shown) << c.text << " in " << c.width;
}

} // namespace
