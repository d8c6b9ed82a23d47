#pragma once

#include "resources/ZxStringIds.h"
// The auditorium's rows as the seat map shows them: every row of the current auditorium (its id
// and label, both told by the place's description, never sent row by row), grouped eight to a
// section for the chart's 108 sections, and where the local member sits. One layout serves the
// whole run; each map dialog reloads it as it starts.
//
//     CAuditoriumLayout layout;
//     layout.Load(place);                    // rows, sections and the member's seat
//     int count, first, seats;
//     const auto& rows = layout.GetSection(2, count, first, seats);

#include <cstdint>
#include <string>
#include <vector>

class ZxPlace;

struct CAuditoriumRow
{
    uint32_t id = 0;
    std::string label;
};

class CAuditoriumLayout
{
public:
    static constexpr int kSectionCapacity = 108, kRowsPerSection = 8;
    static constexpr int kMaxRows = kSectionCapacity * kRowsPerSection;
    static constexpr int kDefaultSeatsPerRow = 16;
    // Strings of the resource library.
    static constexpr unsigned kStringSection = kStrSection, kStringZoomHint = 1301, kStringNotInUse = 1312;

    // What an auditorium's description tells of its rows: row k (1-based) has the id of the
    // place's second container plus k and the label "rowLabel k".
    struct Shape
    {
        uint32_t rowCount = 0;
        uint32_t seatsPerRow = 0;
        std::string rowLabel;
        uint32_t rowBase = 0;
    };
    // Where a member sits: its row's id and its 1-based seat number.
    struct Seat
    {
        uint32_t rowId = 0;
        int number = 0;
    };

    // Rebuilds from the place (none, or one without rows: no sections), then locates its own
    // member.
    void Load(const ZxPlace* place);
    void Load(const Shape& shape, const Seat* mine);
    // The own member's seat when it sits in a row of the place; false (and no seat) otherwise.
    bool LocateMyself(const ZxPlace* place);
    bool LocateMyself(const Seat* mine);

    bool FindRow(uint32_t rowId, int& section, int& row) const;
    // The rows array with the section's first row, row count and seats per row; a section not
    // in use has no rows (count and firstRow 0).
    const std::vector<CAuditoriumRow>& GetSection(int section, int& count, int& firstRow, int& seats) const;
    bool IsSectionInUse(int section) const;
    void GetMyPosition(int& section, int& row, int& seat) const;
    int GetSectionCount() const { return m_sectionCount; }
    int GetRowCount() const { return m_rowCount; }
    std::string GetSectionTip(int section) const;

    static Shape ShapeOf(const ZxPlace* place);

private:
    int m_rowCount = 0;
    int m_seatsPerRow = kDefaultSeatsPerRow;
    int m_sectionCount = 0;
    int m_rowsInLastSection = kRowsPerSection;
    std::vector<CAuditoriumRow> m_rows;
    int m_mySection = -1, m_myRow = -1, m_mySeat = -1;
};
