/*
 * Makes a game table's window from its picture and seat attribute, and holds the window of the
 * running game. CreateWindow fills m_seatSlots, which the seat queries read, so until then they
 * give their fallback answers. The game's window is adopted and shown separately, and is let go
 * through the base class.
 */
#include "client/room/groups/CGameTableGroup.h"

#include "client/room/files/CPictureAttr.h"
#include "client/room/files/GameTableSize.h"
#include "client/room/groups/IGroupChat.h"
#include "client/room/groups/IGroupPlace.h"
#include "client/room/groups/IGroupWindows.h"
#include "lib/zx/place/ZxElementInfo.h"

#include <algorithm>

namespace {

constexpr int kGamePageType = 5;

} // namespace

int CGameTableGroup::CreateWindow()
{
    if (const ZxAttribute* seats = info()->findAttribute(kSeatSlotsAttribute)) {
        m_hasSeatSlots = true;
        // The seat count is capped at kMaxSeatSlots, which bounds how many slots are asked for.
        m_seatSlots = ReadSeatSlots(seats->text, std::min<int>(seatCount(), kMaxSeatSlots));
    }
    // Stays empty while there is no decoded picture, and the size is then worked out without a
    // board.
    std::optional<win::SIZE> board;
    if (CPictureAttr* picture = DecodedPicture()) {
        if (CDib* dib = picture->GetPicture())
            board = win::SIZE{dib->GetWidth(), dib->GetHeight()};
    }
    win::SIZE size = GameWindowCreationSize(m_hasSeatSlots, board, Neighbours().place.BigFaces());
    return MakeWindow(GroupWindowKind::Game, size, 5);
}

void CGameTableGroup::AdoptGameWindow(win::HWND window)
{
    // An earlier game window is let go while its handle is still known; the assignment below would
    // lose it.
    ReleaseGameWindow();
    Neighbours().windows.AdoptForeignWindow(window, 1);
    m_gameWindow = window;
    if (Neighbours().chat.GetSelectedPageType() == kGamePageType)
        ShowGameWindow(1);
}

void CGameTableGroup::ShowGameWindow(int flag)
{
    // The flag is recorded even when there is no window to show or hide.
    m_gameWindowShown = flag;
    if (m_gameWindow)
        Neighbours().windows.ShowForeignWindow(m_gameWindow, flag);
}

const CSlotAttr* CGameTableGroup::Slot(uint16_t seat) const
{
    // Seat 1 is slot 0: with 4 slots, seats 1 to 4 are found, while 0 and 5 give null.
    if (seat == 0 || seat > m_seatSlots.size())
        return nullptr;
    return m_seatSlots[seat - 1].get();
}

uint16_t CGameTableGroup::SeatAtPoint(int x, int y) const
{
    bool bigFaces = Neighbours().place.BigFaces();
    for (size_t i = 0; i < m_seatSlots.size(); ++i)
        if (m_seatSlots[i]->HitTest(x, y, bigFaces))
            return static_cast<uint16_t>(i + 1);
    return 0;
}

win::POINT CGameTableGroup::GetSeatPosition(uint16_t seat) const
{
    const CSlotAttr* slot = Slot(seat);
    if (!slot)
        return {1, 1};
    bool bigFaces = Neighbours().place.BigFaces();
    return {slot->GetX(bigFaces), slot->GetY(bigFaces)};
}

win::SIZE CGameTableGroup::GetSeatSize(uint16_t seat) const
{
    const CSlotAttr* slot = Slot(seat);
    if (!slot)
        return {10, 10};
    bool bigFaces = Neighbours().place.BigFaces();
    return {slot->GetWidth(bigFaces), slot->GetHeight(bigFaces)};
}

std::string CGameTableGroup::GetSeatName(uint16_t seat) const
{
    const CSlotAttr* slot = Slot(seat);
    return slot ? slot->GetName() : std::string();
}
