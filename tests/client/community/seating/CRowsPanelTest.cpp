// The rows panel: the seats a row keeps from its description, the cell under a point, the cells'
// tips and the painted rows (a run of free seats, occupied looks, the member's own seat and the
// member's choice).

#include "client/community/seating/CRowsPanel.h"
#include "tests/client/community/seating/SeatMapKit.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using seatmaptest::RowDescription;

// Cells begin 7 pixels right of this corner and 18 below it, at (200, 29). Mouse points and canvas
// points share these coordinates, so the hit test and the painting are checked with the same
// numbers.
constexpr win::POINT kPanelOrigin{193, 11};
// The first row's label cell.
constexpr int kPanelCellX = 200, kPanelCellY = 29;

// A COLORREF holds red in its low byte: (255, 220, 90) becomes 0x005ADCFF.
constexpr win::COLORREF PanelRgb(int r, int g, int b)
{
    return static_cast<win::COLORREF>(r | (g << 8) | (b << 16));
}

// The fixture keeps two ways of counting seats apart: descriptions and texts number seats from 1,
// while the panel's calls take indexes from 0, with -1 for the row's label.
class CRowsPanelTest : public seatmaptest::SeatMapScreenTest
{
protected:
    CRowsPanelTest()
    {
        // The ids 5001 to 5003 are what FillRow goes by; hit tests and selections use the row's
        // index 0 to 2 instead.
        for (uint32_t k = 1; k <= 3; ++k)
            rows.push_back({5000 + k, "Row " + std::to_string(k)});
    }
    // Three rows of 16 seats: row 1 with members in seats 3, 4 and 6 (the last the member's
    // own), row 2 of ten seats, row 3 not loaded yet.
    void ShowLoaded()
    {
        // The section has to be set before its rows are filled. Row 1 is filled first, so its
        // looks start at the source's first number, which the painting test relies on. Index 5 in
        // SetMySeat is seat 6, where member 10 sits.
        panel.SetSection(0, 3, rows, 0, 16);
        panel.FillRow(5001, RowDescription(5001, 16, {{11, 3}, {12, 4}, {10, 6}}));
        panel.FillRow(5002, RowDescription(5002, 10, {}));
        panel.SetMySeat(0, 5);
    }
    // The left edge of a seat's cell: the label takes 58 pixels and each seat 19, so seat index 9
    // starts at 200 + 58 + 171 = 429.
    static int SeatX(int seat) { return kPanelCellX + 58 + 19 * seat; }
    static int RowY(int row) { return kPanelCellY + 29 * row; }

    std::vector<CAuditoriumRow> rows;
    CRowsPanel panel{kPanelOrigin, [](const ZxElementData& m) { return "Nick " + m.name(); },
                     seatmaptest::CountingLooks()};
};

TEST_F(CRowsPanelTest, ARowKeepsAtMostSixteenSeatsAndOnlyMembersInThem)
{
    // Only seats 1 and 16 can be kept, as indexes 0 and 15: 17 and 65535 lie past the row, 0 and
    // -1 before it, and the count of 40 is cut to 16.
    RowDescription description(5001, 40, {{1, 1}, {2, 16}, {3, 17}, {4, 0}, {5, -1}, {6, 65535}});
    // A group with a seat number is not a member.
    struct Group : ZxElementData
    {
        Group()
        {
            m_id = 7;
            m_type = kZxGroupType;
            // Seat 2 would be index 1, which must stay free below.
            m_locator = ZxLocator::ofNumber(2);
        }
    };
    description.Add(new Group);
    CRowSeats row({5001, "Row 1"});
    row.Fill(description, seatmaptest::CountingLooks());
    ASSERT_EQ(row.GetSeatCount(), 16);
    std::vector<int> occupied;
    // Runs past both ends on purpose: an index outside the row has to answer false.
    for (int s = -2; s < 20; ++s)
        if (row.IsOccupied(s))
            occupied.push_back(s);
    EXPECT_EQ(occupied, (std::vector<int>{0, 15}));
    EXPECT_EQ(row.GetMember(15)->id(), 2u);
    EXPECT_EQ(row.GetMember(16), nullptr);
    EXPECT_EQ(row.GetLook(7), 2) << "the eighth number of the source, modulo five";

    // This count would turn into -1 if it were narrowed to a signed int before being limited. The
    // second Fill also has to drop member 2 from index 15.
    RowDescription huge(5001, UINT32_MAX, {{9, 300}});
    row.Fill(huge, seatmaptest::CountingLooks());
    EXPECT_EQ(row.GetSeatCount(), 16);
    EXPECT_FALSE(row.IsOccupied(15));
    EXPECT_TRUE(row.IsLoaded());
    row.MarkStale();
    EXPECT_FALSE(row.IsLoaded());
}

TEST_F(CRowsPanelTest, HitTestFindsLoadedCellsOnly)
{
    // Starting from 0 shows that a miss writes -1 to both; in the table a miss also follows hits
    // whose values must not linger.
    int row = 0, seat = 0;
    EXPECT_FALSE(panel.HitTest(kPanelCellX + 70, kPanelCellY + 5, row, seat)) << "no rows yet";
    ShowLoaded();
    const struct
    {
        const char* what;
        int x, y;
        bool hit;
        int row, seat;
    } cases[] = {
        {"label cell", kPanelCellX + 10, kPanelCellY + 5, true, 0, -1},
        {"label's last column", kPanelCellX + 57, kPanelCellY + 28, true, 0, -1},
        {"first seat", kPanelCellX + 58, kPanelCellY, true, 0, 0},
        {"last seat of sixteen", SeatX(15) + 18, RowY(0) + 28, true, 0, 15},
        {"past the last seat", SeatX(16), RowY(0) + 3, false, -1, -1},
        {"tenth seat of a row of ten", SeatX(9) + 3, RowY(1) + 3, true, 1, 9},
        {"past a row of ten", SeatX(10) + 3, RowY(1) + 3, false, -1, -1},
        {"a row not loaded", SeatX(0) + 3, RowY(2) + 3, false, -1, -1},
        {"below the rows", SeatX(0) + 3, RowY(3) + 3, false, -1, -1},
        {"above the cells", SeatX(0) + 3, kPanelCellY - 1, false, -1, -1},
        {"outside the panel", 600, RowY(0) + 3, false, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(panel.HitTest(c.x, c.y, row, seat), c.hit) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
        EXPECT_EQ(seat, c.seat) << c.what;
    }
}

TEST_F(CRowsPanelTest, TipsTellHowToChooseOrWhoSitsThere)
{
    ShowLoaded();
    const struct
    {
        int row, seat;
        const char* tip;
        bool isMember;
    } cases[] = {
        {0, -1,
         "Click on this to select\nrow and then click\n\"Choose this Row\"\nbutton to be seated\nanywhere in this row.",
         false},
        {0, 0, "Click on this seat to\nselect it and then click\n\"Choose this Seat\"\nbutton to be seated here.",
         false},
        {0, 3, "Nick m12", true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails.
        bool isMember = !c.isMember;
        EXPECT_EQ(panel.GetCellTip(c.row, c.seat, isMember), c.tip) << c.seat;
        EXPECT_EQ(isMember, c.isMember) << c.seat;
    }
}

TEST_F(CRowsPanelTest, SelectionStaysInsideTheShownCells)
{
    ShowLoaded();
    // One step past each limit: three rows end at index 2, sixteen seats at index 15, and -1 is
    // the lowest seat, the label.
    for (win::POINT bad : {win::POINT{3, 0}, win::POINT{0, 16}, win::POINT{-2, 0}, win::POINT{0, -2}})
        EXPECT_FALSE(panel.SetSelection(bad.x, bad.y)) << bad.x << "," << bad.y;
    // Row index 2 was never filled: a row can be selected before its description arrives, though
    // the hit test finds nothing there.
    EXPECT_TRUE(panel.SetSelection(2, -1));
    EXPECT_EQ(panel.GetSelection().x, 2);
    EXPECT_EQ(panel.GetSelection().y, -1);
}

TEST_F(CRowsPanelTest, PaintsFreeRunsLooksTheOwnSeatAndTheChoice)
{
    ShowLoaded();
    seatmaptest::Canvas canvas(600, 300);
    panel.Paint(canvas.dc());
    // Row index 1, seat index 4: the cell starts at x = 200 + 58 + 76 = 334. The second Paint goes
    // over the first picture, so the frame must appear on an already painted canvas.
    ASSERT_TRUE(panel.SetSelection(1, 4));
    panel.Paint(canvas.dc());
    canvas.save("seatmap-rows");

    // Row 1: seats 1-2 free (a run), 3 and 4 occupied in looks 2 and 3 (the source counts every
    // seat), 5 free, 6 the member's own; shirts at (9, 21) of a cell, the own seat's glow at (9, 2).
    const win::COLORREF white = PanelRgb(255, 255, 255);
    EXPECT_EQ(canvas.at(SeatX(2) + 9, RowY(0) + 21), PanelRgb(60, 150, 80)) << "look 2";
    EXPECT_EQ(canvas.at(SeatX(3) + 9, RowY(0) + 21), PanelRgb(150, 70, 160)) << "look 3";
    EXPECT_EQ(canvas.at(SeatX(5) + 9, RowY(0) + 2), PanelRgb(255, 220, 90)) << "own seat";
    EXPECT_NE(canvas.at(SeatX(0) + 9, RowY(0) + 15), white) << "the run of free seats";
    EXPECT_NE(canvas.at(SeatX(0) + 9, RowY(2) + 15), white) << "a row not loaded shows free seats";
    // The white frame between cells, the blue one round the chosen seat (two pixels wide).
    EXPECT_EQ(canvas.at(SeatX(1) - 1, RowY(0) + 10), white);
    // The frame's left side covers x = 333 and 332, in the neighbouring cell; its right side is
    // met at 351, inside the chosen one.
    EXPECT_EQ(canvas.at(SeatX(4) - 1, RowY(1) + 10), PanelRgb(0, 0, 255));
    EXPECT_EQ(canvas.at(SeatX(4) - 2, RowY(1) + 10), PanelRgb(0, 0, 255));
    EXPECT_EQ(canvas.at(SeatX(4) + 17, RowY(1) + 10), PanelRgb(0, 0, 255));
    // The panel's green border.
    EXPECT_EQ(canvas.at(kPanelOrigin.x, kPanelOrigin.y + 100), PanelRgb(0, 128, 0));
}

TEST_F(CRowsPanelTest, AnUnusedSectionPaintsItsWordsOverWhatWasShown)
{
    ShowLoaded();
    seatmaptest::Canvas canvas(600, 300);
    panel.Paint(canvas.dc());
    panel.SetUnused(40);
    panel.Paint(canvas.dc());
    canvas.save("seatmap-unused");
    // This pixel was the shirt of look 2 before, so white shows that the old rows were cleared.
    EXPECT_EQ(canvas.at(SeatX(2) + 9, RowY(0) + 21), PanelRgb(255, 255, 255));
    int dark = 0;
    // Samples every second line of a 60 pixel band across the panel's width. Only pure black
    // counts, so the green border cannot pass for lettering.
    for (int y = kPanelOrigin.y + 100; y < kPanelOrigin.y + 160; y += 2)
        for (int x = kPanelOrigin.x; x < kPanelOrigin.x + CRowsPanel::kWidth; ++x)
            dark += canvas.at(x, y) == 0;
    EXPECT_GT(dark, 0) << "the words in the middle";
}

} // namespace
