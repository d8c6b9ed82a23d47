// Dropping an avatar window: asked into the room container at the drop point, the window moving
// when the server confirms.

#include "client/room/avatars/CMemberWnd.h"

#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxPlace.h"

namespace {

// The move's tag: the server answers the window's own request.
constexpr uint16_t kDropMoveTag = 1;

} // namespace

win::CWnd* CMemberWnd::ViewPointOf(int screenX, int screenY, win::POINT& viewPoint, win::HWND& under)
{
    win::CWnd* view = GetViewWnd();
    if (!view || !view->m_hWnd)
        return nullptr;
    under = win::WindowFromPoint({screenX, screenY});
    viewPoint = {screenX, screenY};
    view->ScreenToClient(&viewPoint);
    return view;
}

bool CMemberWnd::IsAvatarWindow(win::HWND window)
{
    auto* occupant = dynamic_cast<CZxWnd*>(win::CWnd::FromHandlePermanent(window));
    return occupant && occupant->IsMemberWnd();
}

bool CMemberWnd::PerformDrop(int screenX, int screenY)
{
    win::POINT viewPoint{};
    win::HWND under = nullptr;
    if (!ViewPointOf(screenX, screenY, viewPoint, under) || !IsInView(viewPoint, under) ||
        IsAvatarWindow(under))
        return false;
    const ZxPlace* place = element.place();
    const std::optional<ZxLocator> locator = PointToLocator(viewPoint);
    if (!place || !locator)
        return false;
    sites.avatars.SetStatusPictureState(0);
    element.requestMove(place->list0()->id(), *locator, kDropMoveTag);
    return true;
}
