/*
 * Draws small pictures into a test device context and compares the resulting pixels as rows of
 * characters. Picture() turns such rows into a BMP and loads it into a CDib, the test sets
 * mirroring or transparency and draws, and Render() turns the context back into rows. Input and
 * expectation therefore use the same legend, and a wrong pixel can be read directly from the
 * failure message.
 */
#include "picture/CDib.h"

#include "picture/CPaletteDib.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using win::COLORREF;
using win::RGB;
using Rows = std::vector<std::string>;

namespace {

// '#' black, '.' white, 'r' red, 'g' green, 'b' blue, 'y' yellow, 's' silver, 'G' grey 100.
const std::map<char, COLORREF> kLegend = {
    {'#', RGB(0, 0, 0)},   {'.', RGB(255, 255, 255)}, {'r', RGB(255, 0, 0)},     {'g', RGB(0, 255, 0)},
    {'b', RGB(0, 0, 255)}, {'y', RGB(255, 255, 0)},   {'s', RGB(192, 192, 192)}, {'G', RGB(100, 100, 100)},
};

// Reads the context back pixel by pixel. A colour outside the legend becomes '?', which appears in
// none of the expected rows, so an unexpected blend fails the comparison.
Rows Render(const TestDC& dc, int width, int height)
{
    Rows rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            char c = '?';
            for (const auto& [ch, color] : kLegend)
                if (color == dc.At(x, y))
                    c = ch;
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

// A character missing from the legend makes at() throw, so a typing error in a picture does not
// pass as some colour.
Rgb Color(char c)
{
    const COLORREF v = kLegend.at(c);
    return {win::GetRValue(v), win::GetGValue(v), win::GetBValue(v)};
}

// A picture from rows of legend characters, 8 bits per pixel, one table entry per character.
CDib Picture(const Rows& rows, bool sharedPalette = false)
{
    IndexedPicture p;
    // The first row sets the width, so there must be at least one row and the rows must be equally
    // long.
    p.width = int(rows[0].size());
    p.height = int(rows.size());
    std::map<char, win::BYTE> index;
    for (const std::string& row : rows)
        for (char c : row) {
            // Table entries are numbered in order of first appearance: "rg", "b." gives r 0, g 1,
            // b 2, '.' 3 and the indices 0 1 2 3.
            if (!index.count(c)) {
                index[c] = win::BYTE(p.colors.size());
                p.colors.push_back(Color(c));
            }
            p.indices.push_back(index[c]);
        }
    CDib dib(sharedPalette);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(dib.LoadFromMemory(MakeBmp(p)));
    return dib;
}

// Four different corners, so that each combination of mirrorings gives a different result.
const Rows kFour = {"rg", "b."};

} // namespace

TEST(CDibDraw, StretchesAndMirrors)
{
    struct Case
    {
        bool mirrorX, mirrorY;
        Rows expected;
    };
    // The 2 x 2 picture goes onto a 4 x 4 rectangle, so each pixel becomes a 2 x 2 block. The
    // black ring around it shows that right and bottom, 5, are exclusive and that mirroring does
    // not move the target.
    const Case cases[] = {
        {false, false, {"######", "#rrgg#", "#rrgg#", "#bb..#", "#bb..#", "######"}},
        {true, false, {"######", "#ggrr#", "#ggrr#", "#..bb#", "#..bb#", "######"}},
        {false, true, {"######", "#bb..#", "#bb..#", "#rrgg#", "#rrgg#", "######"}},
        {true, true, {"######", "#..bb#", "#..bb#", "#ggrr#", "#ggrr#", "######"}},
    };
    for (const Case& c : cases) {
        CDib dib = Picture(kFour);
        dib.SetMirror(c.mirrorX, c.mirrorY);
        TestDC dc(6, 6, RGB(0, 0, 0));
        EXPECT_NE(dib.Draw(dc.dc(), {1, 1, 5, 5}), 0);
        EXPECT_EQ(Render(dc, 6, 6), c.expected) << c.mirrorX << c.mirrorY;
    }
}

TEST(CDibDraw, MirroredRectangleStaysInPlace)
{
    // (10, 10, 20, 20) mirrored left-right covers the same ten columns, the picture reversed.
    CDib dib = Picture({"rrrrrbbbbb"});
    dib.SetMirror(true, false);
    TestDC dc(22, 22, RGB(0, 0, 0));
    dib.Draw(dc.dc(), {10, 10, 20, 20});
    const Rows out = Render(dc, 22, 22);
    // Columns 10 to 19 are covered; 20 and 21 stay black. A mirrored stretch that is off by one
    // would show here or in the rows above and below.
    EXPECT_EQ(out[10], "##########bbbbbrrrrr##");
    EXPECT_EQ(out[19], "##########bbbbbrrrrr##");
    EXPECT_EQ(out[9], std::string(22, '#'));
    EXPECT_EQ(out[20], std::string(22, '#'));
}

TEST(CDibDraw, TilesAtThePictureSize)
{
    // 40 x 30 with a red top-left corner pixel, on (0, 0, 100, 50): tiles at x 0, 40, 80 and
    // y 0, 30; the last ones reach past the rectangle.
    Rows rows(30, std::string(40, 'b'));
    rows[0][0] = 'r';
    CDib dib = Picture(rows);
    // Larger than the rectangle, so that the overhang can be seen: the last tiles end at 80 + 40 =
    // 120 and 30 + 30 = 60.
    TestDC dc(130, 70, RGB(0, 0, 0));
    EXPECT_NE(dib.Draw(dc.dc(), {0, 0, 100, 50}, CDib::kTile), 0);
    const Rows out = Render(dc, 130, 70);
    for (int y : {0, 30})
        for (int x : {0, 40, 80})
            EXPECT_EQ(out[size_t(y)][size_t(x)], 'r') << x << "," << y;
    // The last pixel of the last tile, then its neighbours to the right and below, which no tile
    // reaches.
    EXPECT_EQ(out[59][119], 'b');
    EXPECT_EQ(out[59][120], '#');
    EXPECT_EQ(out[60][119], '#');
    // Next to the red corner the tile is blue again, so the picture was not enlarged to the
    // rectangle.
    EXPECT_EQ(out[1][1], 'b');
}

TEST(CDibDraw, TransparentColourShowsTheBackground)
{
    struct Case
    {
        bool mirrorX;
        win::RECT rect;
        Rows expected;
    };
    // Green is the transparent colour, so the middle pixel lets the silver through. The rows cover
    // drawing at picture size, doubled, and mirrored away from the origin.
    const Case cases[] = {
        {false, {0, 0, 3, 1}, {"rsb...", "......"}},
        {false, {0, 0, 6, 2}, {"rrssbb", "rrssbb"}},
        {true, {1, 1, 4, 2}, {"......", ".bsr.."}},
    };
    for (const Case& c : cases) {
        CDib dib = Picture({"rgb"});
        dib.SetTransparentColor(true, RGB(0, 255, 0));
        dib.SetMirror(c.mirrorX, false);
        TestDC dc(6, 2);
        win::HBRUSH silver = win::CreateSolidBrush(RGB(192, 192, 192));
        // Silver differs from the white of the context, so a transparent pixel can be told from
        // one that was never reached.
        win::FillRect(dc.dc(), &c.rect, silver);
        win::DeleteObject(silver);
        EXPECT_NE(dib.Draw(dc.dc(), c.rect), 0);
        EXPECT_EQ(Render(dc, 6, 2), c.expected) << c.rect.right;
    }
}

TEST(CDibDraw, GreyedIsWhiteShadowUnderGrey)
{
    struct Case
    {
        bool transparent;
        Rows expected;
    };
    // The shape is drawn twice: white one pixel right and down, then grey in place. Opaque, both
    // pixels count: grey at x 0 and 1, white at x 1 and 2 in the next row. With green transparent
    // only the red pixel leaves a shape, hence one grey and one white pixel.
    const Case cases[] = {
        {false, {"GG##", "#..#"}},
        {true, {"G###", "#.##"}},
    };
    for (const Case& c : cases) {
        CDib dib = Picture({"rg"});
        dib.SetTransparentColor(c.transparent, RGB(0, 255, 0));
        // Header and colour table are copied first, because greyed drawing must leave the
        // picture's own colours as they were.
        Bytes before(reinterpret_cast<const win::BYTE*>(dib.GetInfo()),
                     reinterpret_cast<const win::BYTE*>(dib.GetInfo()) + sizeof(DibInfo));
        TestDC dc(4, 2, RGB(0, 0, 0));
        EXPECT_NE(dib.DrawGreyed(dc.dc(), {0, 0, 2, 1}), 0);
        EXPECT_EQ(Render(dc, 4, 2), c.expected) << c.transparent;
        EXPECT_EQ(0, std::memcmp(dib.GetInfo(), before.data(), before.size()));
    }
}

TEST(CDibDraw, FrameRings)
{
    TestDC dc(10, 10, RGB(192, 192, 192));
    DrawFrame(dc.dc(), {0, 0, 10, 10}, RGB(255, 0, 0), 2, true);
    // From the outside in: one ring of bevel, white at the top and left and black at the right and
    // bottom, then two rings of the colour, then the untouched middle. Across, that is 1 + 2 + 4 +
    // 2 + 1 = 10.
    const Rows bevelled = {"..........", ".rrrrrrrr#", ".rrrrrrrr#", ".rrssssrr#", ".rrssssrr#",
                           ".rrssssrr#", ".rrssssrr#", ".rrrrrrrr#", ".rrrrrrrr#", "##########"};
    EXPECT_EQ(Render(dc, 10, 10), bevelled);

    TestDC plain(6, 6, RGB(192, 192, 192));
    CDib dib = Picture({"g"});
    EXPECT_NE(dib.DrawWithFrame(plain.dc(), {1, 1, 5, 5}, true, RGB(0, 0, 255), 1, false), 0);
    // The frame takes one pixel on each side of the 4 x 4 rectangle, and the picture is stretched
    // over the 2 x 2 that remain.
    EXPECT_EQ(Render(plain, 6, 6), (Rows{"ssssss", "sbbbbs", "sbggbs", "sbggbs", "sbbbbs", "ssssss"}));
}

TEST(CDibDraw, NothingToDrawOrUnknownMode)
{
    CDib empty;
    TestDC dc(4, 4, RGB(0, 0, 0));
    EXPECT_EQ(empty.Draw(dc.dc(), {0, 0, 4, 4}), 0);
    EXPECT_EQ(empty.GetError(), 10u);
    EXPECT_EQ(empty.DrawGreyed(dc.dc(), {0, 0, 4, 4}), 0);
    EXPECT_EQ(empty.DrawWithFrame(dc.dc(), {0, 0, 4, 4}, true, RGB(255, 0, 0), 1, false), 0);

    CDib dib = Picture(kFour);
    EXPECT_EQ(dib.Draw(dc.dc(), {0, 0, 4, 4}, 2), 0);
    // The context is shared by the calls above, so this also shows that the empty picture painted
    // nothing.
    EXPECT_EQ(Render(dc, 4, 4), Rows(4, "####"));
}

TEST(CDibDraw, OwnPaletteIsSelectedOnlyWhileDrawing)
{
    CDib dib = Picture(kFour);
    TestDC dc(2, 2);
    // A palette selected into a context stays there until another replaces it, so Draw must put
    // the earlier one back before it returns.
    const win::HGDIOBJ before = win::GetCurrentObject(dc.dc(), win::OBJ_PAL);
    EXPECT_NE(dib.Draw(dc.dc(), {0, 0, 2, 2}), 0);
    EXPECT_EQ(win::GetCurrentObject(dc.dc(), win::OBJ_PAL), before);
    EXPECT_EQ(Render(dc, 2, 2), kFour);

    // A picture on the shared palette draws the same without a palette of its own.
    CDib shared = Picture(kFour, true);
    EXPECT_EQ(shared.GetPalette(), nullptr);
    TestDC other(2, 2);
    EXPECT_NE(shared.Draw(other.dc(), {0, 0, 2, 2}), 0);
    EXPECT_EQ(Render(other, 2, 2), kFour);
    // The handle was read from the first context; both contexts are made the same way and are
    // expected to start with the same palette.
    EXPECT_EQ(win::GetCurrentObject(other.dc(), win::OBJ_PAL), before);
}
