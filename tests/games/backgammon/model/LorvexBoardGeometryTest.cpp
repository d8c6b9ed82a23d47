// Where pieces are drawn and which location a click finds, in both views.
#include "games/backgammon/model/LorvexBoardGeometry.h"
#include "games/backgammon/model/LorvexCodes.h"

#include <gtest/gtest.h>

// Checks LorvexBoardGeometry through tables of pixel positions and by a round trip. The first test
// gives a view, a location and a piece index and expects the piece's top left corner. The second
// goes the other way, from a pixel to a location or to none. The last feeds the positions of the
// first kind back into the lookup, so drawing and clicking cannot drift apart for the 24 points.
// The geometry takes the view in its constructor and is asked nothing else beforehand.
TEST(LorvexBoardGeometry, PiecePositionsInBothViews)
{
    struct Case
    {
        bool sideOneView;
        // The index counts from 0 at the bottom of the stack, while the board's slots count from
        // 1: index 5 is the piece in slot 6.
        int location, index;
        LorvexPoint expected;
    };
    // Columns are 28 pixels apart and pieces of a layer 26, so point 5 lies at 41 + 5 * 28 = 181
    // and index 4 at 9 + 4 * 26 = 113. Each higher layer shifts by 13 towards the middle of the
    // board: index 9 opens the third layer at 9 + 2 * 13 = 35. Borne-off pieces instead climb by 7
    // and alternate between two x values, so index 14 is at 305 - 14 * 7 = 207.
    const Case cases[] = {
        // Side-0 view: Q1 41, Q2 237, bar 209, own tray 4, opposing tray 6.
        {false, 0, 0, {41, 9}},
        {false, 5, 0, {181, 9}},
        {false, 6, 0, {237, 9}},
        {false, 11, 0, {377, 9}},
        {false, 12, 0, {377, 285}},
        {false, 17, 0, {237, 285}},
        {false, 18, 0, {181, 285}},
        {false, 23, 0, {41, 285}},
        {false, 0, 4, {41, 113}},
        {false, 0, 5, {41, 22}}, // the sixth piece: half a piece up
        {false, 0, 8, {41, 100}},
        {false, 0, 9, {41, 35}},
        {false, 0, 12, {41, 48}},
        {false, 0, 14, {41, 61}}, // the fifteenth: the top of the pyramid
        {false, 23, 5, {41, 272}},
        {false, 23, 14, {41, 233}},
        {false, kLorvexBar0, 0, {209, 164}},
        {false, kLorvexBar0, 5, {209, 177}},
        {false, kLorvexBar1, 0, {209, 131}},
        {false, kLorvexBar1, 1, {209, 105}},
        {false, kLorvexStartTray0, 0, {470, 20}},
        {false, kLorvexStartTray0, 9, {470, 46}},
        {false, kLorvexStartTray1, 0, {470, 280}},
        {false, kLorvexStartTray1, 12, {470, 241}},
        {false, kLorvexBorneOff0, 0, {4, 305}},
        {false, kLorvexBorneOff0, 1, {6, 298}},
        {false, kLorvexBorneOff0, 14, {4, 207}},
        {false, kLorvexBorneOff1, 0, {6, 148}},
        {false, kLorvexBorneOff1, 1, {4, 141}},
        // Side-1 view: Q1 8, Q2 204, bar 176, own tray 380, opposing tray 382; side 1's own.
        {true, 12, 0, {8, 9}},
        {true, 0, 0, {344, 285}},
        {true, 18, 0, {204, 9}},
        {true, 6, 0, {148, 285}},
        {true, 23, 0, {344, 9}},
        {true, kLorvexBar1, 0, {176, 164}},
        {true, kLorvexBar0, 0, {176, 131}},
        {true, kLorvexStartTray1, 0, {470, 20}},
        {true, kLorvexStartTray0, 0, {470, 280}},
        {true, kLorvexBorneOff1, 0, {380, 305}},
        {true, kLorvexBorneOff1, 1, {382, 298}},
        {true, kLorvexBorneOff0, 0, {382, 148}},
        {true, kLorvexBorneOff0, 1, {380, 141}},
    };
    for (const auto& c : cases) {
        const LorvexPoint at = LorvexBoardGeometry(c.sideOneView).PiecePosition(c.location, c.index);
        // The coordinates are written out in the message so that a failing row can be read without
        // knowing how the test library prints a LorvexPoint.
        EXPECT_EQ(at, c.expected) << (c.sideOneView ? "side-1 view " : "side-0 view ") << c.location << "/"
                                  << c.index << " gave " << at.x << "," << at.y;
    }
}

TEST(LorvexBoardGeometry, LocationsUnderThePointer)
{
    struct Case
    {
        bool sideOneView;
        // A pixel in the same coordinates as the piece positions, not relative to a location.
        int x, y;
        int expected;
    };
    const int none = kLorvexNoLocation;
    // Rows come in pairs on both sides of an edge, since an off-by-one there moves a click to a
    // neighbour. A column owns its full 28 pixels, gap included: 41 to 68 is point 0 and 69 is
    // already point 1. The bar and the start tray begin at y 10, one below the upper band, which
    // is why 209,9 finds nothing.
    const Case cases[] = {
        // The bands' edges: top 9 to 138, bottom 182 to 311.
        {false, 41, 8, none},
        {false, 41, 9, 0},
        {false, 41, 138, 0},
        {false, 41, 139, none},
        {false, 41, 181, none},
        {false, 41, 182, 23},
        {false, 41, 311, 23},
        {false, 41, 312, none},
        {false, 68, 20, 0},
        {false, 69, 20, 1},
        {false, 208, 20, 5},
        {false, 40, 20, none},
        {false, 237, 20, 6},
        {false, 404, 20, 11},
        {false, 405, 20, none},
        {false, 237, 200, 17},
        {false, 404, 200, 12},
        {false, 208, 200, 18},
        // The own bar, borne-off tray and start tray; never the opposing ones.
        {false, 209, 10, kLorvexBar0},
        {false, 234, 310, kLorvexBar0},
        {false, 209, 9, none},
        {false, 235, 100, none},
        {false, 4, 200, kLorvexBorneOff0},
        {false, 25, 302, kLorvexBorneOff0},
        {false, 4, 199, none},
        {false, 26, 250, none},
        {false, 6, 148, none},
        {false, 470, 10, kLorvexStartTray0},
        {false, 495, 310, kLorvexStartTray0},
        {false, 496, 100, none},
        // Side-1 view: where its point 12 shows, a click gives 12.
        {true, 8, 9, 12},
        {true, 8, 200, 11},
        {true, 204, 20, 18},
        {true, 371, 20, 23},
        {true, 344, 285, 0},
        {true, 176, 100, kLorvexBar1},
        {true, 380, 250, kLorvexBorneOff1},
        {true, 470, 100, kLorvexStartTray1},
        {true, 41, 150, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LorvexBoardGeometry(c.sideOneView).LocationAt(c.x, c.y), c.expected)
            << (c.sideOneView ? "side-1 view " : "side-0 view ") << c.x << "," << c.y;
}

TEST(LorvexBoardGeometry, EveryPieceOfAPointIsFoundAtItsPlace)
{
    // Both views are walked because they place the same point in different columns and rows.
    for (bool sideOneView : {false, true}) {
        const LorvexBoardGeometry geometry(sideOneView);
        for (int point = 0; point < kLorvexPoints; ++point)
            for (int index = 0; index < 15; ++index) {
                // The middle is used and not the corner, because a corner may lie outside the
                // band. With the 26-pixel step mirrored at the bottom, the fifth piece would start
                // at 285 - 4 * 26 = 181, and a click at y 181 finds no location; its middle at 193
                // does.
                const LorvexPoint at = geometry.PiecePosition(point, index);
                // The middle of a 25 x 25 piece.
                EXPECT_EQ(geometry.LocationAt(at.x + 12, at.y + 12), point)
                    << sideOneView << " " << point << "/" << index;
            }
    }
}
