// The auditorium layout: rows and sections from what the place's description tells, the cap at
// the chart's 108 sections, the sections outside the chart, the tips and where the member sits.

#include "client/community/seating/CAuditoriumLayout.h"
#include "tests/client/community/seating/SeatMapKit.h"

#include <gtest/gtest.h>

namespace {

// Checks how a row count, a seat count, a label and a base id become sections of eight rows, and
// how rows, tips and the member's seat are then looked up. The tests load their own layouts and
// read results through output parameters. Indexes count from 0 while ids, labels and tips count
// from 1, so row index 8 has the base id plus 9.
class CAuditoriumLayoutTest : public seatmaptest::SeatMapScreenTest
{
};

TEST_F(CAuditoriumLayoutTest, SectionsHoldEightRowsUpToTheChartsCapacity)
{
    // 20 rows fill sections of 8, 8 and 4; 1000 rows are cut to 108 x 8 = 864.
    const struct
    {
        uint32_t rows;
        int sectionCount;
        int rowCount;
        int lastCount; // rows of the last section in use
    } cases[] = {{20, 3, 20, 4}, {16, 2, 16, 8}, {1, 1, 1, 1}, {1000, 108, 864, 8}, {864, 108, 864, 8},
                 {0, 0, 0, 0}, {65535, 108, 864, 8}};
    for (const auto& c : cases) {
        CAuditoriumLayout layout;
        layout.Load({c.rows, 16, "Row", 5000}, nullptr);
        EXPECT_EQ(layout.GetSectionCount(), c.sectionCount) << c.rows;
        EXPECT_EQ(layout.GetRowCount(), c.rowCount) << c.rows;
        int count = -1, first = -1, seats = -1;
        // With no rows this asks for section -1, which must still set the count to 0 and report 16
        // seats. The -1 presets expose an output left unwritten.
        layout.GetSection(c.sectionCount - 1, count, first, seats);
        EXPECT_EQ(count, c.lastCount) << c.rows;
        EXPECT_EQ(seats, 16) << c.rows;
        EXPECT_FALSE(layout.IsSectionInUse(c.sectionCount)) << c.rows;
    }
}

TEST_F(CAuditoriumLayoutTest, RowKOfTheSecondContainerHasItsIdPlusKAndTheNumberedLabel)
{
    CAuditoriumLayout layout;
    layout.Load({20, 16, "Balcony", 5000}, nullptr);
    int count, first, seats;
    // The returned list holds the rows of all sections, so first indexes into it and back() is row
    // 20, not the end of section 1.
    const auto& rows = layout.GetSection(1, count, first, seats);
    ASSERT_EQ(count, 8);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(rows[first].id, 5009u);
    EXPECT_EQ(rows[first].label, "Balcony 9");
    EXPECT_EQ(rows.back().id, 5020u);
    EXPECT_EQ(rows.back().label, "Balcony 20");
    int section, row;
    // 5017 is row index 16: 16 / 8 gives section 2, remainder 0.
    EXPECT_TRUE(layout.FindRow(5017, section, row));
    EXPECT_EQ(section, 2);
    EXPECT_EQ(row, 0);
    // One past the last id, 5020; the failed search must overwrite the section and row found
    // before.
    EXPECT_FALSE(layout.FindRow(5021, section, row));
    EXPECT_EQ(section, -1);
    EXPECT_EQ(row, -1);
}

TEST_F(CAuditoriumLayoutTest, SectionsOutsideTheChartOrWithoutRowsAreNotInUse)
{
    CAuditoriumLayout layout;
    layout.Load({20, 16, "Row", 5000}, nullptr);
    // 20 rows use sections 0 to 2, so 3 is the first unused one, 107 the chart's last and 108 just
    // past it.
    for (int section : {-1, 3, 4, 107, 108, 1000, INT32_MIN}) {
        int count = -1, first = -1, seats = -1;
        EXPECT_FALSE(layout.IsSectionInUse(section)) << section;
        layout.GetSection(section, count, first, seats);
        EXPECT_EQ(count, 0) << section;
        EXPECT_EQ(first, 0) << section;
        EXPECT_EQ(layout.GetSectionTip(section), "This section is not in use.\nPlease select another section.")
            << section;
    }
    for (int section : {0, 1, 2})
        EXPECT_TRUE(layout.IsSectionInUse(section)) << section;

    CAuditoriumLayout empty;
    empty.Load({0, 16, "Row", 5000}, nullptr);
    EXPECT_EQ(empty.GetSectionCount(), 0);
    EXPECT_FALSE(empty.IsSectionInUse(0));
}

TEST_F(CAuditoriumLayoutTest, TipsNameTheFirstRowOrTheFirstAndLast)
{
    CAuditoriumLayout layout;
    // The seventeenth row is alone in section index 2, so its tip names one row instead of a
    // range.
    layout.Load({17, 16, "Row", 5000}, nullptr);
    EXPECT_EQ(layout.GetSectionTip(0), "Section 1.\nRow 1 - Row 8.\nClick here to zoom\ninto this section.");
    EXPECT_EQ(layout.GetSectionTip(2), "Section 3.\nRow 17.\nClick here to zoom\ninto this section.");
}

TEST_F(CAuditoriumLayoutTest, LocatesTheMemberInItsRowOrNowhere)
{
    CAuditoriumLayout layout;
    // Id 5011 is row index 10, the third row of section 1; seat 4 becomes index 3.
    const CAuditoriumLayout::Seat inRow11{5011, 4};
    layout.Load({20, 16, "Row", 5000}, &inRow11);
    int section, row, seat;
    layout.GetMyPosition(section, row, seat);
    EXPECT_EQ(section, 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(seat, 3);

    // Below the first row id, 5001; failing to locate clears the earlier position.
    const CAuditoriumLayout::Seat elsewhere{4999, 1};
    EXPECT_FALSE(layout.LocateMyself(&elsewhere));
    layout.GetMyPosition(section, row, seat);
    EXPECT_EQ(section, -1);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(seat, -1);
    // Sets a position again, so the -1 after the null call cannot be left over from the previous
    // failure.
    EXPECT_TRUE(layout.LocateMyself(&inRow11));
    EXPECT_FALSE(layout.LocateMyself(static_cast<const CAuditoriumLayout::Seat*>(nullptr)));
    layout.GetMyPosition(section, row, seat);
    EXPECT_EQ(section, -1);
}

} // namespace
