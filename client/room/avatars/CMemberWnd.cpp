/*
 * Ties elements of the place to their windows and paints them. The constructor enters the window
 * in a static map by element, WindowOf looks it up there, and the destructor takes it out again.
 * Painting goes from OnPaint through Draw, which stretches the bitmap that GetPicture supplies;
 * PictureOf turns an AvatarLook into such a bitmap, shared or the element's own. Button presses
 * drop the window's balloons before CZxWnd handles them.
 */
#include "client/room/avatars/CMemberWnd.h"

#include "client/room/files/CPictureAttr.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Trace.h"
#include "platform/framework/CPaintDC.h"
#include "platform/resources/Resources.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"

#include <map>

using win::CWnd;

IMPLEMENT_DYNAMIC(CMemberWnd, CZxWnd)

namespace {

constexpr win::WORD kMemberCursor = 263;

// Every avatar window by its element: group windows find their members' windows here.
std::map<const ZxElement*, CMemberWnd*>& Windows()
{
    static std::map<const ZxElement*, CMemberWnd*> windows;
    return windows;
}

win::LPCSTR WindowClass()
{
    // Registered once, on first use. CS_DBLCLKS is what makes Windows send double-click messages,
    // and the two redraw styles repaint the whole window on a size change, which a stretched
    // picture needs.
    static const win::LPCSTR cls = win::AfxRegisterWndClass(
        win::CS_HREDRAW | win::CS_VREDRAW | win::CS_DBLCLKS,
        win::LoadCursor(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(kMemberCursor)),
        static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
    return cls;
}

} // namespace

CMemberWnd::CMemberWnd(ZxElement& element, AvatarWindowSites windowSites)
    : CZxWnd(windowSites.occupants, windowSites.app), element(element), sites(windowSites)
{
    // The element's first window is its window; a copy shown elsewhere does not take its place.
    Windows().try_emplace(&element, this);
}

CMemberWnd::~CMemberWnd()
{
    // The window is on its way out, so repainting it to clear the balloon tails would be wasted.
    DropBalloons(/*noRepaint=*/true);
    auto& windows = Windows();
    // Erases only its own entry: when a copy goes, the element's first window must stay findable.
    if (auto it = windows.find(&element); it != windows.end() && it->second == this)
        windows.erase(it);
}

CMemberWnd* CMemberWnd::WindowOf(const ZxElement* element)
{
    auto& windows = Windows();
    auto it = windows.find(element);
    return it == windows.end() ? nullptr : it->second;
}

bool CMemberWnd::Create(CWnd* parent, const win::RECT& rect)
{
    if (!parent ||
        !CreateEx(0, WindowClass(), kTitle, win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN | win::WS_BORDER,
                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent->m_hWnd,
                  nullptr))
        return false;
    // Made as an owned window, it becomes a child as it moves in: a window without the child
    // style keeps a top-level window's minimum size and takes the activation when clicked.
    ModifyStyle(0, win::WS_CHILD);
    SetParent(parent);
    return true;
}

// ---- Pictures, drawing and names --------------------------------------------------------------

AvatarLook CMemberWnd::Look()
{
    AvatarLook look;
    if (element.isMember())
        look.namedIgnored = sites.avatars.IsIgnored(static_cast<const ZxMember&>(element));
    return look;
}

// The view points into the attribute's own text, so copy it before anything can change the
// attribute. An attribute with empty text gives an empty view, not nullopt.
std::optional<std::string_view> CMemberWnd::TextAttribute(uint16_t key) const
{
    const ZxElementInfo* info = element.info();
    const ZxAttribute* attribute = info ? info->findAttribute(key) : nullptr;
    if (!attribute)
        return std::nullopt;
    return std::string_view(attribute->text);
}

CDib* CMemberWnd::OwnPicture()
{
    const ZxElementInfo* info = element.info();
    // The cast gives null for picture data of another type, which then counts as no picture.
    const auto* picture = info ? dynamic_cast<const CPictureAttr*>(info->pictureData()) : nullptr;
    return picture ? picture->GetPicture() : nullptr;
}

CDib* CMemberWnd::PictureOf(const AvatarLook& look, bool ownFace)
{
    if (!look.picture)
        return nullptr;
    AvatarPictures& pictures = AvatarPictures::Shared();
    const win::WORD shared = look.picture->shared;
    // A shared number of 0 selects the element's own picture, and ownFace then has no effect.
    CDib* picture = !shared ? OwnPicture() : ownFace ? pictures.OwnFace(shared) : pictures.Get(shared);
    // Both mirror flags are set on each call, so a turn left on the same picture object by an
    // earlier look does not carry over.
    if (picture)
        picture->SetMirror(look.picture->mirrorX, look.picture->mirrorY);
    return picture;
}

void CMemberWnd::Draw(win::CDC* dc, const win::RECT& rect)
{
    if (CDib* picture = GetPicture())
        picture->Draw(dc->m_hDC, rect, CDib::kStretch);
}

void CMemberWnd::DrawHighlight(win::CDC* dc, const win::RECT& rect, bool on, win::COLORREF colour)
{
    if (!on) {
        Draw(dc, rect);
        return;
    }
    win::RECT inner = rect;
    // Negative amounts shrink the rectangle: with a frameWidth of 2, a 40 by 40 area is filled as
    // 36 by 36, leaving the border untouched.
    win::InflateRect(&inner, -frameWidth, -frameWidth);
    const win::HBRUSH brush = win::CreateSolidBrush(colour);
    win::FillRect(dc->m_hDC, &inner, brush);
    win::DeleteObject(brush);
}

void CMemberWnd::DrawName(win::CDC* dc, const win::RECT& rect, win::COLORREF textColour)
{
    const win::HDC hdc = dc->m_hDC;
    // The previous font and colours are put back at the end because the caller goes on using the
    // context. The font is a stock object and must not be deleted by this code.
    const win::HGDIOBJ oldFont = win::SelectObject(hdc, win::GetStockObject(win::ANSI_VAR_FONT));
    const win::COLORREF oldBack = win::SetBkColor(hdc, ::GetColor(0));
    const win::COLORREF oldText = win::SetTextColor(hdc, textColour);
    win::RECT box = rect;
    const std::string name = sites.avatars.GetElementName(element);
    win::DrawText(hdc, name.c_str(), static_cast<int>(name.size()), &box, win::DT_VCENTER);
    win::SetTextColor(hdc, oldText);
    win::SetBkColor(hdc, oldBack);
    win::SelectObject(hdc, oldFont);
}

std::string CMemberWnd::GetName()
{
    // If the string for ignored members cannot be loaded, the element's real name is returned
    // instead.
    if (Look().namedIgnored)
        if (auto text = win::LoadStringView(win::GetCurrentResourceModule(), kIgnoredNameString))
            return std::string(*text);
    return sites.avatars.GetElementName(element);
}

void CMemberWnd::OnPaint()
{
    // Constructed before the early return, since beginning the paint validates the window's
    // region; otherwise Windows would keep sending paint messages.
    win::CPaintDC dc(this);
    AppPaletteScope palette(dc);
    if (destroyPending || (InRoomContainer() && element.locator().isNone()))
        return;
    win::CRect client;
    GetClientRect(&client);
    Draw(&dc, client);
    // The moment the room first shows someone else: what the program's start is measured to.
    static bool s_otherMemberPainted = false;
    // The flag is shared by all avatar windows, so the trace is written once per run.
    if (!s_otherMemberPainted && IsPresenceWnd() && !IsMyselfWnd()) {
        s_otherMemberPainted = true;
        win::trace::Write("room view: first member painted");
    }
}

// Reports the background as erased, so the class's grey brush does not flash before OnPaint draws
// the picture.
win::BOOL CMemberWnd::OnEraseBkgnd(win::CDC*)
{
    return TRUE;
}

void CMemberWnd::StartBlink(int count, win::UINT period)
{
    // IsWindowVisible is also false when a parent is hidden. The group's window is raised first,
    // then this one among its siblings.
    if (!IsWindowVisible())
        if (ZxGroup* group = element.parentIsGroup() ? element.parent() : nullptr)
            if (CMemberWnd* groupWnd = WindowOf(group); groupWnd && groupWnd->m_hWnd)
                groupWnd->BringWindowToTop();
    BringWindowToTop();
    CZxWnd::StartBlink(count, period);
}

// ---- Presses drop the window's balloons first ----------------------------------------------------

void CMemberWnd::OnLButtonDown(win::UINT flags, win::CPoint point)
{
    DropBalloons();
    CZxWnd::OnLButtonDown(flags, point);
}

void CMemberWnd::OnRButtonDown(win::UINT flags, win::CPoint point)
{
    DropBalloons();
    CZxWnd::OnRButtonDown(flags, point);
}

void CMemberWnd::OnMButtonDown(win::UINT flags, win::CPoint point)
{
    DropBalloons();
    CZxWnd::OnMButtonDown(flags, point);
}
