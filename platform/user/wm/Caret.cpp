// The caret: one per process, owned by a window, drawn by inverting its rectangle in the
// window's client area and blinking on a thread timer. Painting hides it, so that what the
// window draws and the inverted caret never mix.

#include "platform/user/wm/WmInternal.h"

namespace win {

using namespace wm;

namespace {

// Keeps the single caret and draws it by inversion, so that drawing the same rectangle twice
// restores the pixels. Showing, hiding, moving, painting and the blink timer each work out the
// wanted state and pass it to Toggle, which flips the on flag under the lock and lets Invert draw
// from a copy. Position and shape must change only while the caret is off, or the old image could
// not be erased. The hide count and the paint flag hide it independently.
struct CaretState
{
    HWND hwnd = nullptr;
    HBITMAP shape = nullptr;
    int width = 0;
    int height = 0;
    POINT pos{};
    // Hides nest: after two HideCaret calls on a shown caret, it takes two ShowCaret calls to
    // bring it back.
    int hideCount = 1;  // hidden until shown
    bool on = false;    // inverted on the screen now
    bool paintHidden = false;
    UINT_PTR timer = 0;
    // A timer without a window belongs to the thread that set it, so StopTimer kills it only from
    // that thread.
    DWORD timerThread = 0;
    UINT blink = 530;
};

CaretState& Caret()
{
    static auto* c = new CaretState;
    return *c;
}

void Invert(const CaretState& c)
{
    // Follows the window's own style, so that a window which clips its children does not get the
    // caret inverted over them.
    HDC dc = GetDCEx(c.hwnd, nullptr, DCX_CACHE | ((StyleOf(c.hwnd) & WS_CLIPCHILDREN) ? DCX_CLIPCHILDREN : 0));
    if (!dc)
        return;
    // PATINVERT and SRCINVERT are XOR operations, so like DSTINVERT they undo themselves on the
    // second pass. The handle value 1 selects the gray caret and must not reach SelectObject as a
    // bitmap.
    if (c.shape == reinterpret_cast<HBITMAP>(1)) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(GRAY_BRUSH));
        PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, PATINVERT);
        SelectObject(dc, old);
    } else if (c.shape) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, c.shape);
        BitBlt(dc, c.pos.x, c.pos.y, c.width, c.height, mem, 0, 0, SRCINVERT);
        // The caller's bitmap is taken out of the memory DC before that is deleted, and is not
        // itself deleted.
        SelectObject(mem, old);
        DeleteDC(mem);
    } else {
        PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
    }
    ReleaseDC(c.hwnd, dc);
}

// Inverts the caret when its drawn state should change (no lock held while drawing).
void Toggle(bool wantOn)
{
    CaretState copy;
    {
        Lock lock = LockState();
        CaretState& c = Caret();
        // A request for the present state must draw nothing, since a second inversion would undo
        // the first.
        if (!c.hwnd || c.on == wantOn)
            return;
        c.on = wantOn;
        copy = c;
    }
    Invert(copy);
}

void BlinkProc(HWND, UINT, UINT_PTR, DWORD)
{
    bool next;
    {
        Lock lock = LockState();
        CaretState& c = Caret();
        if (!c.hwnd || c.hideCount > 0 || c.paintHidden)
            return;
        next = !c.on;
    }
    Toggle(next);
}

void StopTimer(CaretState& c)
{
    if (c.timer && c.timerThread == GetCurrentThreadId())
        detail::KillSystemTimer(nullptr, c.timer);
    c.timer = 0;
}

void StartTimer(CaretState& c)
{
    StopTimer(c);
    // A system timer: the blink is not work for loops that wait for the next real message.
    c.timer = detail::SetSystemTimer(nullptr, 0, c.blink, BlinkProc);
    c.timerThread = GetCurrentThreadId();
}

} // namespace

namespace wm {

void CaretHideForPaint(HWND hwnd)
{
    {
        Lock lock = LockState();
        CaretState& c = Caret();
        if (c.hwnd != hwnd || c.paintHidden)
            return;
        // While this is set, blink ticks and ShowCaret do not ask for drawing;
        // CaretRestoreAfterPaint clears it.
        c.paintHidden = true;
    }
    Toggle(false);
}

void CaretRestoreAfterPaint(HWND hwnd)
{
    bool show;
    {
        Lock lock = LockState();
        CaretState& c = Caret();
        if (c.hwnd != hwnd || !c.paintHidden)
            return;
        c.paintHidden = false;
        // A caret the program itself has hidden stays hidden after the paint.
        show = c.hideCount == 0;
    }
    if (show)
        Toggle(true);
}

void CaretWindowGone(HWND hwnd)
{
    Lock lock = LockState();
    CaretState& c = Caret();
    if (c.hwnd != hwnd)
        return;
    StopTimer(c);
    UINT blink = c.blink;
    // The blink time is a setting that outlives the caret, so it is carried across the reset.
    // Nothing is erased here, which is why DestroyCaret toggles the caret off first.
    c = CaretState{};
    c.blink = blink;
}

} // namespace wm

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height)
{
    if (!IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    DestroyCaret();
    // A real bitmap brings its own size, which replaces the width and height passed in.
    if (bitmap && bitmap != reinterpret_cast<HBITMAP>(1)) {
        BITMAP bm{};
        if (GetObject(bitmap, sizeof bm, &bm)) {
            width = bm.bmWidth;
            height = bm.bmHeight;
        }
    }
    Lock lock = LockState();
    CaretState& c = Caret();
    c.hwnd = hwnd;
    c.shape = bitmap;
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.pos = POINT{};
    c.hideCount = 1;
    c.on = false;
    c.paintHidden = false;
    return TRUE;
}

BOOL DestroyCaret()
{
    HWND hwnd;
    {
        Lock lock = LockState();
        hwnd = Caret().hwnd;
    }
    if (!hwnd)
        return FALSE;
    Toggle(false);
    CaretWindowGone(hwnd);
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    bool draw = false;
    {
        Lock lock = LockState();
        CaretState& c = Caret();
        if (!c.hwnd || (hwnd && hwnd != c.hwnd))
            return FALSE;
        // Going from 1 to 0 shows the caret and starts the blinking; 2 to 1 only counts. At 0
        // further calls change nothing, so extra shows are not saved up against later hides.
        if (c.hideCount > 0 && --c.hideCount == 0) {
            draw = !c.paintHidden;
            StartTimer(c);
        }
    }
    if (draw)
        Toggle(true);
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    {
        Lock lock = LockState();
        CaretState& c = Caret();
        if (!c.hwnd || (hwnd && hwnd != c.hwnd))
            return FALSE;
        if (c.hideCount++ == 0)
            StopTimer(c);
    }
    Toggle(false);
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    bool visible;
    {
        Lock lock = LockState();
        CaretState& c = Caret();
        if (!c.hwnd)
            return FALSE;
        if (c.pos.x == x && c.pos.y == y)
            return TRUE;
    }
    // Erased while pos still holds the old place, because Invert draws wherever pos points.
    Toggle(false);
    {
        Lock lock = LockState();
        CaretState& c = Caret();
        c.pos = POINT{x, y};
        visible = c.hideCount == 0 && !c.paintHidden;
        // Restarting the timer gives the moved caret a full interval before it blinks off, so it
        // stays visible during steady typing.
        if (visible)
            StartTimer(c);
    }
    if (visible)
        Toggle(true);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    Lock lock = LockState();
    *point = Caret().pos;
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    Lock lock = LockState();
    return Caret().blink;
}

BOOL SetCaretBlinkTime(UINT ms)
{
    Lock lock = LockState();
    // Zero selects the default. A running timer keeps its interval until the next StartTimer.
    Caret().blink = ms ? ms : 530;
    return TRUE;
}

} // namespace win
