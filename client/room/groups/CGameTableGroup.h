#pragma once
// A game table: a tour whose window is the game's board, with seat slots read from the table's
// attribute 3 and the game control's window held while the local user plays.

#include "client/room/files/CSlotAttr.h"
#include "client/room/groups/CTourGroup.h"

#include <string>

class CGameTableGroup : public CTourGroup
{
public:
    explicit CGameTableGroup(const GroupNeighbours& neighbours) : CTourGroup(neighbours) {}

    int CreateWindow() override;
    bool IsGame() const override { return true; }
    void AdoptGameWindow(win::HWND window) override;
    void ShowGameWindow(int flag) override;

    // 1-based index of the first seat slot holding the point; 0 for none.
    uint16_t SeatAtPoint(int x, int y) const;
    // Seat numbers come from the server: 0, or one beyond the slots, gives the seat-0 answers
    // (1, 1), (10, 10) and the empty name.
    win::POINT GetSeatPosition(uint16_t seat) const;
    win::SIZE GetSeatSize(uint16_t seat) const;
    std::string GetSeatName(uint16_t seat) const;

    bool HasSeatSlots() const { return m_hasSeatSlots; }
    int SeatSlotCount() const { return int(m_seatSlots.size()); }

private:
    const CSlotAttr* Slot(uint16_t seat) const;

    bool m_hasSeatSlots = false;
    SeatSlots m_seatSlots;
};
