// Window scroll bars (WS_HSCROLL, WS_VSCROLL): their ranges and positions, drawing in the
// non-client area, and tracking the mouse on arrows, track and thumb with WM_HSCROLL and
// WM_VSCROLL. A bar shows while its range holds more than a page.

#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win {

using namespace wm;

namespace wm {

namespace {

// Scroll-bar control messages, for SB_CTL (the control answers them).
constexpr UINT kSbmSetPos = 0x00E0, kSbmGetPos = 0x00E1, kSbmSetRange = 0x00E2, kSbmGetRange = 0x00E3,
               kSbmEnableArrows = 0x00E4, kSbmSetRangeRedraw = 0x00E6, kSbmSetScrollInfo = 0x00E9,
               kSbmGetScrollInfo = 0x00EA;

// Gives null for a missing window and for codes that name no single bar, such as SB_BOTH. The
// result points into the window record, so use it only while the state lock is held.
ScrollBarState* BarOf(WmWindow* w, int bar)
{
    if (!w)
        return nullptr;
    return bar == SB_HORZ ? &w->hbar : bar == SB_VERT ? &w->vbar : bar == SB_CTL ? &w->ctl : nullptr;
}

// The highest position that still shows a full page: range 0 to 99 with page 10 gives 90. Pages 0
// and 1 both give 99, and an oversized page gives the minimum.
int MaxPos(const ScrollBarState& s)
{
    return std::max(s.min, s.max - std::max<int>(int(s.page) - 1, 0));
}

// Geometry of one bar, in the coordinates of the rectangle given to PartsOf. trackStart, trackLen
// and thumbLen run along the bar's long axis; a thumbLen of 0 means there is no thumb and its
// rectangle stays empty.
struct Parts
{
    RECT arrow1{}, arrow2{}, track{}, thumb{};
    bool vertical = true;
    int trackStart = 0, trackLen = 0, thumbLen = 0;
};

// Works out arrows, track and thumb from the state alone, so drawing and hit-testing agree.
// Example: a vertical bar 200 long from 0, arrows of 16, range 0 to 99, page 25, position 30. The
// track is 168 long, the thumb 168 * 25 / 100 = 42, the highest position 75, and the thumb starts
// at 16 + 126 * 30 / 75 = 66.
Parts PartsOf(const ScrollBarState& s, const RECT& r, bool vertical)
{
    Parts p;
    p.vertical = vertical;
    int len = vertical ? r.bottom - r.top : r.right - r.left;
    int arrow = vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
    // A bar too short for two full arrows splits its length between them: length 20 gives two
    // arrows of 10 and no track.
    if (2 * arrow > len)
        arrow = len / 2;
    if (vertical) {
        p.arrow1 = RECT{r.left, r.top, r.right, r.top + arrow};
        p.arrow2 = RECT{r.left, r.bottom - arrow, r.right, r.bottom};
        p.track = RECT{r.left, r.top + arrow, r.right, r.bottom - arrow};
    } else {
        p.arrow1 = RECT{r.left, r.top, r.left + arrow, r.bottom};
        p.arrow2 = RECT{r.right - arrow, r.top, r.right, r.bottom};
        p.track = RECT{r.left + arrow, r.top, r.right - arrow, r.bottom};
    }
    p.trackStart = vertical ? p.track.top : p.track.left;
    p.trackLen = std::max(0, len - 2 * arrow);
    int range = s.max - s.min + 1;
    int minThumb = vertical ? GetSystemMetrics(SM_CYVTHUMB) / 2 : GetSystemMetrics(SM_CXHTHUMB) / 2;
    // The thumb is to the track as the page is to the range, but not below half the system thumb
    // size so that it can still be grabbed. Without a page it takes the full system size. The
    // product is 64-bit because a large page would overflow an int.
    p.thumbLen = s.page ? std::max(minThumb, int(int64_t(p.trackLen) * s.page / std::max(range, 1)))
                        : (vertical ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB));
    // No thumb when it would not fit in the track or when there is nothing to scroll.
    if (p.thumbLen > p.trackLen || range <= int(s.page) || s.max <= s.min) {
        p.thumbLen = 0;
        return p;
    }
    int span = MaxPos(s) - s.min;
    // During a drag the thumb follows the mouse through trackPos, while pos keeps the value last
    // set by the program.
    int pos = s.tracking ? s.trackPos : s.pos;
    int at = p.trackStart + (span > 0 ? int(int64_t(p.trackLen - p.thumbLen) * (pos - s.min) / span) : 0);
    p.thumb = vertical ? RECT{r.left, at, r.right, at + p.thumbLen} : RECT{at, r.top, at + p.thumbLen, r.bottom};
    return p;
}

void DrawBar(HDC dc, const ScrollBarState& s, const RECT& r, bool vertical)
{
    Parts p = PartsOf(s, r, vertical);
    // A page that covers the whole range leaves nothing to scroll: range 0 to 9 with page 10 greys
    // both arrows and drops the thumb, whatever disabledArrows says.
    bool useless = s.max <= s.min || int(s.page) > s.max - s.min;
    UINT inactive1 = (useless || (s.disabledArrows & ESB_DISABLE_LEFT)) ? DFCS_INACTIVE : 0;
    UINT inactive2 = (useless || (s.disabledArrows & ESB_DISABLE_RIGHT)) ? DFCS_INACTIVE : 0;
    RECT a1 = p.arrow1, a2 = p.arrow2;
    DrawFrameControl(dc, &a1, DFC_SCROLL, (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive1);
    DrawFrameControl(dc, &a2, DFC_SCROLL, (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive2);
    // The track is the classic half-tone of face and highlight.
    static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, pattern);
    HBRUSH brush = CreatePatternBrush(bits);
    // A monochrome pattern brush takes its two colours from the device context's text and
    // background colours, so both are set for the fill and put back afterwards.
    COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_3DFACE));
    COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_3DHILIGHT));
    FillRect(dc, &p.track, brush);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
    DeleteObject(brush);
    DeleteObject(bits);
    if (p.thumbLen > 0 && !useless) {
        RECT t = p.thumb;
        DrawEdge(dc, &t, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

// Brings the screen in line with changed bar state. A control draws its bar in its client area, so
// invalidating is enough; a window's bar lies in the frame. Call it without the state lock, as
// SetWindowPos sends messages to the window.
void AfterChange(HWND hwnd, int bar, bool visibilityChanged, bool redraw)
{
    if (bar == SB_CTL) {
        if (redraw)
            InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    if (visibilityChanged) {
        // A bar that appears or goes changes the size of the client area, so the frame is
        // recalculated even when the caller asked for no redraw.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return;
    }
    if (!redraw)
        return;
    Lock lock = LockState();
    if (WmWindow* w = Find(hwnd); w && IsVisible(*w)) {
        w->ncPaint = true;
        NotePaintState(*w);
    }
}

// Shows or hides the bar's style bit; true when it changed.
bool SetShown(HWND hwnd, int bar, bool show)
{
    DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    DWORD style = StyleOf(hwnd);
    DWORD want = show ? (style | bit) : (style & ~bit);
    if (want == style)
        return false;
    // This changes the style bit alone; the frame follows when the caller passes the result on to
    // AfterChange.
    SetWindowLong(hwnd, GWL_STYLE, LONG(want));
    return true;
}

// Applies the fields named in fMask in a fixed order, range, page, then position, because each is
// limited by the ones before it. Returns the position after clamping, or 0 on failure.
int SetBarInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    if (!info)
        return 0;
    bool show, keep;
    int pos;
    {
        Lock lock = LockState();
        ScrollBarState* s = BarOf(Find(hwnd), bar);
        if (!s) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        if (info->fMask & SIF_RANGE) {
            s->min = info->nMin;
            s->max = std::max(info->nMin, info->nMax);
        }
        if (info->fMask & SIF_PAGE)
            s->page = std::min<UINT>(info->nPage, UINT(std::max(s->max - s->min + 1, 0)));
        if (info->fMask & SIF_POS)
            s->pos = info->nPos;
        // Runs even without SIF_POS, since a smaller range or larger page can strand the old
        // position: at 95 in 0 to 99, setting page 10 moves it to 90.
        s->pos = std::clamp(s->pos, s->min, MaxPos(*s));
        // A window's bar shows while there is something to scroll: in range 0 to 9, page 9 shows
        // it and page 10 hides it. SIF_DISABLENOSCROLL keeps it in place, greyed, instead.
        show = s->max > s->min && int(s->page) <= s->max - s->min;
        keep = !show && (info->fMask & SIF_DISABLENOSCROLL);
        s->keepDisabled = keep;
        pos = s->pos;
    }
    // A change of position alone leaves the style as it is, so a bar hidden by ShowScrollBar does
    // not come back through it. The lock is already released here because the calls below can
    // reach the window procedure.
    bool changed =
        bar != SB_CTL && (info->fMask & (SIF_RANGE | SIF_PAGE)) ? SetShown(hwnd, bar, show || keep) : false;
    AfterChange(hwnd, bar, changed, redraw != FALSE);
    return pos;
}

BOOL GetBarInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    if (!info)
        return FALSE;
    Lock lock = LockState();
    ScrollBarState* s = BarOf(Find(hwnd), bar);
    if (!s)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s->page;
    if (info->fMask & SIF_POS)
        info->nPos = s->pos;
    // Gives the full drag position, which the 16-bit value in SB_THUMBTRACK cannot: 70000 arrives
    // there as 4464.
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s->tracking ? s->trackPos : s->pos;
    return TRUE;
}

} // namespace

void DrawWindowScrollBars(HWND hwnd, HDC dc, const NonClientLayout& l)
{
    // The states are copied under the lock and drawn after it is released. An empty rectangle in
    // the layout means that the bar or box is absent.
    ScrollBarState h, v;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return;
        h = w->hbar;
        v = w->vbar;
    }
    if (l.vscroll.right > l.vscroll.left)
        DrawBar(dc, v, l.vscroll, true);
    if (l.hscroll.right > l.hscroll.left)
        DrawBar(dc, h, l.hscroll, false);
    if (l.sizeBox.right > l.sizeBox.left) {
        RECT b = l.sizeBox;
        FillRect(dc, &b, GetSysColorBrush(COLOR_3DFACE));
    }
}

namespace {

// Follows the mouse pressed at a screen point on a bar drawn in r (screen coordinates) until
// the button is released. A window's own bars tell the window; a control tells its parent.
void TrackBar(HWND hwnd, int bar, POINT screen, RECT r, bool vertical)
{
    ScrollBarState s;
    {
        Lock lock = LockState();
        ScrollBarState* b = BarOf(Find(hwnd), bar);
        if (!b)
            return;
        // A working copy for geometry and hit tests. The shared record is looked up again at each
        // later use, because the program's handlers may destroy the window meanwhile.
        s = *b;
    }
    // With nothing to scroll, the press ends here with no capture and no message.
    if (s.max <= s.min || int(s.page) > s.max - s.min)
        return;
    Parts p = PartsOf(s, r, vertical);
    UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    HWND target = bar == SB_CTL ? GetParent(hwnd) : hwnd;
    LPARAM from = bar == SB_CTL ? reinterpret_cast<LPARAM>(hwnd) : 0;
    auto notify = [&](WPARAM wParam) {
        if (target)
            SendMessage(target, message, wParam, from);
    };
    enum class Part { None, Arrow1, Arrow2, Page1, Page2, Thumb };
    auto partAt = [&](POINT pt) {
        if (PtInRect(&p.arrow1, pt))
            return Part::Arrow1;
        if (PtInRect(&p.arrow2, pt))
            return Part::Arrow2;
        // Tested before the track, which contains the thumb; what is left of the track is split
        // into page up and page down at the thumb's leading edge.
        if (p.thumbLen > 0 && PtInRect(&p.thumb, pt))
            return Part::Thumb;
        if (PtInRect(&p.track, pt)) {
            int c = vertical ? pt.y : pt.x;
            int t = vertical ? p.thumb.top : p.thumb.left;
            return c < t ? Part::Page1 : Part::Page2;
        }
        return Part::None;
    };
    Part part = partAt(screen);
    if (part == Part::None)
        return;
    // The horizontal codes have the same values (SB_LINELEFT equals SB_LINEUP), so one mapping
    // serves both directions.
    auto codeOf = [](Part x) {
        switch (x) {
        case Part::Arrow1: return SB_LINEUP;
        case Part::Arrow2: return SB_LINEDOWN;
        case Part::Page1: return SB_PAGEUP;
        default: return SB_PAGEDOWN;
        }
    };
    SetCapture(hwnd);
    // Distance from the thumb's leading edge to the pointer, kept through the drag so that the
    // thumb does not jump to the pointer on the first move.
    int grab = vertical ? screen.y - p.thumb.top : screen.x - p.thumb.left;
    if (part == Part::Thumb) {
        Lock lock = LockState();
        if (ScrollBarState* b = BarOf(Find(hwnd), bar)) {
            b->tracking = true;
            // Starting from the current position makes a press without movement report that
            // position on release.
            b->trackPos = b->pos;
        }
    } else {
        notify(MAKEWPARAM(codeOf(part), 0));
    }
    // Holding the button on an arrow or the track repeats, first after a pause.
    UINT_PTR timer = part == Part::Thumb ? 0 : SetTimer(nullptr, 0, 400, nullptr);
    bool repeatedOnce = false;
    POINT last = screen;
    MSG m;
    // Handlers run inside this loop, so it also ends when one of them takes the capture away or
    // destroys the window.
    while (GetCapture() == hwnd && IsWindow(hwnd)) {
        if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (m.message == WM_QUIT) {
            // Posted again so that the program's outer message loop still sees the quit after this
            // one ends.
            PostQuitMessage(int(m.wParam));
            break;
        }
        if (m.message == WM_TIMER && !m.hwnd && m.wParam == timer && timer) {
            // Repeating pauses while the pointer is off the pressed part. As the parts are
            // recomputed after each step, paging also stops once the thumb arrives under the
            // pointer.
            if (partAt(last) == part) {
                notify(MAKEWPARAM(codeOf(part), 0));
                {
                    // The handler has normally moved the position by now, so the state is read
                    // afresh before the thumb is placed again.
                    Lock lock = LockState();
                    if (ScrollBarState* b = BarOf(Find(hwnd), bar))
                        s = *b;
                }
                p = PartsOf(s, r, vertical);
            }
            if (!repeatedOnce) {
                KillTimer(nullptr, timer);
                // After the first pause of 400 ms the steps come every 100 ms. A timer without a
                // window gets a new id, which must replace the old one for the test above and the
                // final KillTimer.
                timer = SetTimer(nullptr, 0, 100, nullptr);
                repeatedOnce = true;
            }
            continue;
        }
        if (m.message == WM_MOUSEMOVE) {
            last = m.pt;
            // The length test also keeps the division below from dividing by zero.
            if (part == Part::Thumb && p.trackLen > p.thumbLen) {
                int c = (vertical ? m.pt.y : m.pt.x) - grab - p.trackStart;
                c = std::clamp(c, 0, p.trackLen - p.thumbLen);
                // The reverse of the placement in PartsOf. With its example, a thumb at 66 grabbed
                // at 70 and moved to 100 gives c = 100 - 4 - 16 = 80 and position 80 * 75 / 126 =
                // 47.
                int pos = s.min + int(int64_t(c) * (MaxPos(s) - s.min) / (p.trackLen - p.thumbLen));
                bool changed;
                {
                    Lock lock = LockState();
                    ScrollBarState* b = BarOf(Find(hwnd), bar);
                    changed = b && b->trackPos != pos;
                    if (b)
                        b->trackPos = pos;
                }
                // Moves too small to reach another position neither redraw nor notify.
                if (changed) {
                    AfterChange(hwnd, bar, false, true);
                    notify(MAKEWPARAM(SB_THUMBTRACK, WORD(pos)));
                }
            }
            continue;
        }
        if (m.message == WM_LBUTTONUP)
            break;
        // Other mouse and key input is dropped while the button is held; the remaining messages
        // are dispatched, so painting and the program's timers go on.
        if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
            (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST))
            continue;
        DispatchMessage(&m);
    }
    if (timer)
        KillTimer(nullptr, timer);
    // Released only if still held here, so a capture taken by another window in the meantime is
    // left alone.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (part == Part::Thumb) {
        int pos;
        {
            Lock lock = LockState();
            ScrollBarState* b = BarOf(Find(hwnd), bar);
            pos = b ? b->trackPos : 0;
            // Ends before the notification, so that the position the handler sets is the one
            // drawn. Nothing here stores the dragged position in pos: a program that ignores the
            // message sees the thumb return to the old place at the next drawing.
            if (b)
                b->tracking = false;
        }
        notify(MAKEWPARAM(SB_THUMBPOSITION, WORD(pos)));
    }
    // Sent last, after any thumb position, and skipped if a handler has destroyed the window.
    if (IsWindow(hwnd))
        notify(MAKEWPARAM(SB_ENDSCROLL, 0));
}

} // namespace

void TrackWindowScrollBar(HWND hwnd, int bar, POINT screen)
{
    NonClientLayout l = ComputeLayout(hwnd);
    RECT w;
    GetWindowRect(hwnd, &w);
    bool vertical = bar == SB_VERT;
    RECT r = vertical ? l.vscroll : l.hscroll;
    // The layout is relative to the window's corner, while tracking compares with screen points.
    OffsetRect(&r, w.left, w.top);
    TrackBar(hwnd, bar, screen, r, vertical);
}

void TrackControlScrollBar(HWND control, POINT screen, bool vertical)
{
    RECT r;
    GetClientRect(control, &r);
    // The rectangle is mapped as its two corner points; null stands for the screen.
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&r), 2);
    TrackBar(control, SB_CTL, screen, r, vertical);
}

void DrawControlScrollBar(HWND control, HDC dc, const RECT& rect, bool vertical)
{
    ScrollBarState s;
    {
        Lock lock = LockState();
        WmWindow* w = Find(control);
        if (!w)
            return;
        s = w->ctl;
    }
    DrawBar(dc, s, rect, vertical);
}

int SetControlScrollInfo(HWND control, const SCROLLINFO* info, BOOL redraw)
{
    return SetBarInfo(control, SB_CTL, info, redraw);
}

BOOL GetControlScrollInfo(HWND control, SCROLLINFO* info)
{
    return GetBarInfo(control, SB_CTL, info);
}

void EnableControlArrows(HWND control, UINT arrows)
{
    {
        Lock lock = LockState();
        if (WmWindow* w = Find(control))
            w->ctl.disabledArrows = arrows;
    }
    AfterChange(control, SB_CTL, false, true);
}

} // namespace wm

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    // The control owns its state, so the request goes to it as a message. Its handler must use
    // SetControlScrollInfo, since calling back here with SB_CTL would send the same message again.
    if (bar == SB_CTL)
        return info ? int(SendMessage(hwnd, kSbmSetScrollInfo, WPARAM(redraw), reinterpret_cast<LPARAM>(info))) : 0;
    return SetBarInfo(hwnd, bar, info, redraw);
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    if (bar == SB_CTL)
        return info && SendMessage(hwnd, kSbmGetScrollInfo, 0, reinterpret_cast<LPARAM>(info)) ? TRUE : FALSE;
    return GetBarInfo(hwnd, bar, info);
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    if (bar == SB_CTL)
        return int(SendMessage(hwnd, kSbmSetPos, WPARAM(pos), redraw));
    // Read before the change because this call answers the previous position, whereas
    // SetScrollInfo answers the new one.
    int old = GetScrollPos(hwnd, bar);
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    if (bar == SB_CTL)
        return int(SendMessage(hwnd, kSbmGetPos, 0, 0));
    SCROLLINFO si;
    si.fMask = SIF_POS;
    // A failed lookup also answers 0, which callers cannot tell from a real position 0.
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw)
{
    if (bar == SB_CTL) {
        // The control answers the old position, not success.
        if (!IsWindow(hwnd))
            return FALSE;
        SendMessage(hwnd, redraw ? kSbmSetRangeRedraw : kSbmSetRange, WPARAM(min), LPARAM(max));
        return TRUE;
    }
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = min;
    si.nMax = max;
    // The position is clamped into the new range, and the bar's visibility follows it: a range of
    // 0 to 0 hides the bar.
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max)
{
    if (bar == SB_CTL) {
        if (!IsWindow(hwnd))
            return FALSE;
        SendMessage(hwnd, kSbmGetRange, reinterpret_cast<WPARAM>(min), reinterpret_cast<LPARAM>(max));
        return TRUE;
    }
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    if (!GetScrollInfo(hwnd, bar, &si))
        return FALSE;
    // Either pointer may be null when the caller wants just one end of the range.
    if (min)
        *min = si.nMin;
    if (max)
        *max = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (!IsWindow(hwnd))
        return FALSE;
    bool changed = false;
    if (bar == SB_HORZ || bar == SB_BOTH)
        changed |= SetShown(hwnd, SB_HORZ, show != FALSE);
    if (bar == SB_VERT || bar == SB_BOTH)
        changed |= SetShown(hwnd, SB_VERT, show != FALSE);
    // For a control, showing applies to the control's own window and not to a style bit.
    if (bar == SB_CTL)
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    // SB_HORZ stands for either window bar here: AfterChange only tells SB_CTL from the rest, and
    // one call refreshes the whole frame after both bits are set.
    AfterChange(hwnd, SB_HORZ, changed, true);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    if (bar == SB_CTL)
        return SendMessage(hwnd, kSbmEnableArrows, arrows, 0) ? TRUE : FALSE;
    {
        Lock lock = LockState();
        WmWindow* w = Find(hwnd);
        if (!w)
            return FALSE;
        if (bar == SB_HORZ || bar == SB_BOTH)
            w->hbar.disabledArrows = arrows;
        if (bar == SB_VERT || bar == SB_BOTH)
            w->vbar.disabledArrows = arrows;
    }
    // Arrow state does not affect whether a bar shows, so repainting the frame is enough.
    AfterChange(hwnd, SB_HORZ, false, true);
    return TRUE;
}

} // namespace win
