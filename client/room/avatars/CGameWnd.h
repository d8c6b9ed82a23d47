#pragma once
// A game table's avatar window: the game's board picture (or the default member picture) with the
// players' windows at their seats, sized from the board or the table's attributes.

#include "client/room/avatars/CTourWnd.h"
#include "client/room/files/CSlotAttr.h"

class CGameWnd : public CTourWnd
{
    DECLARE_DYNAMIC(CGameWnd)

public:
    // The table's attributes (its seat slots are kSeatSlotsAttribute): the game's class id, the
    // comment and the information of its details, the board's size, whether players may change
    // seats inside the table, and whether joiners sit down without choosing a seat ("Y").
    static constexpr uint16_t kClassIdAttribute = 1;
    static constexpr uint16_t kCommentAttribute = 2;
    static constexpr uint16_t kInfoAttribute = 4;
    static constexpr uint16_t kWidthAttribute = 5;
    static constexpr uint16_t kHeightAttribute = 6;
    static constexpr uint16_t kChangeSeatsAttribute = 7;
    static constexpr uint16_t kJoinWithoutSeatAttribute = 8;

    CGameWnd(ZxGroup& table, AvatarWindowSites sites);

    void GetMemberPosition(win::POINT& position, const ZxElement& member) override;
    virtual bool IsGameWnd() { return true; }

    CDib* GetPicture() override;
    void MoveToLocator() override;
    GroupSeating Seating() override;

    // ---- the table's menu and its commands, the double click (CGameWndMenu.cpp) ----
    void PrepareMenu(win::CMenu* menu, int screenX, int screenY) override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    void OnLButtonDblClk(win::UINT flags, win::CPoint point) override;

    // The seat number under the pointer when the menu was last prepared.
    uint16_t lastSeat = 0;

    // ---- seat slots under a point, for drops onto the table (CGameWndSeats.cpp) ----
    bool HasSeatSlots();
    // The seat whose slot holds a point of the window's client area; 0 for none.
    uint16_t SeatAtPoint(win::POINT clientPoint);

protected:
    AvatarLook Look() override;
    void OnPaint() override;

private:
    // The table's seat slots (attribute 3), read again when the attribute changes.
    const SeatSlots* Slots();

    SeatSlots m_slots;
    std::string m_slotsText;
    // Where the table last stood on the screen, as traced.
    std::string m_shownAt;
};
