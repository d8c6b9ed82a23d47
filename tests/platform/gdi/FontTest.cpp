/*
 * Pins down which font files, metrics, text widths and glyph pixels the font code gives for the
 * fonts asked of it. Most tests select a font into a tiny surface, query it through the context
 * and compare with a table. FontFileFor, DialogBaseUnits and RealFont are also called directly.
 * The numbers depend on the Liberation fonts, which have to be installed, so other font files
 * would change the expected values.
 */
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/WinGdi.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace win {
namespace {

using test::MemDC;
using test::Show;

// A negative height is the character height without the internal leading, and a positive one is
// the whole cell: -11 gives a cell of 13 with 2 of leading, 14 gives a cell of exactly 14. A width
// of 0 keeps the font's own proportions.
struct FontSpec
{
    const char* face;
    int height, width, weight;
};

// With an empty face there is no name to go by, so the family asks for a sans serif font. The
// caller owns the result and has to delete it once it is no longer selected.
HFONT Make(const FontSpec& f)
{
    return CreateFont(f.height, f.width, 0, 0, f.weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                      f.face[0] ? 0 : FF_SWISS, f.face);
}

// The fonts the suite asks for: the dialog font, the transcript and balloon fonts, the board
// labels ("Courier New" 20 x 10 bold, "Arial" 14 x 6 bold, "Times New Roman" 20 x 8).
TEST(FontTest, MetricsTable)
{
    struct Case
    {
        FontSpec font;
        LONG height, ascent, descent, internal, external, average, maximum;
    };
    // In each row the ascent and descent add up to the height, as in 10 + 3 = 13. Where a width
    // was asked for, it comes back as the average, and for the fixed-pitch font it is the maximum
    // as well.
    const Case cases[] = {
        {{"MS Sans Serif", -11, 0, 400}, 13, 10, 3, 2, 0, 6, 12},
        {{"Arial", -11, 0, 700}, 13, 10, 3, 2, 0, 7, 12},
        {{"Arial", -13, 0, 400}, 15, 12, 3, 2, 0, 8, 14},
        {{"Arial", 14, 6, 700}, 14, 12, 2, 1, 0, 6, 11},
        {{"Courier New", 20, 10, 700}, 20, 15, 5, 2, 0, 10, 10},
        {{"Times New Roman", 20, 8, 0}, 20, 17, 3, 2, 1, 8, 15},
        {{"", 15, 0, 0}, 15, 13, 2, 2, 0, 8, 15},
        {{"Arial", -16, 0, 700}, 19, 15, 4, 3, 1, 10, 18},
    };
    // One pixel is enough, because the text is only measured and never drawn.
    MemDC dc(1, 1);
    for (const auto& c : cases) {
        HFONT font = Make(c.font);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        std::string name = std::string(c.font.face) + " " + std::to_string(c.font.height);
        EXPECT_EQ(tm.tmHeight, c.height) << name;
        EXPECT_EQ(tm.tmAscent, c.ascent) << name;
        EXPECT_EQ(tm.tmDescent, c.descent) << name;
        EXPECT_EQ(tm.tmInternalLeading, c.internal) << name;
        EXPECT_EQ(tm.tmExternalLeading, c.external) << name;
        EXPECT_EQ(tm.tmAveCharWidth, c.average) << name;
        EXPECT_EQ(tm.tmMaxCharWidth, c.maximum) << name;
        // The font must leave the context before it is deleted, and the next row then starts from
        // the original font again.
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

TEST(FontTest, ExtentTable)
{
    struct Case
    {
        FontSpec font;
        const char* text;
        LONG width;
    };
    // "WWW" and "iii" both measure 30, three cells of 10, as the font has a fixed pitch. Empty
    // text is 0 wide.
    const Case cases[] = {
        {{"MS Sans Serif", -11, 0, 400}, "Hello, world!", 59},
        {{"MS Sans Serif", -11, 0, 400}, "The quick brown fox", 100},
        {{"MS Sans Serif", -11, 0, 400}, "&Open Raruviz Buddy List", 127},
        {{"Arial", -11, 0, 700}, "The quick brown fox", 112},
        {{"Arial", -13, 0, 400}, "0123456789", 70},
        {{"Arial", 14, 6, 700}, "Click to keep", 64},
        {{"Courier New", 20, 10, 700}, "WWW", 30},
        {{"Courier New", 20, 10, 700}, "iii", 30},
        {{"Times New Roman", 20, 8, 0}, "Hello, world!", 74},
        {{"", 15, 0, 0}, "The quick brown fox", 115},
        {{"Arial", -11, 0, 400}, "", 0},
    };
    MemDC dc(1, 1);
    for (const auto& c : cases) {
        HFONT font = Make(c.font);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32(dc, c.text, int(std::strlen(c.text)), &size));
        EXPECT_EQ(size.cx, c.width) << c.font.face << " " << c.text;
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        // The height comes from the font and not from the text, so it holds for the empty string
        // too.
        EXPECT_EQ(size.cy, tm.tmHeight);
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

TEST(FontTest, FacesMapToTheLiberationFiles)
{
    struct Case
    {
        const char* face;
        LONG weight;
        BYTE italic, pitchAndFamily;
        const char* file;
    };
    // Names match regardless of case. Pitch and family only count when the face is unknown or
    // empty, and a weight of 700 or the italic flag picks the matching style file.
    const Case cases[] = {
        {"Arial", 400, 0, 0, "LiberationSans-Regular.ttf"},
        {"MS Sans Serif", 700, 0, 0, "LiberationSans-Bold.ttf"},
        {"arial", 400, 1, 0, "LiberationSans-Italic.ttf"},
        {"Times New Roman", 700, 1, 0, "LiberationSerif-BoldItalic.ttf"},
        {"Courier New", 400, 0, 0, "LiberationMono-Regular.ttf"},
        {"Arial", 700, 0, FIXED_PITCH, "LiberationSans-Bold.ttf"}, // the face wins over the pitch
        {"No Such Face", 400, 0, FF_ROMAN, "LiberationSerif-Regular.ttf"},
        {"", 400, 0, FIXED_PITCH, "LiberationMono-Regular.ttf"},
        {"", 400, 0, 0, "LiberationSans-Regular.ttf"},
    };
    for (const auto& c : cases) {
        LOGFONT lf{};
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfPitchAndFamily = c.pitchAndFamily;
        // The copy is unbounded, so names in the table must stay shorter than LF_FACESIZE,
        // counting the terminating zero.
        std::strcpy(lf.lfFaceName, c.face);
        std::string file = gdi::FontFileFor(lf);
        EXPECT_EQ(file, std::string("/usr/share/fonts/truetype/liberation/") + c.file) << c.face;
        // Fails on a machine without these fonts, which explains failures in the metric and width
        // tables as well.
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

TEST(FontTest, DialogBaseUnitsComeFromTheDialogFont)
{
    SIZE units = gdi::DialogBaseUnits();
    EXPECT_EQ(units.cx, 6);
    EXPECT_EQ(units.cy, 13);
    MemDC dc(1, 1);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmHeight, units.cy);
    char face[LF_FACESIZE]{};
    // The 13 here is the length of "MS Sans Serif" without its terminating zero, and has nothing
    // to do with the line height of 13. The name is the face that was asked for, not that of the
    // Liberation font behind it.
    EXPECT_EQ(GetTextFace(dc, LF_FACESIZE, face), 13);
    EXPECT_STREQ(face, "MS Sans Serif");
}

// Width and height scale separately: from 4 to 16 pixels of average width, the cell stays 20 high.
TEST(FontTest, CharacterWidthScalesTheFont)
{
    MemDC dc(1, 1);
    for (int width : {4, 6, 10, 16}) {
        HFONT font = CreateFont(20, width, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        EXPECT_EQ(tm.tmAveCharWidth, width);
        EXPECT_EQ(tm.tmHeight, 20);
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

TEST(FontTest, TextIsUtf8AndStrayBytesStandForThemselves)
{
    MemDC dc(1, 1);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SIZE utf8{}, latin1{}, e{};
    GetTextExtentPoint32(dc, "\xC3\xA9", 2, &utf8); // U+00E9 in UTF-8
    // In UTF-8 this byte opens a three-byte sequence, but no bytes follow, so it is taken as the
    // character with that number. Both spellings must therefore be as wide as each other, and in
    // this font as wide as a plain "e".
    GetTextExtentPoint32(dc, "\xE9", 1, &latin1);   // not UTF-8: the byte itself, U+00E9
    GetTextExtentPoint32(dc, "e", 1, &e);
    EXPECT_EQ(utf8.cx, latin1.cx);
    EXPECT_EQ(utf8.cx, e.cx);
    EXPECT_EQ(gdi::RealFont::realize(LOGFONT{})->metrics().tmHeight, 16); // height 0: the default cell
}

// Glyphs are one bit per pixel with the fonts' hinting: the dialog font's "Tag" exactly.
TEST(FontTest, GlyphsArePixelExact)
{
    // The surface is exactly one text line high. Rows 0 to 9 are the ascent and rows 10 to 12 the
    // descent, where the tail of the "g" begins; the rest of that letter is cut off at column 13.
    // Any change in hinting or placement shows up here.
    MemDC dc(13, 13, true);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TextOut(dc, 0, 0, "Tag", 3);
    EXPECT_EQ(Show(dc.Read()), Show({
                                   ".............",
                                   ".............",
                                   "#####........",
                                   "..#..........",
                                   "..#...####...",
                                   "..#.......#.#",
                                   "..#....####.#",
                                   "..#...#...#.#",
                                   "..#...#..##.#",
                                   "..#....##..#.",
                                   ".............",
                                   "............#",
                                   ".............",
                               }));
}

} // namespace
} // namespace win
