/*
 * Turns a row's description into a fixed run of seats that the panel can draw and ask about by
 * index. Fill rebuilds the seats and marks the row loaded; the getters go through Seat, so an
 * index outside the row reads as free, with look 0 and no member.
 */
#include "client/community/seating/CRowSeats.h"

#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementData.h"

#include <algorithm>

CRowSeats::CRowSeats(const CAuditoriumRow& row) : m_row(row) {}

// Defined here because the header only declares ZxElementData, and destroying the seats'
// unique_ptrs needs the full type.
CRowSeats::~CRowSeats() = default;

void CRowSeats::Fill(const ZxElementData& description, const SeatLookSource& looks)
{
    m_seats.clear();
    m_loaded = true;
    // The capacity is the server's 32-bit word: only as many seats as the panel can show.
    const auto count = static_cast<int>(std::min<uint32_t>(description.capacity(), kMaxSeats));
    m_seats.resize(count);
    for (TmblListIter it = description.children().first(); !it.atEnd(); it.next()) {
        const auto& child = *static_cast<const ZxElementData*>(it.item());
        if (!(child.type() & kZxMemberType) || child.locator().kind() != ZxLocator::Number)
            continue;
        const int number = child.locator().number();
        if (number < 1 || number > count)
            continue;
        // Locator numbers start at 1 and indexes at 0, so number 3 fills m_seats[2]. If two
        // children name one seat, the later replaces the earlier.
        CSeatInfo& seat = m_seats[number - 1];
        seat.occupied = true;
        seat.member = std::make_unique<ZxElementData>(child);
    }
    for (CSeatInfo& seat : m_seats)
        seat.look = looks ? static_cast<int>(looks() % kLooks) : 0;
}

const CSeatInfo* CRowSeats::Seat(int seat) const
{
    return seat >= 0 && seat < GetSeatCount() ? &m_seats[seat] : nullptr;
}

bool CRowSeats::IsOccupied(int seat) const
{
    const CSeatInfo* s = Seat(seat);
    return s && s->occupied;
}

int CRowSeats::GetLook(int seat) const
{
    const CSeatInfo* s = Seat(seat);
    return s ? s->look : 0;
}

const ZxElementData* CRowSeats::GetMember(int seat) const
{
    const CSeatInfo* s = Seat(seat);
    return s ? s->member.get() : nullptr;
}
