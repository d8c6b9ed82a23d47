#include "games/framework/ModulePalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using Rgb = std::tuple<int, int, int>;

Rgb Of(const ModulePaletteColor& c)
{
    return {c.red, c.green, c.blue};
}

TEST(ModulePaletteTest, SystemColoursAtBothEndsAndTheCubeBetweenBlueFastest)
{
    const std::vector<Rgb> low = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0}, {0, 0, 128},
                                  {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {0, 0, 0},     {0, 0, 0}};
    const std::vector<Rgb> high = {{0, 0, 0},     {0, 0, 0},      {128, 128, 128}, {255, 0, 0},
                                   {0, 255, 0},   {255, 255, 0},  {0, 0, 255},     {255, 0, 255},
                                   {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Of(kModulePalette[i]), low[i]) << i;
        EXPECT_EQ(Of(kModulePalette[246 + i]), high[i]) << 246 + i;
    }
    EXPECT_EQ(Of(kModulePalette[10]), Rgb(255, 145, 85));

    // The cube in order, without what the system colours already hold.
    std::vector<Rgb> cube;
    for (int r : {0, 36, 72, 109, 145, 182, 218, 255})
        for (int g : {0, 36, 72, 109, 145, 182, 218, 255})
            for (int b : {0, 85, 170, 255}) {
                const Rgb c{r, g, b};
                if (std::find(low.begin(), low.end(), c) == low.end() &&
                    std::find(high.begin(), high.end(), c) == high.end())
                    cube.push_back(c);
            }
    ASSERT_EQ(cube.size(), 248u); // 235 between the system colours, entry 10, twelve unused
    for (int i = 11; i <= 245; ++i)
        EXPECT_EQ(Of(kModulePalette[i]), cube[i - 11]) << i;
    EXPECT_EQ(cube[235], Rgb(255, 145, 85));
}

} // namespace
