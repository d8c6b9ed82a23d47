// The people area's resources in ZxRes as its page, list and buttons use them: the page's template
// laid out in pixels, the texts of the list and the member menu with their blanks, the picture
// buttons' looks of one size each round the transparent colour, the list's icons and glyph at the
// sizes the rows draw them, and the list frame's source whose straight pieces continue its corners.

#include "resources/ZxRes.h"

#include "picture/CDib.h"
#include "platform/base/MulDiv.h"
#include "platform/controls/Dialogs.h"
#include "platform/resources/Resources.h"
#include "testing/support/ZxResLibrary.h"

#include <gtest/gtest.h>

#include <string>

using namespace win;

namespace {

using ZxResPeopleAreaTest = win::test::ZxResTestBase;

// A 24-bit picture read from its bits, without drawing (which realises palettes for later tests).
class Pixels
{
public:
    Pixels(HMODULE lib, unsigned id)
    {
        EXPECT_TRUE(m_dib.LoadDibResource(lib, ResourceId(id))) << id << " error " << m_dib.GetError();
        EXPECT_EQ(m_dib.GetInfo()->bmiHeader.biBitCount, 24) << id;
    }
    int width() const { return m_dib.GetWidth(); }
    int height() const { return m_dib.GetHeight(); }
    COLORREF at(int x, int y) const
    {
        const int stride = (width() * 3 + 3) / 4 * 4;
        const int row = m_dib.GetInfo()->bmiHeader.biHeight > 0 ? height() - 1 - y : y;
        const BYTE* p = m_dib.GetBits() + row * stride + x * 3;
        return RGB(p[2], p[1], p[0]);
    }

private:
    CDib m_dib;
};

TEST_F(ZxResPeopleAreaTest, PageTemplateHoldsTheButtonRowsAndTheHiddenPlainButtons)
{
    auto d = LoadDialogTemplate(m_lib, 110);
    ASSERT_TRUE(d);
    constexpr DWORD kChild = 0x40000000, kPopup = 0x80000000, kCaption = 0x00C00000;
    EXPECT_EQ(d->style & (kChild | kPopup | kCaption), kChild) << "a page inside the people manager";
    // The page hides these by id as it starts and gives their ids to its picture buttons; the
    // list window (1025) is made by the page, so the template must not hold one.
    struct Item
    {
        WORD id;
        const char* text;
    };
    const Item expected[] = {{1144, "Room"}, {1030, "Send IM"}, {1032, "Identity"}, {1176, "Locate"}};
    ASSERT_EQ(d->items.size(), std::size(expected));
    for (size_t i = 0; i < d->items.size(); ++i) {
        EXPECT_EQ(d->items[i].id, expected[i].id);
        EXPECT_EQ(d->items[i].className, "Button") << expected[i].id;
        EXPECT_EQ(d->items[i].text, expected[i].text) << expected[i].id;
    }
    // In pixels the page takes its widest button row (IDENTIFY ends at 6 + 120 + 69, LAUNCH BUDDY
    // LIST at 6 + 58 + 130) and leaves the list at (14, 15) a height above its frame's corners:
    // the list is y2 - 59 high with y2 = bottom - 59.
    const LONG units = GetDialogBaseUnits();
    const int width = MulDiv(d->cx, LOWORD(units), 4);
    const int height = MulDiv(d->cy, HIWORD(units), 8);
    EXPECT_GE(width, 6 + 120 + 69);
    EXPECT_GE(width, 6 + 58 + 130);
    EXPECT_GE(height - 59 - 59, 2 * 13);
}

TEST_F(ZxResPeopleAreaTest, ListAndMemberMenuTextsKeepTheirBlanks)
{
    const std::pair<UINT, const char*> cases[] = {
        {445, "room"},
        {465, "corridor"},
        {519, "Other Observers"},
        {520, "Observers"},
        {521, "_Audience"},
        {522, "_Observing"},
        // The count and the member's name are joined to these without a blank of their own.
        {523, "_Chatting in private: "},
        {524, "_Chatting here: "},
        {340, "Stage: "},
        {324, " is now able to speak to the auditorium."},
        {544, "[-Empty-]"},
        {434, "Warn"},
        {435, "Gag"},
        {436, "Ban Avatar"},
        {438, "Eject from Community"},
        {413, "Speak Loud"},
        // Those the list shares with other windows, in before it.
        {466, "ignored"},
        {471, "Disconnected"},
        {453, "Invite to Stage"},
    };
    for (const auto& [id, text] : cases) {
        auto got = LoadStringView(m_lib, id);
        ASSERT_TRUE(got) << id;
        EXPECT_EQ(std::string(*got), text) << id;
    }
}

TEST_F(ZxResPeopleAreaTest, PictureButtonsHaveTheirLooksAtOneSizeRoundTheTransparentColour)
{
    struct Button
    {
        const char* words;
        unsigned normal, pressed, disabled;
        int width, height;
    };
    const Button buttons[] = {
        {"IGNORE", 507, 505, 506, 57, 21},   {"MESSAGE", 455, 456, 436, 63, 21},
        {"IDENTIFY", 457, 458, 459, 69, 21}, {"LOCATE", 450, 464, 466, 56, 21},
        {"LAUNCH BUDDY LIST", 192, 191, 189, 130, 22},
    };
    // The edition gives it as a palette-relative colour; the pictures hold its red, green and blue.
    const COLORREF transparent = COLORREF(GetColor(0) & 0xFFFFFF);
    for (const Button& b : buttons) {
        COLORREF middles[3] = {};
        int look = 0;
        for (unsigned id : {b.normal, b.pressed, b.disabled}) {
            Pixels p(m_lib, id);
            ASSERT_EQ(p.width(), b.width) << b.words << " " << id;
            ASSERT_EQ(p.height(), b.height) << b.words << " " << id;
            // The rounded corners are left out when drawn; the edges' middles are the button.
            for (auto [x, y] : {std::pair{0, 0}, {b.width - 1, 0}, {0, b.height - 1}, {b.width - 1, b.height - 1}})
                EXPECT_EQ(p.at(x, y), transparent) << b.words << " " << id << " at " << x << "," << y;
            for (auto [x, y] : {std::pair{b.width / 2, 0}, {0, b.height / 2}, {b.width - 1, b.height / 2}})
                EXPECT_NE(p.at(x, y), transparent) << b.words << " " << id << " at " << x << "," << y;
            middles[look++] = p.at(3, b.height / 2);
        }
        // A press and a disabled button must show as such.
        EXPECT_NE(middles[0], middles[1]) << b.words;
        EXPECT_NE(middles[0], middles[2]) << b.words;
    }
}

TEST_F(ZxResPeopleAreaTest, ListIconsAndGlyphLoadAtTheRowsSizes)
{
    for (unsigned id : {275u, 276u, 277u, 279u, 294u, 356u, 440u}) {
        Pixels icon(m_lib, id);
        EXPECT_EQ(icon.width(), 16) << id;
        EXPECT_EQ(icon.height(), 16) << id;
        // Copied over the white row as they are: their own background is the row's.
        EXPECT_EQ(icon.at(0, 0), RGB(255, 255, 255)) << id;
    }
    // Two 8-pixel halves: closed on the left, open on the right; they must differ.
    Pixels glyph(m_lib, 278);
    ASSERT_EQ(glyph.width(), 16);
    ASSERT_EQ(glyph.height(), 8);
    bool differ = false;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            differ |= glyph.at(x, y) != glyph.at(x + 8, y);
    EXPECT_TRUE(differ);

    Pixels strip(m_lib, 213);
    EXPECT_EQ(strip.width(), 26);
    EXPECT_EQ(strip.height(), 26);
}

// The page copies the frame's corners and repeats its straight pieces along the list's sides;
// a piece that does not continue its corner shows a step at every joint.
TEST_F(ZxResPeopleAreaTest, ListFrameStraightPiecesContinueItsCorners)
{
    Pixels f(m_lib, 218);
    ASSERT_EQ(f.width(), 35);
    ASSERT_EQ(f.height(), 34);
    const COLORREF fill = f.at(13, 13);
    for (int i = 0; i < 4; ++i) {
        // Left side: source (31, 0), placed at the left corner's columns 0..3; right side:
        // source (27, 0), placed at the right corner's columns 22..25. 21 rows each.
        for (int y = 0; y < 21; ++y) {
            EXPECT_EQ(f.at(31 + i, y), f.at(i, 12)) << "left column " << i << " row " << y;
            EXPECT_EQ(f.at(27 + i, y), f.at(22 + i, 12)) << "right column " << i << " row " << y;
        }
        // Top: source (0, 30) at the top corner's rows 0..3; bottom: source (0, 26) at the
        // bottom corner's rows 22..25. 29 columns each.
        for (int x = 0; x < 29; ++x) {
            EXPECT_EQ(f.at(x, 30 + i), f.at(12, i)) << "top row " << i << " column " << x;
            EXPECT_EQ(f.at(x, 26 + i), f.at(12, 22 + i)) << "bottom row " << i << " column " << x;
        }
    }
    // Inside the band every corner meets the fill the page lays under the list.
    for (auto [x, y] : {std::pair{4, 12}, {12, 4}, {21, 12}, {12, 21}, {13, 13}, {8, 8}, {17, 17}})
        EXPECT_EQ(f.at(x, y), fill) << x << "," << y;
    EXPECT_NE(f.at(0, 12), fill) << "the band is drawn";
}

} // namespace
