#pragma once
// The avatar window: an occupant window showing one element of the place (a member, a tour, a
// game table or a one-on-one conversation) at the element's position, in the place's view,
// inside the window of the element's group, or in a seat of an auditorium row. The member and
// group objects make it, show it, move it and end it (through Destroy); what it shows and how it
// is placed come from the element.

#include "client/room/avatars/AvatarWindowSites.h"
#include "client/room/files/AvatarMetrics.h"
#include "client/room/occupants/AvatarLook.h"
#include "client/room/occupants/CZxWnd.h"
#include "platform/framework/CObject.h"

#include <optional>
#include <string>
#include <string_view>

class ZxElement;
class ZxGroup;
class ZxLocator;

class CMemberWnd : public CZxWnd
{
    DECLARE_DYNAMIC(CMemberWnd)

public:
    // The title every avatar window is made with.
    static constexpr const char* kTitle = "ZXC member";
    // The chat window's enter-and-leave animation message: wParam 1 placed, 0 hidden.
    static constexpr win::UINT kPlacedMessage = 0x500;

    // The element is not owned; it outlives the window.
    CMemberWnd(ZxElement& element, AvatarWindowSites sites);
    ~CMemberWnd() override;

    // The window of an element, null when it has none.
    static CMemberWnd* WindowOf(const ZxElement* element);

    // ---- operations the kinds refine, in this order ----
    // The display name in the variable-width system font on colour 0, vertically centred.
    virtual void DrawName(win::CDC* dc, const win::RECT& rect, win::COLORREF textColour);
    virtual void MoveToLocator();
    virtual void HideAndReady();
    virtual void ShowInRoom(bool show);
    virtual void PlaceAtLocator(bool place);
    // Made hidden, owned by parent at the rectangle, then re-parented into it.
    using win::CWnd::Create;
    virtual bool Create(win::CWnd* parent, const win::RECT& rect);

    // ---- the occupant's operations ----
    void Draw(win::CDC* dc, const win::RECT& rect) override;
    void DrawHighlight(win::CDC* dc, const win::RECT& rect, bool on, win::COLORREF colour) override;
    bool PerformDrop(int screenX, int screenY) override;
    std::string GetName() override;
    void StartBlink(int count, win::UINT period) override;
    bool IsMemberWnd() override { return true; }

    // ---- room coordinates ----
    // The view point (origin included) of the element's point locator for a window of size, by
    // default the current avatar size for a member and the window's own for a group.
    win::POINT GetLocatorPosition(std::optional<win::SIZE> size = std::nullopt);
    // The point locator of a point in the view's coordinates; none while the view has no size.
    std::optional<ZxLocator> PointToLocator(win::POINT viewPoint);
    // The window's own position as a point locator.
    std::optional<ZxLocator> GetLocator();
    win::CWnd* GetViewWnd();
    // The window under the point is the view or inside it, and the view point lies in the
    // place's part of the view.
    bool IsInView(win::POINT viewPoint, win::HWND under);
    // The member picture's size by the element's parent; other parents keep size as it is.
    void GetPictureSize(win::SIZE& size);

    ZxElement& GetElement() const { return element; }
    // The text of one of the element's attributes; none when it has no such attribute.
    std::optional<std::string_view> TextAttribute(uint16_t key) const;
    // Removes the window's chat balloons while the chat window exists; the window is repainted
    // (their tails go) unless noRepaint.
    void DropBalloons(bool noRepaint = false);

protected:
    // The parent's kind, for sizes and placing.
    MemberParent ParentKind() const;
    // The element's parent is the place's room container.
    bool InRoomContainer() const;
    // The picture and name the window's kind chooses.
    virtual AvatarLook Look();
    // The element's own decoded picture, for a look that asks for it.
    CDib* OwnPicture();
    // A point of the screen in the view's coordinates; the view window and the window under the
    // point, null when there is no view.
    win::CWnd* ViewPointOf(int screenX, int screenY, win::POINT& viewPoint, win::HWND& under);
    // The window under the point is an avatar window.
    static bool IsAvatarWindow(win::HWND window);
    // Re-parents into parent at (x, y) with size (none keeps the size), dropping balloons and
    // any drag first.
    void PlaceIn(win::CWnd* parent, win::POINT at, std::optional<win::SIZE> size);
    // The base placing: into the view at the element's locator while the element is in the room
    // container; false when it did nothing.
    bool MoveToLocatorInRoom();
    // Tells the chat window the window was placed or hidden.
    void PostPlaced(bool placed);

    void OnPaint() override;
    win::BOOL OnEraseBkgnd(win::CDC* dc) override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;
    void OnMButtonDown(win::UINT flags, win::CPoint point) override;

    ZxElement& element;
    AvatarWindowSites sites;

    // The picture a look names, turned as it says; ownFace takes the own window's face object.
    CDib* PictureOf(const AvatarLook& look, bool ownFace = false);
};
