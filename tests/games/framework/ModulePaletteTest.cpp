/*
 * Pins down the fixed 256-colour table and the logical palette built from it. The first test
 * recomputes the table from its rule: twenty system colours split between the two ends, one lone
 * colour at index 10 and a filtered colour cube in between. The second reads a created palette
 * back and compares it entry by entry with that same table, so it relies on the first for the
 * values themselves.
 */
#include "games/framework/ModulePalette.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using Rgb = std::tuple<int, int, int>;

Rgb At(int i)
{
    const win::PALETTEENTRY& e = ModulePaletteColors()[size_t(i)];
    return {e.peRed, e.peGreen, e.peBlue};
}

TEST(ModulePaletteTest, EveryEntryAsTheTableHasIt)
{
    const Rgb system[20] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},     {128, 128, 0}, {0, 0, 128},
                            {128, 0, 128},   {0, 128, 128}, {192, 192, 192}, {0, 0, 0},     {0, 0, 0},
                            {0, 0, 0},       {0, 0, 0},     {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                            {255, 255, 0},   {0, 0, 255},   {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
    // Ten system colours sit at 0 to 9 and ten at 246 to 255; i = 9 checks entries 9 and 255.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(At(i), system[i]) << i;
        EXPECT_EQ(At(246 + i), system[10 + i]) << 246 + i;
    }
    // This is the cube colour that would follow entry 245, (255, 145, 0), in the loop order below.
    EXPECT_EQ(At(10), Rgb(255, 145, 85));
    // The cube, blue fastest, without the colours the system entries hold.
    const int redGreen[8] = {0, 36, 72, 109, 145, 182, 218, 255};
    const int blue[4] = {0, 85, 170, 255};
    const std::set<Rgb> taken(std::begin(system), std::end(system));
    // The cube has 8 * 8 * 4 = 256 colours, of which 8 are system colours. The remaining 248
    // exceed the 235 places from 11 to 245, so the walk stops filling at 245 and index must end at
    // 246.
    int index = 11;
    for (int r : redGreen)
        for (int g : redGreen)
            for (int b : blue)
                if (!taken.count({r, g, b}) && index <= 245) {
                    EXPECT_EQ(At(index), Rgb(r, g, b)) << index;
                    ++index;
                }
    EXPECT_EQ(index, 246);
    EXPECT_EQ(At(11), Rgb(0, 0, 85));
    EXPECT_EQ(At(245), Rgb(255, 145, 0));
    for (const auto& e : ModulePaletteColors())
        EXPECT_EQ(e.peFlags, 0);
}

TEST(ModulePaletteTest, TheLogicalPaletteHoldsTheEntries)
{
    win::CPalette palette;
    ASSERT_TRUE(CreateModulePalette(palette));
    EXPECT_EQ(palette.GetEntryCount(), 256);
    win::PALETTEENTRY entries[256];
    // An assertion, because the loop below would otherwise read entries that were not filled.
    ASSERT_EQ(palette.GetPaletteEntries(0, 256, entries), 256u);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(std::make_tuple(entries[i].peRed, entries[i].peGreen, entries[i].peBlue),
                  std::make_tuple(ModulePaletteColors()[size_t(i)].peRed, ModulePaletteColors()[size_t(i)].peGreen,
                                  ModulePaletteColors()[size_t(i)].peBlue))
            << i;
}

} // namespace
