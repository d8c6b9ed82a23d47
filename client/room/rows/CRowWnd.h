#pragma once
// The auditorium row strip: the local member's row shown beside the chat tabs, one cell per seat,
// the seated members' avatar windows in their cells and an empty-seat window in every free one.
// The row group makes it and keeps it as its application pointer; the avatar windows ask it
// where their seats are, and the own avatar is dropped on its empty seats to change seat.
//
// The strip lives on the heap and is ended only through Release, which deletes the object at
// once, or, while its row menu is open, when the menu closes.

#include "platform/framework/CWnd.h"

#include <cstdint>
#include <vector>

class CEmptySeatWnd;
class IAvatarSite;
class IMemberWindows;
class IOccupantSite;
class IRoomApp;
class ZxGroup;

class CRowWnd : public win::CWnd
{
public:
    // The cell size until the first size change.
    static constexpr int kDefaultSeatWidth = 24;
    static constexpr int kDefaultSeatHeight = 32;
    // The strip is this much taller than a cell.
    static constexpr int kStripExtraHeight = 4;

    // The row, the member windows and the sites outlive the strip; it joins the application's window
    // list.
    CRowWnd(ZxGroup& rowGroup, IMemberWindows& members, IOccupantSite& occupants, IAvatarSite& avatars,
            IRoomApp& app);
    // Ends every empty seat and leaves the window list.
    ~CRowWnd() override;

    // The strip a row group keeps as its application pointer; null for other groups.
    static CRowWnd* WindowOf(const ZxGroup& row);

    // Made hidden in parent, one cell per seat, with an empty seat in every free cell.
    using win::CWnd::Create;
    bool Create(win::CWnd* parent);
    // The cell size from the strip's width: a third of the height, at most 48 wide, a multiple
    // of 3; a row without seats keeps its cell size.
    void SetSeatWidth(int stripWidth);
    // No member of the row sits on that seat.
    bool IsSeatFree(int seat) const;
    // The cell's origin; (-1, -1) for a seat below 1.
    win::POINT GetSeatPos(int seat) const;
    // The cell of a member's seat, its empty seat ended first; at (-1, -1) without a seat.
    win::RECT GetSeatRect(int seat);
    // The seat under a screen point; 0 outside the seats or while the cells have no width.
    uint16_t SeatFromPoint(win::POINT screen);
    void AddSeat(int seat);
    bool HasEmptySeat(int seat) const;
    void RemoveSeat(int seat);
    // The window is one of the strip's empty seats.
    bool IsEmptySeatWindow(win::HWND window) const;
    // Shows or hides the strip, the seated members' windows and the empty seats.
    void ShowRow(bool show);

    virtual void Release();
    // While the row menu is open the strip moves to the chat window, so that it outlives its pane.
    virtual void Reparent();

    ZxGroup& RowGroup() const { return rowGroup; }
    IOccupantSite& Occupants() const { return occupants; }
    IRoomApp& App() const { return app; }
    int SeatCount() const { return seatCount; }
    int SeatWidth() const { return seatWidth; }
    int SeatHeight() const { return seatHeight; }
    size_t EmptySeatCount() const { return seats.size(); }
    CEmptySeatWnd* EmptySeatAt(size_t index) const { return seats[index]; }

protected:
    // The row menu while it is open.
    win::HMENU TrackedMenu() const { return trackedMenu; }
    void OnSize(win::UINT type, int cx, int cy) override;
    // Closing only hides the strip.
    void OnClose() override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

private:
    void ShowRowMenu(win::CPoint point);
    CEmptySeatWnd* FindSeat(int seat) const;

    ZxGroup& rowGroup;
    IOccupantSite& occupants;
    IAvatarSite& avatars;
    IRoomApp& app;
    IMemberWindows& m_members;
    // Owned, but ended only through CZxWnd::Destroy.
    std::vector<CEmptySeatWnd*> seats;
    int seatCount = 0;
    int originX = 0;
    int seatWidth = kDefaultSeatWidth;
    int seatHeight = kDefaultSeatHeight;
    win::HMENU trackedMenu = nullptr;
    bool releasePending = false;
};
