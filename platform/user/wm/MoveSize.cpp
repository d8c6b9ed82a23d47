// Moving and sizing a window with the mouse (caption drag, frame edges and corners) or the
// keyboard, and pressing the caption buttons. Windows follow the pointer as it moves.

#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win::wm {

namespace {

// Takes the next message of the thread, waiting for it; false on WM_QUIT (re-posted).
bool NextMessage(MSG& m)
{
    // Takes messages for the whole thread, not just the dragged window, and sleeps in WaitMessage
    // while the queue is empty, so the modal loops below use no processor time between events.
    while (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        WaitMessage();
    // The quit message has been removed from the queue here, so it is posted again for the outer
    // message loop; the modal loop that called gets false and unwinds.
    if (m.message == WM_QUIT) {
        PostQuitMessage(int(m.wParam));
        return false;
    }
    return true;
}

// Returns a copy of the stored rectangle, taken under the state lock, in the coordinates
// SetWindowPos accepts. An unknown window gives an empty rectangle.
RECT ParentRect(HWND hwnd)
{
    Lock lock = LockState();
    WmWindow* w = Find(hwnd);
    return w ? w->rect : RECT{};
}

// Moves just the sides named by edge and keeps the opposite side as the anchor. With orig from x
// 100 to 300, a left drag of dx 150 and a minimum width of 112, the width of 50 is raised to 112
// and left becomes 188, while right stays at 300.
RECT Resize(const RECT& orig, WPARAM edge, int dx, int dy, const MINMAXINFO& mmi)
{
    RECT r = orig;
    bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    // std::clamp needs its low bound not above its high bound, so a maximum below the minimum is
    // lifted to the minimum, which then wins.
    auto clampW = [&](int w) { return std::clamp<int>(w, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x)); };
    auto clampH = [&](int h) { return std::clamp<int>(h, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y)); };
    if (left)
        r.left = r.right - clampW(orig.right - (orig.left + dx));
    if (right)
        r.right = r.left + clampW((orig.right + dx) - orig.left);
    if (top)
        r.top = r.bottom - clampH(orig.bottom - (orig.top + dy));
    if (bottom)
        r.bottom = r.top + clampH((orig.bottom + dy) - orig.top);
    return r;
}

} // namespace

void MoveSizeLoop(HWND hwnd, WPARAM command, POINT screen)
{
    DWORD style = StyleOf(hwnd);
    // The low four bits of the command carry the edge or a mouse marker, the rest the operation:
    // 0xF003 splits into SC_SIZE and code 3, WMSZ_TOP.
    bool sizing = (command & 0xFFF0) == SC_SIZE;
    WPARAM code = command & 0x0F;
    if (style & WS_MAXIMIZE)
        return;
    if (sizing && (!(style & WS_THICKFRAME) || (style & WS_MINIMIZE)))
        return;
    // A zero code means the command did not come from a drag, so the arrow keys drive the loop.
    bool byMouse = code != 0;
    // Arrow keys name no edge, so keyboard sizing moves the bottom right corner and leaves the top
    // left fixed.
    if (sizing && !byMouse)
        code = WMSZ_BOTTOMRIGHT;
    MINMAXINFO mmi = GetMinMax(hwnd);
    RECT orig = ParentRect(hwnd);
    RECT current = orig;
    POINT start = screen;
    if (!byMouse)
        GetCursorPos(&start);
    // Paired with WM_EXITSIZEMOVE at the end, which is sent on every way out of the loop except
    // when the window is gone.
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
    POINT keyOffset{0, 0};
    // dx and dy are totals since the start, applied to orig and not to current. A pointer that
    // overshoots the minimum size and comes back therefore meets the edge again at the same place,
    // with no drift.
    auto apply = [&](int dx, int dy) {
        RECT r = sizing ? Resize(orig, code, dx, dy, mmi) : RECT{orig.left + dx, orig.top + dy, orig.right + dx, orig.bottom + dy};
        RECT asked = r;
        // The window procedure may rewrite the proposed rectangle. What it leaves in asked is what
        // gets compared and applied.
        SendMessage(hwnd, sizing ? WM_SIZING : WM_MOVING, sizing ? code : 0, reinterpret_cast<LPARAM>(&asked));
        if (EqualRect(&asked, &current))
            return;
        current = asked;
        SetWindowPos(hwnd, nullptr, current.left, current.top, current.right - current.left,
                     current.bottom - current.top, SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
    };
    MSG m;
    // Any dispatched or sent message may take the capture away or destroy the window, so both are
    // checked before waiting again.
    while (GetCapture() == hwnd && IsWindow(hwnd) && NextMessage(m)) {
        if (m.message == WM_MOUSEMOVE && byMouse) {
            apply(m.pt.x - start.x, m.pt.y - start.y);
        } else if (m.message == WM_LBUTTONUP || (m.message == WM_LBUTTONDOWN && !byMouse)) {
            break;
        } else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
            // Cancelling puts back the original position and size in one step, without asking
            // through WM_SIZING or WM_MOVING.
            if (m.wParam == WPARAM(VK_ESCAPE)) {
                SetWindowPos(hwnd, nullptr, orig.left, orig.top, orig.right - orig.left, orig.bottom - orig.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            }
            if (m.wParam == WPARAM(VK_RETURN))
                break;
            // Each key press adds to a running offset: two presses of Left and one of Down give
            // (-16, 8) from the original rectangle.
            int step = 8;
            if (m.wParam == WPARAM(VK_LEFT))
                keyOffset.x -= step;
            else if (m.wParam == WPARAM(VK_RIGHT))
                keyOffset.x += step;
            else if (m.wParam == WPARAM(VK_UP))
                keyOffset.y -= step;
            else if (m.wParam == WPARAM(VK_DOWN))
                keyOffset.y += step;
            else
                continue;
            apply(keyOffset.x, keyOffset.y);
        } else if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP || m.message == WM_CHAR ||
                   m.message == WM_SYSCHAR || (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)) {
            continue;
        } else {
            // Everything else, such as paints and timers, is still delivered, which keeps windows
            // drawing while the loop runs.
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    // The capture is released only if this window still holds it; another window may have taken it
    // meanwhile.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// Runs a modal loop from button press to release and sends the command only if the release lands
// on the same button. Buttons whose style or class disables them are ignored from the start.
void TrackCaptionButton(HWND hwnd, LRESULT hit)
{
    DWORD style = StyleOf(hwnd);
    if ((hit == HTMAXBUTTON && !(style & WS_MAXIMIZEBOX)) || (hit == HTMINBUTTON && !(style & WS_MINIMIZEBOX)) ||
        (hit == HTCLOSE && (ClassStyleOf(hwnd) & CS_NOCLOSE)))
        return;
    bool pushed = true;
    PaintCaptionButton(hwnd, hit, true);
    SetCapture(hwnd);
    bool chosen = false;
    MSG m;
    while (GetCapture() == hwnd && IsWindow(hwnd) && NextMessage(m)) {
        if (m.message == WM_MOUSEMOVE) {
            bool over = DefaultHitTest(hwnd, m.pt) == hit;
            // Repaints only when the pointer crosses the button's border, so the button pops up
            // outside and sinks again on return.
            if (over != pushed) {
                pushed = over;
                PaintCaptionButton(hwnd, hit, pushed);
            }
        } else if (m.message == WM_LBUTTONUP) {
            // The release point itself decides, not the last move seen.
            chosen = DefaultHitTest(hwnd, m.pt) == hit;
            break;
        } else if (m.message == WM_KEYDOWN && m.wParam == WPARAM(VK_ESCAPE)) {
            break;
        } else if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
                   (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)) {
            continue;
        } else {
            DispatchMessage(&m);
        }
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!IsWindow(hwnd))
        return;
    PaintCaptionButton(hwnd, hit, false);
    if (!chosen)
        return;
    // Styles are read again after the loop, since dispatched messages may have changed the
    // window's state. A maximize button on a maximized window sends SC_RESTORE.
    WPARAM command = hit == HTCLOSE ? SC_CLOSE
                     : hit == HTMINBUTTON ? ((StyleOf(hwnd) & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE)
                                          : ((StyleOf(hwnd) & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE);
    POINT p;
    GetCursorPos(&p);
    // Each coordinate is cut to a signed 16-bit half, so a negative one survives: -5 travels as
    // 0xFFFB.
    SendMessage(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(WORD(SHORT(p.x)), WORD(SHORT(p.y))));
}

} // namespace win::wm
