/*
 * Shows a game table and lays out its members. Slots reads the seats from the group's text
 * attribute, and the seating, the member positions, the placement size and the paint trace all
 * draw on it. MoveToLocator positions the window, then works out its size from the board picture
 * or the size attributes and has the members placed to match.
 */
#include "client/room/avatars/CGameWnd.h"

#include "client/room/avatars/AvatarMenuIds.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/files/GameTableSize.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "platform/base/Trace.h"
#include "platform/framework/CRect.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CGameWnd, CTourWnd)

CGameWnd::CGameWnd(ZxGroup& table, AvatarWindowSites sites) : CTourWnd(table, sites)
{
    menuId = avatarmenu::kGameMenu;
}

// Null means the table has no seat attribute, while an empty list means the attribute is there but
// gave no seats; MoveToLocator passes that difference on. The pointer refers to a member that
// later calls may clear or refill, so it should not be kept.
const SeatSlots* CGameWnd::Slots()
{
    const std::optional<std::string_view> text = TextAttribute(kSeatSlotsAttribute);
    if (!text) {
        m_slots.clear();
        m_slotsText.clear();
        return nullptr;
    }
    // The text is parsed again only when it differs from the kept copy or no slots are held, which
    // spares repeated parsing while painting and placing.
    if (*text != m_slotsText || m_slots.empty()) {
        m_slotsText = std::string(*text);
        // The limit is the smaller of the group's seat count and kMaxSeatSlots.
        m_slots = ReadSeatSlots(m_slotsText, std::min<int>(Group().seatCount(), kMaxSeatSlots));
    }
    return &m_slots;
}

AvatarLook CGameWnd::Look()
{
    return GameLook(Facts());
}

CDib* CGameWnd::GetPicture()
{
    return PictureOf(Look());
}

GroupSeating CGameWnd::Seating()
{
    IAvatarSite& site = sites.avatars;
    GroupSeating seating;
    seating.kind = MemberParent::GameTable;
    seating.columns = columns;
    seating.slots = Slots();
    seating.viewBigHeads = site.ViewBigHeads();
    seating.bigFaces = site.BigFaces();
    return seating;
}

void CGameWnd::GetMemberPosition(win::POINT& position, const ZxElement& member)
{
    // Stands in for a missing list, since the position function takes a reference; being static,
    // it is built only once.
    static const SeatSlots kNoSeats;
    const SeatSlots* slots = Slots();
    position = GameMemberPosition(member.locator().number(), slots ? *slots : kNoSeats, columns,
                                  sites.avatars.BigFaces());
}

void CGameWnd::OnPaint()
{
    CTourWnd::OnPaint();
    // Where the table and its free seats stand on the screen, traced when that changes: where a
    // person double-clicks to sit down (read back by tests that drive the program on a display).
    const auto text = [](const win::RECT& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    };
    const std::string head = "room view: table " + std::to_string(Group().id());
    win::CRect rect;
    GetWindowRect(&rect);
    std::vector<std::string> lines{head + " at " + text(rect) + " on the screen"};
    if (const SeatSlots* slots = Slots()) {
        const bool bigFaces = sites.avatars.BigFaces();
        for (uint16_t seat = 1; seat <= slots->size(); ++seat) {
            if (Group().seatUsed(seat))
                continue;
            // Seats count from 1 and slots from 0, so seat 1 is slot 0.
            const CSlotAttr& slot = *(*slots)[seat - 1];
            win::CRect place(slot.GetX(bigFaces), slot.GetY(bigFaces), slot.GetX(bigFaces) + slot.GetWidth(bigFaces),
                             slot.GetY(bigFaces) + slot.GetHeight(bigFaces));
            // Slot places are relative to the window's client area and become screen coordinates
            // here.
            ClientToScreen(&place);
            lines.push_back(head + " seat " + std::to_string(seat) + " free at " + text(place) + " on the screen");
        }
    }
    std::string at;
    for (const std::string& line : lines)
        at += line + "\n";
    // Painting happens often, so the joined text is compared with the last one traced; moving the
    // window or a seat being taken changes it, a plain repaint does not.
    if (at == m_shownAt)
        return;
    m_shownAt = at;
    for (const std::string& line : lines)
        win::trace::Write(line);
}

void CGameWnd::MoveToLocator()
{
    MoveToLocatorInRoom();
    // The move above comes first in any case; the size is worked out only for an existing system
    // window.
    if (!m_hWnd)
        return;
    std::optional<win::SIZE> board;
    const ZxElementInfo* info = element.info();
    // The cast drops const because decoding changes the picture object. Without info or a picture
    // of this class, board stays empty and the size has to come from the other arguments.
    if (auto* picture =
            info ? dynamic_cast<CPictureAttr*>(const_cast<TmblBuffer*>(info->pictureData())) : nullptr) {
        picture->DecodeAndReleaseBytes();
        CDib* dib = picture->GetPicture();
        // A picture that yields no bitmap ends the call here, so the window is not resized and its
        // members are not placed again.
        if (!dib)
            return;
        board = win::SIZE{dib->GetWidth(), dib->GetHeight()};
    }
    IAvatarSite& site = sites.avatars;
    const SeatSlots* slots = Slots();
    // A board bitmap of 300 by 200 goes in as that size, next to the width and height attributes,
    // the seats and the view's settings.
    const win::SIZE size = GameWindowPlacementSize(
        board, TextAttribute(kWidthAttribute), TextAttribute(kHeightAttribute), slots != nullptr,
        Group().seatCount(), site.ViewBigHeads(), site.BigFaces(), site.Metrics().current);
    ResizeAndPlaceMembers(size);
}
