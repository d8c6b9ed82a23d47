/*
 * Draws and runs one free seat of the row strip. Create makes the window hidden, Show makes it
 * visible and calls Place, and Place takes position and size from the strip, so a change of cell
 * size reaches the seat when it is next shown. The menu command only sends a move request for the
 * own member; it does not touch the seat's window.
 */
#include "client/room/rows/CEmptySeatWnd.h"

#include "client/core/commands/CommandIds.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/rows/CRowWnd.h"
#include "client/room/rows/RowStripIds.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "picture/CDib.h"
#include "platform/framework/CDC.h"
#include "platform/resources/Resources.h"

#include <string>

namespace {

// The request's flag: the local user asked.
constexpr uint16_t kOwnRequestTag = 1;

win::LPCSTR SeatClass()
{
    // The static registers the class on first use and keeps its name for later seats.
    static const win::LPCSTR cls = win::AfxRegisterWndClass(
        win::CS_DBLCLKS | win::CS_HREDRAW | win::CS_VREDRAW, win::LoadCursor(nullptr, win::IDC_ARROW),
        static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
    return cls;
}

std::string ResourceString(win::UINT id)
{
    const auto text = win::LoadStringView(win::GetCurrentResourceModule(), id);
    return text ? std::string(*text) : std::string();
}

} // namespace

CEmptySeatWnd::CEmptySeatWnd(int seatNumber, CRowWnd& rowWnd)
    : CZxWnd(rowWnd.Occupants(), rowWnd.App()), seatNumber(seatNumber), rowWnd(rowWnd)
{
    menuId = rowstrip::kEmptySeatMenu;
}

CDib* CEmptySeatWnd::GetPicture()
{
    // Kept for the process: one seat going must not take the picture from the others.
    return AvatarPictures::Shared().Get(rowstrip::kEmptySeatPicture);
}

void CEmptySeatWnd::Draw(win::CDC* dc, const win::RECT& rect)
{
    // Without the picture nothing is drawn, not even the frame.
    if (CDib* picture = GetPicture())
        picture->DrawWithFrame(dc->m_hDC, rect, frameWidth > 0, frameColour, frameWidth, /*bevel=*/false);
}

std::string CEmptySeatWnd::GetName()
{
    return ResourceString(rowstrip::kSeatName) + std::to_string(seatNumber);
}

bool CEmptySeatWnd::Create(win::CWnd* strip, int x, int y, int width, int height)
{
    // Without WS_VISIBLE the seat stays hidden until Show. The rectangle takes edges, not a size:
    // x 24 and width 24 give a right edge of 48.
    return CreateEx(0, SeatClass(), ResourceString(rowstrip::kEmptySeatCaption).c_str(),
                    win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN | win::WS_BORDER,
                    win::RECT{x, y, x + width, y + height}, strip, 0) != FALSE;
}

void CEmptySeatWnd::Show(bool show)
{
    if (!m_hWnd)
        return;
    ShowWindow(show ? win::SW_SHOW : win::SW_HIDE);
    if (show)
        Place();
}

void CEmptySeatWnd::Place()
{
    if (!m_hWnd || !rowWnd.m_hWnd)
        return;
    // The parent is put right first, because a child window's position is measured in its parent's
    // client area.
    if (GetParent() != &rowWnd)
        SetParent(&rowWnd);
    const win::POINT at = rowWnd.GetSeatPos(seatNumber);
    // GetSeatPos answers (-1, -1) for a seat below 1; the window then stays where it is.
    if (at.x == -1 && at.y == -1)
        return;
    SetWindowPos(nullptr, at.x, at.y, rowWnd.SeatWidth(), rowWnd.SeatHeight(),
                 win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

win::BOOL CEmptySeatWnd::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (win::LOWORD(wParam) != kCmdChooseThisSeat)
        return CZxWnd::OnCommand(wParam, lParam);
    // The own member moves to this seat of the row it sits in.
    ZxMember* myself = rowWnd.RowGroup().localMember();
    // Without an own member in a group no request is sent, yet the command still counts as
    // handled.
    if (myself && myself->parent())
        myself->requestMove(myself->parent()->id(), ZxLocator::ofNumber(static_cast<uint16_t>(seatNumber)),
                            kOwnRequestTag);
    return TRUE;
}
