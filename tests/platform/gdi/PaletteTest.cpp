#include "platform/gdi/SystemPalette.h"
#include "platform/gdi/WinGdi.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace win {
namespace {

using test::MemDC;

HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries)
{
    std::vector<uint8_t> buf(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = WORD(entries.size());
    std::copy(entries.begin(), entries.end(), lp->palPalEntry);
    return CreatePalette(lp);
}

class PaletteTest : public ::testing::Test
{
protected:
    void SetUp() override { gdi::ResetSystemPalette(); }
    void TearDown() override
    {
        gdi::SetPaletteChangeHook(nullptr);
        gdi::ResetSystemPalette();
    }
};

TEST_F(PaletteTest, PaletteRelativeColoursOnATrueColourSurface)
{
    HPALETTE pal = MakePalette({{10, 20, 30, 0}, {200, 100, 50, 0}});
    MemDC dc(3, 1);
    HPALETTE old = SelectPalette(dc, pal, FALSE);
    ASSERT_TRUE(old);
    SetPixelV(dc, 0, 0, PALETTEINDEX(1));
    SetPixelV(dc, 1, 0, PALETTERGB(1, 2, 3));
    SetPixelV(dc, 2, 0, PALETTEINDEX(7)); // beyond the palette: its first entry
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(200, 100, 50));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(10, 20, 30));
    EXPECT_EQ(SelectPalette(dc, old, FALSE), pal);
    DeleteObject(pal);
}

TEST_F(PaletteTest, RealizeCountsTheSystemEntriesThatChange)
{
    int changes = 0;
    gdi::SetPaletteChangeHook([&] { ++changes; });
    // Black and white are static colours; the three others need entries.
    HPALETTE first =
        MakePalette({{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 2, 2, 0}, {255, 255, 255, 0}, {3, 3, 3, 0}});
    HPALETTE second = MakePalette({{1, 1, 1, 0}, {9, 9, 9, 0}});
    MemDC dc(1, 1);
    EXPECT_EQ(RealizePalette(dc), 0u); // the default palette is the static colours
    SelectPalette(dc, first, FALSE);
    EXPECT_EQ(RealizePalette(dc), 3u);
    EXPECT_EQ(RealizePalette(dc), 0u);
    EXPECT_EQ(changes, 1);
    // In the background only the new colour takes a free entry.
    SelectPalette(dc, second, TRUE);
    EXPECT_EQ(RealizePalette(dc), 1u);
    EXPECT_EQ(RealizePalette(dc), 0u);
    // In the foreground the second palette takes over the non-static entries: 10 keeps its
    // colour, 11 changes, 12 and 13 are freed.
    SelectPalette(dc, second, FALSE);
    EXPECT_EQ(RealizePalette(dc), 3u);
    PALETTEENTRY sys[2]{};
    EXPECT_EQ(GetSystemPaletteEntries(dc, 10, 2, sys), 2u);
    EXPECT_EQ(sys[0].peRed, 1);
    EXPECT_EQ(sys[1].peRed, 9);
    EXPECT_EQ(changes, 3);
    SelectPalette(dc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(PaletteTest, AFullPaletteCollapsesRepeatsAndBackgroundColoursTakeOnlyFreeEntries)
{
    const PALETTEENTRY grey{1, 1, 1, 0};
    std::vector<PALETTEENTRY> many{
        {0, 0, 0, 0}, grey, grey, {1, 1, 1, PC_NOCOLLAPSE}, {2, 2, 2, PC_EXPLICIT}};
    for (int i = 0; i < 240; ++i)
        many.push_back({BYTE(i), 0, 5, 0});
    many.push_back(grey);
    HPALETTE full = MakePalette(many);
    HPALETTE twoNew = MakePalette({{7, 7, 7, 0}, {233, 0, 5, 0}, {8, 8, 8, 0}, {7, 7, 7, 0}});
    HPALETTE justGrey = MakePalette({grey});
    MemDC dc(1, 1);
    auto system = [&] {
        std::vector<PALETTEENTRY> entries(256);
        EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries.data()), 256u);
        // The numbered colours of the full palette read as 1000 + their red, the others as red.
        std::vector<int> reds;
        for (int i = 10; i < 246; ++i) {
            const PALETTEENTRY& e = entries[size_t(i)];
            reds.push_back((e.peGreen == 0 && e.peBlue == 5 ? 1000 : 0) + e.peRed);
        }
        return reds;
    };

    // Black is static, the repeated grey collapses unless it may not, the explicit entry takes
    // nothing, and the colours beyond the last free entry are left out.
    SelectPalette(dc, full, FALSE);
    EXPECT_EQ(RealizePalette(dc), 236u);
    std::vector<int> expected{1, 1};
    for (int i = 0; i < 234; ++i)
        expected.push_back(1000 + i);
    EXPECT_EQ(system(), expected);

    // In the background with no free entry nothing changes.
    SelectPalette(dc, twoNew, TRUE);
    EXPECT_EQ(RealizePalette(dc), 0u);
    EXPECT_EQ(system(), expected);

    // Once entries are free again, each new colour takes the first one, once.
    SelectPalette(dc, justGrey, FALSE);
    EXPECT_EQ(RealizePalette(dc), 235u);
    SelectPalette(dc, twoNew, TRUE);
    EXPECT_EQ(RealizePalette(dc), 3u);
    const std::vector<int> after = system();
    EXPECT_EQ(std::vector<int>(after.begin(), after.begin() + 5), (std::vector<int>{1, 7, 1233, 8, 0}));
    SelectPalette(dc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(full);
    DeleteObject(twoNew);
    DeleteObject(justGrey);
}

TEST_F(PaletteTest, EntriesAndNearestIndex)
{
    HPALETTE pal = MakePalette({{0, 0, 0, 0}, {250, 0, 0, 0}, {0, 0, 250, 0}});
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 3u);
    WORD count = 0;
    EXPECT_EQ(GetObject(pal, sizeof(count), &count), 2);
    EXPECT_EQ(count, 3);
    PALETTEENTRY e[3]{};
    EXPECT_EQ(GetPaletteEntries(pal, 1, 5, e), 2u);
    EXPECT_EQ(e[0].peRed, 250);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(10, 10, 200)), 2u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(200, 10, 10)), 1u);
    PALETTEENTRY green{0, 255, 0, 0};
    EXPECT_EQ(SetPaletteEntries(pal, 0, 1, &green), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 200, 0)), 0u);
    DeleteObject(pal);
    LOGPALETTE bad{0x200, 1, {{0, 0, 0, 0}}};
    EXPECT_FALSE(CreatePalette(&bad));
}

} // namespace
} // namespace win
