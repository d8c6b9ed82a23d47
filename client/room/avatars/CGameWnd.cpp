#include "client/room/avatars/CGameWnd.h"

#include "client/room/avatars/AvatarMenuIds.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/files/GameTableSize.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGameWnd, CTourWnd)

CGameWnd::CGameWnd(ZxGroup& table) : CTourWnd(table)
{
    menuId = avatarmenu::kGameMenu;
}

const SeatSlots* CGameWnd::Slots()
{
    const std::optional<std::string_view> text = TextAttribute(kSeatSlotsAttribute);
    if (!text) {
        m_slots.clear();
        m_slotsText.clear();
        return nullptr;
    }
    if (*text != m_slotsText || m_slots.empty()) {
        m_slotsText = std::string(*text);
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
    IAvatarSite& site = AvatarSite();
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
    static const SeatSlots kNoSeats;
    const SeatSlots* slots = Slots();
    position = GameMemberPosition(member.locator().number(), slots ? *slots : kNoSeats, columns,
                                  AvatarSite().BigFaces());
}

void CGameWnd::MoveToLocator()
{
    MoveToLocatorInRoom();
    if (!m_hWnd)
        return;
    std::optional<win::SIZE> board;
    const ZxElementInfo* info = element.info();
    if (auto* picture =
            info ? dynamic_cast<CPictureAttr*>(const_cast<TmblBuffer*>(info->pictureData())) : nullptr) {
        picture->DecodeAndReleaseBytes();
        CDib* dib = picture->GetPicture();
        if (!dib)
            return;
        board = win::SIZE{dib->GetWidth(), dib->GetHeight()};
    }
    IAvatarSite& site = AvatarSite();
    const SeatSlots* slots = Slots();
    const win::SIZE size = GameWindowPlacementSize(
        board, TextAttribute(kWidthAttribute), TextAttribute(kHeightAttribute), slots != nullptr,
        Group().seatCount(), site.ViewBigHeads(), site.BigFaces(), site.Metrics().current);
    ResizeAndPlaceMembers(size);
}
