#pragma once
// One row of the rows panel: a copy of the layout's row, and once its occupants arrived (a row
// description the server sent on request) its seats, each free or holding a copy of its
// occupant's description and a look that picks the occupied seat's picture.

#include "client/community/seating/CAuditoriumLayout.h"

#include <functional>
#include <memory>
#include <vector>

class ZxElementData;

// Where the seats' looks come from: any number, taken modulo the five looks.
using SeatLookSource = std::function<unsigned()>;

struct CSeatInfo
{
    bool occupied = false;
    std::unique_ptr<ZxElementData> member;
    int look = 0;
};

class CRowSeats
{
public:
    static constexpr int kLooks = 5;
    // The most seats the panel shows; a row never keeps more, whatever its description claims.
    static constexpr int kMaxSeats = 16;

    explicit CRowSeats(const CAuditoriumRow& row);
    ~CRowSeats();

    // Takes the row's seats from its description: its capacity (at most 16) free seats, then
    // every child that is a member with a number locator n in 1..seats sits in seat n; others
    // are ignored. Every seat gets a look from the source.
    void Fill(const ZxElementData& description, const SeatLookSource& looks);
    bool IsOccupied(int seat) const;
    int GetLook(int seat) const;
    // The occupant's description, null for a free seat or a seat outside the row.
    const ZxElementData* GetMember(int seat) const;
    bool IsLoaded() const { return m_loaded; }
    void MarkStale() { m_loaded = false; }
    int GetSeatCount() const { return static_cast<int>(m_seats.size()); }
    const CAuditoriumRow& GetRow() const { return m_row; }

private:
    const CSeatInfo* Seat(int seat) const;

    CAuditoriumRow m_row;
    bool m_loaded = false;
    std::vector<CSeatInfo> m_seats;
};

// The rows of one section, from the layout's rows at the section's first row.
struct CSectionRows
{
    int section = -1;
    std::vector<std::unique_ptr<CRowSeats>> rows;
};
