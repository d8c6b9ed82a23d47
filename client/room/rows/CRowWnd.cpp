/*
 * Lays out one row of seats and keeps empty-seat windows for the free ones. The cell size set by
 * SetSeatWidth feeds GetSeatPos, and through it the seat rectangles and the placing of empty
 * seats. Create fills the free cells, GetSeatRect ends the empty seat of the cell it hands out,
 * and ShowRow switches strip, members and empty seats together. Seat numbers start at 1; 0 means
 * no seat.
 */
#include "client/room/rows/CRowWnd.h"

#include "client/room/members/IMemberWindows.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/roomapp/IRoomApp.h"
#include "client/room/rows/CEmptySeatWnd.h"
#include "client/room/rows/RowStripIds.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <utility>

namespace {

win::LPCSTR StripClass()
{
    // The seats' cells seldom fill the strip to its right end; without a background of its own,
    // what stood there before (the page frame's Participate button, as the frame shrank to make
    // room for the strip) stayed on the screen as a picture of a button that does nothing.
    static const win::LPCSTR cls = win::AfxRegisterWndClass(
        win::CS_HREDRAW | win::CS_VREDRAW, nullptr, win::GetSysColorBrush(win::COLOR_BTNFACE),
        win::LoadIcon(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(rowstrip::kAppIcon)));
    return cls;
}

// The seat a member sits on; 0 without a number locator.
int SeatOf(const ZxElement& element)
{
    return element.locator().kind() == ZxLocator::Number ? element.locator().number() : 0;
}

} // namespace

// The seat count is read once here, so the group must already have its info, and a later change to
// that info does not alter the strip.
CRowWnd::CRowWnd(ZxGroup& rowGroup, IMemberWindows& members, IOccupantSite& occupantSite,
                 IAvatarSite& avatarSite, IRoomApp& roomApp)
    : rowGroup(rowGroup), occupants(occupantSite), avatars(avatarSite), app(roomApp), m_members(members),
      seatCount(rowGroup.groupInfo()->seatCount())
{
    app.AddWindow(this);
}

CRowWnd::~CRowWnd()
{
    // The list is emptied before the seats end, so a call back into the strip meanwhile finds none
    // of them.
    for (CEmptySeatWnd* seat : std::exchange(seats, {}))
        seat->Destroy();
    app.RemoveWindow(this);
}

CRowWnd* CRowWnd::WindowOf(const ZxGroup& row)
{
    // The row group keeps the handle AvatarElementWindows made it.
    return row.type() == kZxRowGroup ? reinterpret_cast<CRowWnd*>(row.userData()) : nullptr;
}

bool CRowWnd::Create(win::CWnd* parent)
{
    const win::RECT rect{0, 0, seatCount * seatWidth, seatHeight + kStripExtraHeight};
    if (!CreateEx(0, StripClass(), rowGroup.name().c_str(),
                  win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN, rect, parent,
                  rowstrip::kStripControlId))
        return false;
    // The seats are child windows of the strip, so they can be made only once it exists.
    for (int seat = 1; seat <= seatCount; ++seat)
        if (IsSeatFree(seat))
            AddSeat(seat);
    return true;
}

void CRowWnd::SetSeatWidth(int stripWidth)
{
    if (seatCount == 0)
        return;
    // Rounding down to a multiple of 3 keeps the 3 to 4 shape exact in whole pixels. A strip 500
    // wide with 12 seats gives 41, then 39, and a height of 52. Less than 3 pixels a seat gives
    // width 0, which SeatFromPoint tests for before dividing.
    const int w = std::min(stripWidth / seatCount, 48) / 3 * 3;
    seatWidth = w;
    seatHeight = w / 3 * 4;
}

bool CRowWnd::IsSeatFree(int seat) const
{
    // A member without a number locator counts as seat 0 and so occupies no cell.
    for (TmblListIter it = rowGroup.children().first(); !it.atEnd(); it.next())
        if (SeatOf(*static_cast<const ZxElement*>(it.item())) == seat)
            return false;
    return true;
}

win::POINT CRowWnd::GetSeatPos(int seat) const
{
    if (seat < 1)
        return {-1, -1};
    // With cells 24 wide and origin 0, seat 3 starts at x 48. The seat count is not consulted, so
    // a higher number gets a place past the last cell.
    return {originX + seatWidth * (seat - 1), 0};
}

win::RECT CRowWnd::GetSeatRect(int seat)
{
    RemoveSeat(seat);
    const win::POINT at = GetSeatPos(seat);
    return {at.x, at.y, at.x + seatWidth, at.y + seatHeight};
}

uint16_t CRowWnd::SeatFromPoint(win::POINT screen)
{
    if (seatWidth <= 0 || !m_hWnd)
        return 0;
    ScreenToClient(&screen);
    const int x = screen.x - originX;
    // Negative x is refused before the division, which rounds toward zero and would turn -5 into
    // seat 1. With cells 24 wide, x 50 gives 2 and so seat 3. The height of the point plays no
    // part.
    if (x < 0 || x / seatWidth >= seatCount)
        return 0;
    return static_cast<uint16_t>(x / seatWidth + 1);
}

void CRowWnd::AddSeat(int seat)
{
    // No check is made for an existing window of this seat; a second one would share the cell, and
    // FindSeat would return only the first.
    auto* wnd = new CEmptySeatWnd(seat, *this);
    seats.push_back(wnd);
    const win::POINT at = GetSeatPos(seat);
    wnd->Create(this, at.x, at.y, seatWidth, seatHeight);
    if (seat > 0 && avatars.ShowMyRow())
        wnd->Show(true);
}

CEmptySeatWnd* CRowWnd::FindSeat(int seat) const
{
    const auto it = std::find_if(seats.begin(), seats.end(),
                                 [seat](const CEmptySeatWnd* wnd) { return wnd->SeatNumber() == seat; });
    return it == seats.end() ? nullptr : *it;
}

bool CRowWnd::HasEmptySeat(int seat) const
{
    return FindSeat(seat) != nullptr;
}

void CRowWnd::RemoveSeat(int seat)
{
    if (CEmptySeatWnd* wnd = FindSeat(seat)) {
        // The seat leaves the list before it ends, so the list does not keep a pointer to it.
        seats.erase(std::find(seats.begin(), seats.end(), wnd));
        wnd->Destroy();
    }
}

bool CRowWnd::IsEmptySeatWindow(win::HWND window) const
{
    // Null is refused first, since a seat whose window was not made would match it.
    return window && std::any_of(seats.begin(), seats.end(),
                                 [window](const CEmptySeatWnd* wnd) { return wnd->m_hWnd == window; });
}

void CRowWnd::ShowRow(bool show)
{
    if (m_hWnd)
        ShowWindow(show ? win::SW_SHOW : win::SW_HIDE);
    for (TmblListIter it = rowGroup.children().first(); !it.atEnd(); it.next()) {
        const auto* child = static_cast<const ZxElement*>(it.item());
        // The member's window handle is checked for life before use. A member without a seat is
        // hidden even while the row is shown.
        if (const uintptr_t window = child->userData(); window && m_members.IsAlive(window))
            m_members.ShowInRoom(window, show && SeatOf(*child) >= 1 ? 1 : 0);
    }
    // Showing a seat also places it again, which is how empty seats follow a new cell size after
    // OnSize.
    for (CEmptySeatWnd* seat : seats)
        seat->Show(show && seat->SeatNumber() >= 1);
}
