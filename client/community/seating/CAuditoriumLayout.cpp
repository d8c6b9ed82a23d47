/*
 * Turns a place's description into one flat list of labelled rows, and answers which section and
 * row a row id falls in. Loading makes the rows first and locates the member afterwards, because
 * the search runs over those rows. Sections are not stored as lists: each is a span of the flat
 * list worked out from its index. Indexes count from 0, while labels and seat numbers count from
 * 1.
 */
#include "client/community/seating/CAuditoriumLayout.h"

#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

namespace {

const std::vector<CAuditoriumRow> kNoRows;

} // namespace

CAuditoriumLayout::Shape CAuditoriumLayout::ShapeOf(const ZxPlace* place)
{
    Shape shape;
    if (!place)
        return shape;
    shape.rowCount = place->auditoriumRows();
    shape.seatsPerRow = place->auditoriumValue();
    shape.rowLabel = place->auditoriumRowName();
    shape.rowBase = place->list1() ? place->list1()->id() : 0;
    return shape;
}

void CAuditoriumLayout::Load(const ZxPlace* place)
{
    Load(ShapeOf(place), nullptr);
    LocateMyself(place);
}

void CAuditoriumLayout::Load(const Shape& shape, const Seat* mine)
{
    m_mySection = m_myRow = m_mySeat = -1;
    // Rows beyond the chart's sections are never shown, so they are not made either.
    m_rowCount = static_cast<int>(std::min<uint32_t>(shape.rowCount, kMaxRows));
    // Clamped before the cast, since a count above INT32_MAX would otherwise turn negative.
    m_seatsPerRow = static_cast<int>(std::min<uint32_t>(shape.seatsPerRow, INT32_MAX));
    m_rows.clear();
    m_rows.reserve(m_rowCount);
    // With rowBase 100 and label "Row", the first row gets id 101 and label "Row 1".
    for (int k = 1; k <= m_rowCount; ++k)
        m_rows.push_back({shape.rowBase + static_cast<uint32_t>(k), shape.rowLabel + " " + std::to_string(k)});
    m_sectionCount = m_rowCount / kRowsPerSection;
    // 20 rows give 20 / 8 = 2 full sections plus a third holding 4; with 16 rows the remainder is
    // 0, so the last section keeps all 8.
    m_rowsInLastSection = kRowsPerSection;
    if (m_rowCount % kRowsPerSection > 0) {
        ++m_sectionCount;
        m_rowsInLastSection = m_rowCount % kRowsPerSection;
    }
    LocateMyself(mine);
}

bool CAuditoriumLayout::LocateMyself(const ZxPlace* place)
{
    const ZxMember* me = place ? place->myself() : nullptr;
    const ZxElement* row = me ? me->parent() : nullptr;
    // A member whose parent is not a row group counts as unseated, and the null call clears any
    // earlier position.
    if (!row || row->type() != kZxRowGroup)
        return LocateMyself(static_cast<const Seat*>(nullptr));
    const Seat seat{row->id(), static_cast<int>(me->locator().number())};
    return LocateMyself(&seat);
}

bool CAuditoriumLayout::LocateMyself(const Seat* mine)
{
    m_mySection = m_myRow = m_mySeat = -1;
    if (!mine)
        return false;
    if (!FindRow(mine->rowId, m_mySection, m_myRow))
        return false;
    // Seat number 0 gives -1, the same as no seat, although section and row stay set.
    m_mySeat = mine->number - 1;
    return true;
}

bool CAuditoriumLayout::FindRow(uint32_t rowId, int& section, int& row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == rowId) {
            // Index 19 becomes section 2, row 3.
            section = static_cast<int>(i) / kRowsPerSection;
            row = static_cast<int>(i) % kRowsPerSection;
            return true;
        }
    }
    section = row = -1;
    return false;
}

const std::vector<CAuditoriumRow>& CAuditoriumLayout::GetSection(int section, int& count, int& firstRow,
                                                                 int& seats) const
{
    // Seats per row is filled in even for a section not in use.
    seats = m_seatsPerRow;
    if (!IsSectionInUse(section)) {
        count = firstRow = 0;
        return kNoRows;
    }
    // The whole list is returned, so callers must add firstRow to reach the section's own rows.
    firstRow = kRowsPerSection * section;
    count = section == m_sectionCount - 1 ? m_rowsInLastSection : kRowsPerSection;
    return m_rows;
}

bool CAuditoriumLayout::IsSectionInUse(int section) const
{
    return section >= 0 && section < kSectionCapacity && section < m_sectionCount;
}

void CAuditoriumLayout::GetMyPosition(int& section, int& row, int& seat) const
{
    section = m_mySection;
    row = m_myRow;
    seat = m_mySeat;
}

std::string CAuditoriumLayout::GetSectionTip(int section) const
{
    int count = 0, first = 0, seats = 0;
    GetSection(section, count, first, seats);
    if (count == 0)
        return win::AfxLoadString(kStringNotInUse);
    const std::string head = win::AfxLoadString(kStringSection) + " " + std::to_string(section + 1) + ".\n";
    // A section with a single row shows one label instead of a range.
    std::string rows = m_rows[first].label;
    if (count >= 2)
        rows += " - " + m_rows[first + count - 1].label;
    return head + rows + ".\n" + win::AfxLoadString(kStringZoomHint);
}
