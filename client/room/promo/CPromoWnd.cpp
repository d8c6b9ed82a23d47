// The promotion window's making, its place in the view and its drag.

#include "client/room/promo/CPromoWnd.h"

#include "client/core/place/BroadcastFields.h"
#include "client/room/files/RoomCoordinates.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"
#include "client/room/promo/IPromoCompanions.h"
#include "client/room/promo/PromoShow.h"
#include "lib/zx/ZxBroadcastData.h"
#include "picture/CDib.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"

#include <optional>

namespace {

constexpr win::LPCSTR kPromoClassName = "ZX_PromoWnd";
constexpr win::LPCSTR kPromoCaption = "ZX promo";

// A copy of a framework class with double clicks, redraws on resizing, the promotion's cursor, no
// background of its own and the application's icon, under the promotion's own name.
win::LPCSTR PromoWindowClass()
{
    // The function-local static runs the registration once; later promotions reuse whichever name
    // came out of it.
    static const win::LPCSTR name = [] {
        const win::HMODULE module = win::GetCurrentResourceModule();
        const win::LPCSTR base =
            win::AfxRegisterWndClass(win::CS_DBLCLKS | win::CS_HREDRAW | win::CS_VREDRAW,
                                     win::LoadCursor(module, win::MAKEINTRESOURCE(CPromoWnd::kCursor)),
                                     static_cast<win::HBRUSH>(win::GetStockObject(win::HOLLOW_BRUSH)),
                                     win::LoadIcon(module, win::MAKEINTRESOURCE(CPromoWnd::kIcon)));
        win::WNDCLASS wc{};
        // Both fallbacks return the framework's own class name, which has the same styles, cursor
        // and icon, so a window can still be made when the copy cannot be registered.
        if (!win::GetClassInfo(nullptr, base, &wc))
            return base;
        wc.lpszClassName = kPromoClassName;
        return win::RegisterClass(&wc) ? kPromoClassName : base;
    }();
    return name;
}

} // namespace

CPromoWnd::CPromoWnd(PromoShow& promoOwner, const CDib& source, const ZxBroadcastData& broadcast)
    : CZxWnd(promoOwner.Occupants(), promoOwner.App()), owner(promoOwner)
{
    if (!source.IsEmpty()) {
        picture = source.Clone();
        // A failed clone counts like an empty source: the promotion stays invalid and Create
        // refuses it.
        valid = picture != nullptr;
    }
    SetFromBroadcast(broadcast);
}

CPromoWnd::CPromoWnd(PromoShow& promoOwner, const std::string& picturePath, const ZxBroadcastData& broadcast)
    : CZxWnd(promoOwner.Occupants(), promoOwner.App()), owner(promoOwner)
{
    // The settings are copied even when the file fails; only the valid flag tells the two cases
    // apart.
    valid = LoadPictureFile(picturePath);
    SetFromBroadcast(broadcast);
}

CPromoWnd::~CPromoWnd()
{
    // The owner drops its reference first, while this object is still whole. The region maker was
    // made for this window and given its picture, so it goes while both still exist.
    PromoShow::Forget(this);
    nameBubble.reset();
    regionMaker.reset();
}

void CPromoWnd::SetFromBroadcast(const ZxBroadcastData& broadcast)
{
    text = broadcast.text;
    messageUrl = broadcast.messageUrl;
    pictureUrl = broadcast.pictureUrl;
    extraValue = broadcast::ExtraValue(broadcast);
    // Only 1 and 2 are accepted. Anything else, 0 or 7 for example, becomes 1, whereas an unknown
    // display mode below becomes 2.
    placement = broadcast.placement == 1 || broadcast.placement == 2 ? broadcast.placement : 1;
    shaped = broadcast::Shape(broadcast) != 0;
    flashing = broadcast::Flash(broadcast) != 0;
    displayMode = broadcast.displayMode == 1 || broadcast.displayMode == 2 ? broadcast.displayMode : 2;
    // Kept in seconds; the display timer multiplies by 1000, so 5 gives 5000 ms.
    displaySeconds = broadcast::DisplaySeconds(broadcast);
    permanentTime = broadcast.permanentTime();
    // Draggable like an avatar, whenever the own avatar is placed.
    SetDraggable(true);
}

bool CPromoWnd::Create(win::CWnd* parent, int, int, int, int)
{
    // The valid flag also vouches for the picture: it is set only once a picture is held, and the
    // size below is read from it without a null test.
    if (!valid || !parent || !win::IsWindow(parent->m_hWnd))
        return false;
    const win::POINT origin = owner.Avatars().GetViewOrigin();
    const win::SIZE view = owner.Avatars().GetViewSize();
    // The middle of the view, stored as a share of it: origin (10, 20) and size 400 by 300 give
    // the point (210, 170). If the view has no size yet, the initial position stays.
    position = ToLocator(win::POINT{origin.x + view.cx / 2, origin.y + view.cy / 2});
    // Step 0 is what the first paint looks for before it starts the flash or display timer.
    flashStep = 0;
    // Made at (0, 0) without the visible style, so nothing appears until Show(true) has moved it
    // to its position.
    if (!CreateEx(0, PromoWindowClass(), kPromoCaption,
                  win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN, 0, 0, picture->GetWidth(),
                  picture->GetHeight(), parent->m_hWnd, nullptr))
        return false;
    SetParent(parent);
    // Lets the first paint that draws the picture make the bubble.
    nameBubbleMade = false;
    return true;
}

// ---- Where it stands ----------------------------------------------------------------------------

void CPromoWnd::Show(bool flag)
{
    if (!m_hWnd)
        return;
    if (flag) {
        // Hidden before the move, so that the window is not seen jumping from its old place.
        ShowWindow(win::SW_HIDE);
        Place();
        ShowWindow(win::SW_SHOW);
    } else {
        EndTracking();
        ShowWindow(win::SW_HIDE);
    }
}

void CPromoWnd::Place()
{
    // Comes before the window test, so tracking ends even when there is no window to move.
    EndTracking();
    if (!m_hWnd)
        return;
    win::CRect window;
    GetWindowRect(&window);
    const win::POINT centre = GetPosition();
    // The position names the centre but the window is moved by its corner: centre (210, 170) with
    // a 100 by 60 window gives (160, 140). The zero size is ignored because of the no-size flag.
    SetWindowPos(nullptr, centre.x - window.Width() / 2, centre.y - window.Height() / 2, 0, 0,
                 win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

win::POINT CPromoWnd::GetPosition()
{
    win::CRect window;
    if (m_hWnd)
        GetWindowRect(&window);
    // The point is worked out afresh from the view's current origin and size, which is why calling
    // Place again after a resize puts the window at the same share of the new view.
    return LocatorPosition(position.firstCoordinate(), position.secondCoordinate(),
                           owner.Avatars().GetViewOrigin(), owner.Avatars().GetViewSize(),
                           win::SIZE{window.Width(), window.Height()});
}

ZxLocator CPromoWnd::ToLocator(win::POINT point)
{
    // A view without width or height has no coordinates to divide by: the place stays.
    const std::optional<ZxLocator> at =
        PointToLocator(point, owner.Avatars().GetViewOrigin(), owner.Avatars().GetViewSize());
    return at ? *at : position;
}

// ---- Drawing and naming -------------------------------------------------------------------------

void CPromoWnd::Draw(win::CDC* dc, const win::RECT& rect)
{
    if (picture)
        picture->DrawWithFrame(dc->m_hDC, rect, frameWidth > 0, frameColour, frameWidth, false);
}

std::string CPromoWnd::GetName()
{
    // The broadcast's text is what this window gives where an avatar would give its name.
    return text;
}

// ---- Dragging -----------------------------------------------------------------------------------

bool CPromoWnd::IsDropPoint(int screenX, int screenY, int&)
{
    win::CWnd* view = occupants.GetPlaceView();
    if (!view || !win::IsWindow(view->m_hWnd))
        return false;
    const win::POINT at{screenX, screenY};
    // Refuses a point where some other window covers the view. Windows inside the view count as
    // the view. This test needs screen coordinates, so the conversion below works on a copy.
    const win::HWND under = win::WindowFromPoint(at);
    if (under != view->m_hWnd && !win::IsChild(view->m_hWnd, under))
        return false;
    win::POINT inView = at;
    view->ScreenToClient(&inView);
    const win::POINT origin = owner.Avatars().GetViewOrigin();
    const win::SIZE size = owner.Avatars().GetViewSize();
    // The left and top edges belong to the area, the right and bottom ones do not: with origin 0
    // and width 400, x may be 0 to 399.
    return inView.x >= origin.x && inView.x < origin.x + size.cx && inView.y >= origin.y &&
           inView.y < origin.y + size.cy;
}

bool CPromoWnd::PerformDrop(int screenX, int screenY)
{
    // The window's top-left corner goes to the drop point; it keeps that place, as a share of the
    // view, when the view changes size.
    win::CWnd* parent = GetParent();
    // Without a parent there is nothing to measure against, and the old position is kept.
    if (!parent)
        return false;
    win::POINT at{screenX, screenY};
    parent->ScreenToClient(&at);
    win::CRect window;
    GetWindowRect(&window);
    // Half the size is added because the position names the centre, and Place takes it off again:
    // a drop at (100, 50) with an 80 by 40 window stores the centre (140, 70). Going through the
    // position also applies the limits that GetPosition keeps.
    position = ToLocator(win::POINT{at.x + window.Width() / 2, at.y + window.Height() / 2});
    Place();
    return true;
}
