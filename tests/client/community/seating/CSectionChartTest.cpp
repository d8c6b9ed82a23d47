// The seat map's chart: the generated table against the hit test (every section found at its
// centre, the four sections the map is known by, nothing between sections, no pixel in two) and
// the picture with the sections not in use, the shown one and the member's own.

#include "client/community/seating/CSectionChart.h"
#include "client/community/seating/SectionQuads.h"
#include "resources/ZxRes.h"
#include "tests/client/community/seating/SeatMapKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr win::POINT kChartOrigin{3, 11};

// The mean of the corners: inside any convex quadrilateral.
win::POINT Inside(int section)
{
    int x = 0, y = 0;
    for (const win::POINT& p : kSectionQuads[section]) {
        x += p.x;
        y += p.y;
    }
    return {kChartOrigin.x + x / 4, kChartOrigin.y + y / 4};
}

class CSectionChartTest : public seatmaptest::SeatMapScreenTest
{
protected:
    CSectionChart chart{kChartOrigin};
};

TEST_F(CSectionChartTest, EverySectionIsHitInsideItself)
{
    for (int section = 0; section < kSectionCount; ++section) {
        const win::POINT p = Inside(section);
        EXPECT_EQ(chart.HitTest(p.x, p.y), section);
    }
}

TEST_F(CSectionChartTest, TheFourKnownSectionsStandWhereTheMapSaysAndInsideTheChart)
{
    const struct
    {
        int section;
        SectionQuad quad;
    } known[] = {
        {0, {{{52, 182}, {45, 174}, {49, 164}, {56, 172}}}},
        {8, {{{129, 170}, {135, 163}, {141, 172}, {134, 182}}}},
        {9, {{{40, 170}, {32, 162}, {38, 152}, {44, 159}}}},
        {107, {{{161, 46}, {167, 33}, {175, 40}, {169, 52}}}},
    };
    for (const auto& k : known)
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(kSectionQuads[k.section][corner].x, k.quad[corner].x) << k.section << " " << corner;
            EXPECT_EQ(kSectionQuads[k.section][corner].y, k.quad[corner].y) << k.section << " " << corner;
        }
    for (int section = 0; section < kSectionCount; ++section)
        for (const win::POINT& p : kSectionQuads[section]) {
            EXPECT_TRUE(p.x >= 7 && p.x <= 176 && p.y >= 8 && p.y <= 182) << section;
        }
}

TEST_F(CSectionChartTest, PointsOutsideEverySectionHitNothing)
{
    // The chart's corners, the stage, the legend, gaps between arcs and sections, and outside.
    const win::POINT outside[] = {{3, 11},   {189, 270}, {96, 210}, {20, 240}, {2, 100},
                                  {191, 50}, {96, 5},    {3 + 93, 11 + 170}};
    for (const win::POINT& p : outside)
        EXPECT_EQ(chart.HitTest(p.x, p.y), -1) << p.x << "," << p.y;
}

TEST_F(CSectionChartTest, NoPixelLiesInTwoSections)
{
    std::vector<int> owner(CSectionChart::kWidth * CSectionChart::kHeight, -1);
    for (int section = 0; section < kSectionCount; ++section) {
        const SectionQuad& q = kSectionQuads[section];
        win::HRGN region = win::CreatePolygonRgn(q.data(), 4, win::ALTERNATE);
        int pixels = 0;
        for (int y = 0; y < CSectionChart::kHeight; ++y)
            for (int x = 0; x < CSectionChart::kWidth; ++x) {
                if (!win::PtInRegion(region, x, y))
                    continue;
                ++pixels;
                int& o = owner[y * CSectionChart::kWidth + x];
                EXPECT_EQ(o, -1) << "pixel " << x << "," << y << " in " << o << " and " << section;
                o = section;
            }
        win::DeleteObject(region);
        EXPECT_GT(pixels, 20) << section;
    }
    // Between the sections, a grid over the whole picture: the hit test finds the pixel's owner
    // or nothing.
    for (int y = 1; y < CSectionChart::kHeight; y += 4)
        for (int x = 1; x < CSectionChart::kWidth; x += 4)
            ASSERT_EQ(chart.HitTest(kChartOrigin.x + x, kChartOrigin.y + y), owner[y * CSectionChart::kWidth + x])
                << x << "," << y;
}

TEST_F(CSectionChartTest, PaintsUnusedSelectedAndCurrentSectionsInTheirColours)
{
    seatmaptest::Canvas canvas(200, 280);
    chart.SetInUseCount(3);
    EXPECT_TRUE(chart.SetSelected(4));
    EXPECT_TRUE(chart.SetCurrent(9));
    chart.Paint(canvas.dc());
    canvas.save("seatmap-chart");

    // The picture's sections, and the edition's colour 0 without its palette flag.
    const win::COLORREF inUse = 0x003434A8, unused = ::GetColor(0) & 0x00FFFFFF;
    const struct
    {
        int section;
        win::COLORREF colour;
    } expected[] = {{0, inUse}, {1, inUse}, {2, inUse}, {3, unused}, {4, CSectionChart::kSelectedColour},
                    {9, CSectionChart::kCurrentColour}, {50, unused}, {107, unused}};
    for (const auto& e : expected) {
        const win::POINT p = Inside(e.section);
        EXPECT_EQ(canvas.at(p.x, p.y), e.colour) << e.section;
    }
}

TEST_F(CSectionChartTest, TheLegendStaysOnTheChartWithItsLongestTexts)
{
    // The rows panel starts a few pixels right of the chart: lettering past the chart's edge is
    // painted over there and read cut ("Place cursor over section to selec").
    seatmaptest::Canvas canvas(CSectionChart::kWidth + 80, 290);
    chart.SetInUseCount(108);
    chart.SetSelected(107);
    chart.SetCurrent(107);
    chart.Paint(canvas.dc());
    canvas.save("seatmap-chart-legend");

    const win::RECT rect = chart.GetRect();
    const int legendTop = rect.top + 201;
    for (int y = legendTop; y < rect.bottom; ++y)
        for (int x = rect.right; x < CSectionChart::kWidth + 80; ++x)
            ASSERT_EQ(canvas.at(x, y), 0x00FFFFFFu) << "lettering at " << x << "," << y;
    // Each of the four lines is still drawn.
    for (int line : {0, 15, 30, 43}) {
        bool lettered = false;
        for (int y = legendTop + line; y < legendTop + line + 12 && !lettered; ++y)
            for (int x = rect.left + 10; x < rect.left + 60 && !lettered; ++x)
                lettered = canvas.at(x, y) != 0x00FFFFFFu;
        EXPECT_TRUE(lettered) << "line " << line;
    }
}

TEST_F(CSectionChartTest, SectionsOutsideTheChartAreStoredAsNone)
{
    EXPECT_FALSE(chart.SetSelected(108));
    EXPECT_EQ(chart.GetSelected(), -1);
    EXPECT_FALSE(chart.SetCurrent(-2));
    EXPECT_EQ(chart.GetCurrent(), -1);
    EXPECT_TRUE(chart.SetCurrent(107));
    EXPECT_EQ(chart.GetCurrent(), 107);
}

} // namespace
