// Any row count, seat count, row base, label and seat of the member (read from the bytes) into
// the auditorium layout: no crash, at most 864 rows in at most 108 sections of at most 8 rows,
// every section's rows inside the rows array, and the member found only in a row there is.
#include "client/community/seating/CAuditoriumLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

uint32_t Take32(const uint8_t*& data, size_t& size)
{
    uint32_t v = 0;
    const size_t n = size < 4 ? size : 4;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CAuditoriumLayout::Shape shape;
    shape.rowCount = Take32(data, size);
    shape.seatsPerRow = Take32(data, size);
    shape.rowBase = Take32(data, size);
    CAuditoriumLayout::Seat seat;
    seat.rowId = Take32(data, size);
    seat.number = static_cast<int>(Take32(data, size));
    shape.rowLabel.assign(reinterpret_cast<const char*>(data), size);

    CAuditoriumLayout layout;
    layout.Load(shape, &seat);
    if (layout.GetRowCount() > CAuditoriumLayout::kMaxRows ||
        layout.GetSectionCount() > CAuditoriumLayout::kSectionCapacity)
        __builtin_trap();
    for (int section = -2; section < CAuditoriumLayout::kSectionCapacity + 2; ++section) {
        int count = 0, first = 0, seats = 0;
        const auto& rows = layout.GetSection(section, count, first, seats);
        if (count < 0 || count > CAuditoriumLayout::kRowsPerSection ||
            static_cast<size_t>(first) + static_cast<size_t>(count) > rows.size())
            __builtin_trap();
        if ((count > 0) != layout.IsSectionInUse(section))
            __builtin_trap();
        (void)layout.GetSectionTip(section);
    }
    int mySection, myRow, mySeat;
    layout.GetMyPosition(mySection, myRow, mySeat);
    if (mySection != -1 && !layout.IsSectionInUse(mySection))
        __builtin_trap();
    return 0;
}
