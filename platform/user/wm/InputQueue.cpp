// The raw input queue: injected mouse and keyboard events, turned into window messages when a
// thread takes them, with the routing, activation, cursor and double-click rules of the
// platform.

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WmInternal.h"

#include <cstdlib>
#include <deque>

namespace win {

using namespace wm;

namespace wm {

namespace {

// Keeps injected mouse, key and character events in one queue for all threads and turns the head
// event into a window message when a thread asks. Push stamps the event, updates the asynchronous
// key state and pointer, and wakes the likely receiver. InputMessageFor routes the head, leaves it
// to another thread, or removes it, updates the synchronous key state and sends the cursor,
// activation and parent notices before handing the message out. WmMessageSource makes a WM_PAINT
// only when input yields nothing. The shared Input is used under LockState, which is released
// before messages are sent.
struct RawEvent
{
    enum class Kind { Move, Button, Wheel, Key, Char } kind = Kind::Move;
    POINT pt{};
    MouseButton button = MouseButton::Left;
    bool down = false;
    int delta = 0;
    int vk = 0;
    BYTE ch = 0;
    bool alt = false, ctrl = false, shift = false;
    bool wasDown = false; // keys: the key was down before this event
    DWORD time = 0;
};

// The last press that may become the first half of a double click; while valid is false the next
// press is a single one. The client field keeps a press on the frame from pairing with one in the
// client area.
struct ClickRecord
{
    bool valid = false;
    MouseButton button = MouseButton::Left;
    HWND hwnd = nullptr;
    bool client = false;
    DWORD time = 0;
    POINT pt{};
};

struct Input
{
    std::deque<RawEvent> queue;
    // The async array changes when an event is injected, the sync array only when its event leaves
    // the queue. In both, 0x80 means down; in sync, 0x01 is the toggle bit.
    BYTE async[256] = {};
    BYTE sync[256] = {};
    POINT cursor{};
    ClickRecord lastDown;
    DWORD lastPos = 0;
    LONG lastTime = 0;
    DWORD lastInput = 0; // when the user last gave input (GetLastInputInfo)
};

Input& TheInput()
{
    static auto* input = new Input;
    return *input;
}

DWORD Now()
{
    // The cast keeps the low 32 bits, which wrap after about 49.7 days. Unsigned differences, as
    // in the double-click test, stay right across one wrap.
    return static_cast<DWORD>(clock::NowMs());
}

LPARAM PointParam(POINT p)
{
    // Each coordinate keeps its low 16 bits, so negative ones survive: -5 travels as 0xFFFB and
    // reads as -5 again when taken as a SHORT.
    return MAKELPARAM(WORD(SHORT(p.x)), WORD(SHORT(p.y)));
}

int ButtonVk(MouseButton b)
{
    return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

UINT ButtonMessage(MouseButton b, bool down, bool dbl)
{
    UINT base = b == MouseButton::Left ? WM_LBUTTONDOWN : b == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    // The platform numbers each button's messages in a row as down, up and double click: 0x201,
    // 0x202 and 0x203 for the left one. The dbl flag has no effect on a release.
    return down ? (dbl ? base + 2 : base) : base + 1;
}

WPARAM KeyFlags(const BYTE* state)
{
    WPARAM f = 0;
    if (state[VK_LBUTTON] & 0x80)
        f |= MK_LBUTTON;
    if (state[VK_RBUTTON] & 0x80)
        f |= MK_RBUTTON;
    if (state[VK_MBUTTON] & 0x80)
        f |= MK_MBUTTON;
    if (state[VK_SHIFT] & 0x80)
        f |= MK_SHIFT;
    if (state[VK_CONTROL] & 0x80)
        f |= MK_CONTROL;
    return f;
}

// The thread that input at this point (or for the keyboard) would go to now (locked).
DWORD LikelyThread(const RawEvent& ev)
{
    // This is only a guess for waking a thread. It sends no WM_NCHITTEST, and focus or capture can
    // change before the event is taken, so Route decides afresh.
    State& s = GetState();
    HWND target = nullptr;
    if (ev.kind == RawEvent::Kind::Key || ev.kind == RawEvent::Kind::Char)
        target = s.focus ? s.focus : s.active;
    else
        target = s.capture ? s.capture : WindowAtPoint(ev.pt, nullptr);
    WmWindow* w = Find(target);
    return w ? w->thread : 0;
}

void Push(RawEvent ev)
{
    DWORD thread;
    {
        // The key state and the queue change under one lock, so events from several injecting
        // threads enter the queue in the order in which they changed the state.
        Lock lock = LockState();
        Input& in = TheInput();
        ev.time = Now();
        // The modifiers are recorded at injection, so releasing Alt later cannot change how a key
        // still in the queue is classified.
        ev.alt = in.async[VK_MENU] & 0x80;
        ev.ctrl = in.async[VK_CONTROL] & 0x80;
        ev.shift = in.async[VK_SHIFT] & 0x80;
        // A move to where the pointer already stands is no input of the user's.
        if (ev.kind != RawEvent::Kind::Move || ev.pt.x != in.cursor.x || ev.pt.y != in.cursor.y)
            in.lastInput = ev.time;
        // Key and character events carry no position; their zero point must not move the pointer.
        if (ev.kind != RawEvent::Kind::Key && ev.kind != RawEvent::Kind::Char)
            in.cursor = ev.pt;
        if (ev.kind == RawEvent::Kind::Button) {
            BYTE& k = in.async[ButtonVk(ev.button)];
            k = ev.down ? BYTE(k | 0x80) : BYTE(k & ~0x80);
        }
        if (ev.kind == RawEvent::Kind::Key) {
            BYTE& k = in.async[ev.vk & 0xFF];
            // This must be read before the next line overwrites the bit; Route reports it as the
            // key's previous state.
            ev.wasDown = k & 0x80;
            k = ev.down ? BYTE(k | 0x80) : BYTE(k & ~0x80);
            // The generic modifier keys follow their left and right keys.
            if (ev.vk == VK_LSHIFT || ev.vk == VK_RSHIFT)
                in.async[VK_SHIFT] = k;
            if (ev.vk == VK_LCONTROL || ev.vk == VK_RCONTROL)
                in.async[VK_CONTROL] = k;
            if (ev.vk == VK_LMENU || ev.vk == VK_RMENU)
                in.async[VK_MENU] = k;
            // The alt flag was read before this event changed the state, so the Alt key's own
            // press or release has to set it here.
            if (ev.vk == VK_MENU)
                ev.alt = ev.down;
        }
        in.queue.push_back(ev);
        thread = LikelyThread(ev);
    }
    if (thread)
        detail::WakeThread(thread);
}

bool Matches(HWND filter, UINT min, UINT max, HWND hwnd, UINT message)
{
    // A window filter matches that window alone, not its children. A range of 0 and 0 admits all
    // messages.
    if (filter && filter != hwnd)
        return false;
    return (min == 0 && max == 0) || (message >= min && message <= max);
}

// Sends WM_PARENTNOTIFY for a button press in a child window, up the chain of parents.
void NotifyParentsOfClick(HWND hwnd, UINT message, POINT screen)
{
    HWND child = hwnd;
    // The climb ends at the first window that is not a child or that has WS_EX_NOPARENTNOTIFY, so
    // such a window's own parent hears nothing.
    while ((StyleOf(child) & WS_CHILD) && !(ExStyleOf(child) & WS_EX_NOPARENTNOTIFY)) {
        HWND parent = GetAncestor(child, GA_PARENT);
        if (!parent || IsDesktop(parent))
            return;
        // Each parent gets the point in its own client coordinates, so the conversion starts from
        // the screen point every time.
        POINT p = screen;
        ScreenToClient(parent, &p);
        SendMessage(parent, WM_PARENTNOTIFY, message, PointParam(p));
        child = parent;
    }
}

struct Routed
{
    HWND hwnd = nullptr;
    DWORD thread = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT hit = HTCLIENT;
    bool dbl = false;
    bool drop = false; // nothing takes the event
};

// Routes the head event; sends WM_NCHITTEST when it must (only to windows of this thread).
Routed Route(const RawEvent& ev, DWORD thread)
{
    Routed r;
    State& s = GetState();
    Input& in = TheInput();
    if (ev.kind == RawEvent::Kind::Key || ev.kind == RawEvent::Kind::Char) {
        Lock lock = LockState();
        HWND target = s.focus ? s.focus : s.active;
        WmWindow* w = Find(target);
        if (!w) {
            r.drop = true;
            return r;
        }
        r.hwnd = target;
        r.thread = w->thread;
        if (ev.kind == RawEvent::Kind::Char) {
            r.message = WM_CHAR;
            r.wParam = ev.ch;
            r.lParam = 1;
            return r;
        }
        // Alt with Ctrl, which is also how AltGr arrives, stays an ordinary key. Without a focus
        // window the active window gets system key messages instead.
        bool sys = (ev.alt && !ev.ctrl) || ev.vk == VK_F10 || ev.vk == VK_MENU || !s.focus;
        r.message = ev.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
        r.wParam = WPARAM(ev.vk);
        // The parts are a repeat count of 1, the scan code in bits 16 to 23, Alt in bit 29, the
        // previous state in bit 30 and the release in bit 31. For scan code 0x1E without Alt, a
        // first press gives 0x001E0001 and the release 0xC01E0001.
        LPARAM lp = 1 | (LPARAM(MapVirtualKey(UINT(ev.vk), MAPVK_VK_TO_VSC) & 0xFF) << 16);
        if (ev.alt || ev.vk == VK_MENU)
            lp |= LPARAM(1) << 29;
        if (ev.wasDown || !ev.down)
            lp |= LPARAM(1) << 30;
        if (!ev.down)
            lp |= LPARAM(1) << 31;
        r.lParam = lp;
        return r;
    }

    // Windows that answered HTTRANSPARENT are collected here, so that the next search can look
    // past them to what lies beneath.
    std::vector<HWND> skip;
    for (;;) {
        HWND target;
        bool captured;
        {
            Lock lock = LockState();
            captured = s.capture != nullptr;
            // The wheel follows the focus and ignores the capture; the window under the pointer
            // gets it only when nothing has the focus.
            if (ev.kind == RawEvent::Kind::Wheel)
                target = s.focus ? s.focus : WindowAtPoint(ev.pt, nullptr);
            else
                target = captured ? s.capture : WindowAtPoint(ev.pt, &skip);
            WmWindow* w = Find(target);
            if (!w) {
                r.drop = true;
                return r;
            }
            r.hwnd = target;
            r.thread = w->thread;
        }
        // Only the window and thread are filled in at this point. The caller must compare the
        // thread before it uses the message fields.
        if (r.thread != thread)
            return r;
        // With capture the hit test is skipped and every position counts as client, so client
        // coordinates may be negative or beyond the window's size.
        if (captured || ev.kind == RawEvent::Kind::Wheel) {
            r.hit = HTCLIENT;
        } else {
            r.hit = SendMessage(target, WM_NCHITTEST, 0, PointParam(ev.pt));
            if (r.hit == HTTRANSPARENT) {
                skip.push_back(target);
                continue;
            }
            // A disabled top-level window turns the hit into HTERROR, by which InputMessageFor
            // knows to swallow the event.
            if (!IsWindowEnabled(GetAncestor(target, GA_ROOT)))
                r.hit = HTERROR;
        }
        break;
    }
    BYTE state[256];
    {
        Lock lock = LockState();
        // The copy lets KeyFlags run without the lock; it holds the keys as they stand at routing.
        std::copy(in.async, in.async + 256, state);
    }
    bool client = r.hit == HTCLIENT;
    POINT local = ev.pt;
    if (client)
        ScreenToClient(r.hwnd, &local);
    switch (ev.kind) {
    case RawEvent::Kind::Move:
        r.message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
        break;
    case RawEvent::Kind::Button: {
        if (ev.down) {
            Lock lock = LockState();
            const ClickRecord& last = in.lastDown;
            // The frame takes double clicks from any class; the client area needs CS_DBLCLKS.
            bool classAllows = !client || (ClassStyleOf(r.hwnd) & CS_DBLCLKS);
            // The distance is measured to either side of the first press. With limits of 500 ms
            // and 4 pixels, a press 300 ms later and 2 pixels away counts as double, but one 3
            // pixels away does not.
            r.dbl = classAllows && last.valid && last.button == ev.button && last.hwnd == r.hwnd &&
                    last.client == client && ev.time - last.time <= GetDoubleClickTime() &&
                    std::abs(ev.pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(ev.pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        }
        UINT m = ButtonMessage(ev.button, ev.down, r.dbl);
        // The non-client messages run parallel to the client ones, so one offset maps them all:
        // 0x201 becomes 0xA1 and the right button's 0x204 becomes 0xA4.
        r.message = client ? m : m - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
        break;
    }
    case RawEvent::Kind::Wheel:
        r.message = WM_MOUSEWHEEL;
        // The high word holds the signed delta, so -120 travels as 0xFF88. Unlike other client
        // mouse messages, the wheel keeps screen coordinates in lParam.
        r.wParam = MAKEWPARAM(WORD(KeyFlags(state)), WORD(SHORT(ev.delta)));
        r.lParam = PointParam(ev.pt);
        return r;
    default:
        break;
    }
    if (client) {
        r.wParam = KeyFlags(state);
        r.lParam = PointParam(local);
    } else {
        // Frame messages carry the hit code in place of the key flags, and the point in screen
        // coordinates.
        r.wParam = WPARAM(r.hit);
        r.lParam = PointParam(ev.pt);
    }
    return r;
}

// Mouse-leave tracking: windows that asked to hear it and are no longer under the pointer.
void CheckLeave(HWND now, bool client)
{
    std::vector<HWND> left;
    {
        Lock lock = LockState();
        for (auto& [h, w] : GetState().windows)
            if (w->trackLeave && (h != now || !client)) {
                // Clearing the flag makes each request good for one WM_MOUSELEAVE. A pointer on
                // the window's own frame also counts as having left, since client is then false.
                w->trackLeave = false;
                left.push_back(h);
            }
    }
    for (HWND h : left)
        PostMessage(h, WM_MOUSELEAVE, 0, 0);
}

void UpdateSync(const RawEvent& ev)
{
    Lock lock = LockState();
    Input& in = TheInput();
    if (ev.kind == RawEvent::Kind::Button) {
        BYTE& k = in.sync[ButtonVk(ev.button)];
        // Every press flips the toggle bit, and a release keeps it.
        k = ev.down ? BYTE((k | 0x80) ^ 0x01) : BYTE(k & ~0x80);
    } else if (ev.kind == RawEvent::Kind::Key) {
        auto set = [&](int vk) {
            BYTE& k = in.sync[vk & 0xFF];
            bool wasDown = k & 0x80;
            k = ev.down ? BYTE(k | 0x80) : BYTE(k & ~0x80);
            // Only a change from up to down flips the toggle, so the repeated presses of a held
            // key leave it alone.
            if (ev.down && !wasDown)
                k ^= 0x01;
        };
        set(ev.vk);
        if (ev.vk == VK_LSHIFT || ev.vk == VK_RSHIFT)
            set(VK_SHIFT);
        if (ev.vk == VK_LCONTROL || ev.vk == VK_RCONTROL)
            set(VK_CONTROL);
        if (ev.vk == VK_LMENU || ev.vk == VK_RMENU)
            set(VK_MENU);
    }
}

} // namespace

// Loops until it has a message or must give up; events that are dropped, eaten or meant for a
// disabled window are removed and the next one is tried. A head event of another thread, or one
// the filter rejects, stays in place and holds back those behind it, which preserves the input
// order. Without remove the event and key state stay as they are, though routing may still send
// WM_NCHITTEST.
bool InputMessageFor(DWORD thread, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out)
{
    for (;;) {
        RawEvent ev;
        {
            Lock lock = LockState();
            Input& in = TheInput();
            if (in.queue.empty())
                return false;
            // The event is copied but left in the queue, because Route may send messages and must
            // run without the lock.
            ev = in.queue.front();
        }
        Routed r = Route(ev, thread);
        if (r.drop) {
            Lock lock = LockState();
            Input& in = TheInput();
            if (!in.queue.empty())
                in.queue.pop_front();
            lock.unlock();
            UpdateSync(ev);
            // No window takes the move, so every window that tracks the pointer has lost it.
            if (ev.kind == RawEvent::Kind::Move)
                CheckLeave(nullptr, false);
            continue;
        }
        if (r.thread != thread) {
            // Waking the owner found by Route also makes up for a wrong guess in LikelyThread.
            detail::WakeThread(r.thread);
            return false;
        }
        if (!Matches(filter, filterMin, filterMax, r.hwnd, r.message))
            return false;
        MSG m;
        m.hwnd = r.hwnd;
        m.message = r.message;
        m.wParam = r.wParam;
        m.lParam = r.lParam;
        m.time = ev.time;
        m.pt = ev.pt;
        if (!remove) {
            *out = m;
            return true;
        }
        {
            Lock lock = LockState();
            Input& in = TheInput();
            // Routing ran without the lock, so the queue may have been emptied in the meantime.
            if (in.queue.empty())
                return false;
            in.queue.pop_front();
            in.lastPos = DWORD(MAKELONG(WORD(SHORT(ev.pt.x)), WORD(SHORT(ev.pt.y))));
            in.lastTime = LONG(ev.time);
            if (ev.kind == RawEvent::Kind::Button && ev.down) {
                // A double click clears the record, so a third quick press is single again and can
                // itself begin a new pair.
                if (r.dbl)
                    in.lastDown = ClickRecord{};
                else
                    in.lastDown = ClickRecord{true, ev.button, r.hwnd, r.hit == HTCLIENT, ev.time, ev.pt};
            }
        }
        // Updating the state only on removal keeps SyncKeyState in step with the messages a thread
        // has taken, however far injection has run ahead.
        UpdateSync(ev);
        bool isMouse = ev.kind == RawEvent::Kind::Move || ev.kind == RawEvent::Kind::Button;
        bool eat = false;
        // The window under a disabled root never gets the mouse message itself, only a
        // WM_SETCURSOR with HTERROR, and not even that while something holds the capture.
        if (isMouse && r.hit == HTERROR) {
            if (!GetCapture())
                SendMessage(r.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(r.hwnd),
                            MAKELPARAM(WORD(SHORT(HTERROR)), WORD(ev.kind == RawEvent::Kind::Button && ev.down
                                                                       ? ButtonMessage(ev.button, true, false)
                                                                       : WM_MOUSEMOVE)));
            continue;
        }
        if (ev.kind == RawEvent::Kind::Button && ev.down) {
            HWND top = GetAncestor(r.hwnd, GA_ROOT);
            bool noActivate;
            {
                Lock lock = LockState();
                WmWindow* t = Find(top);
                noActivate = !t || t->noActivate;
            }
            if (top && !noActivate && GetActiveWindow() != top) {
                // The window under the pointer decides for its top-level window. The two EAT
                // answers discard the press, and MA_ACTIVATEANDEAT activates first.
                LRESULT ma = SendMessage(r.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                         MAKELPARAM(WORD(SHORT(r.hit)), WORD(ButtonMessage(ev.button, true, false))));
                if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT)
                    Activate(top, WA_CLICKACTIVE);
                eat = ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT;
            }
        }
        // The messages sent above may have destroyed the window, so it is checked here and once
        // more before the message is handed out.
        if (isMouse && IsWindow(r.hwnd)) {
            if (ev.kind == RawEvent::Kind::Move)
                CheckLeave(r.hwnd, r.hit == HTCLIENT);
            if (!GetCapture()) {
                UINT mouseMsg = ev.kind == RawEvent::Kind::Move ? WM_MOUSEMOVE : ButtonMessage(ev.button, ev.down, false);
                SendMessage(r.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(r.hwnd),
                            MAKELPARAM(WORD(SHORT(r.hit)), WORD(mouseMsg)));
            }
            if (ev.kind == RawEvent::Kind::Button && ev.down && r.hit == HTCLIENT)
                NotifyParentsOfClick(r.hwnd, ButtonMessage(ev.button, true, false), ev.pt);
        }
        if (eat || !IsWindow(r.hwnd))
            continue;
        *out = m;
        return true;
    }
}

POINT CursorPosition()
{
    Lock lock = LockState();
    return TheInput().cursor;
}

DWORD LastMessagePos()
{
    Lock lock = LockState();
    return TheInput().lastPos;
}

LONG LastMessageTime()
{
    Lock lock = LockState();
    return TheInput().lastTime;
}

// Without this, a later window that was given the same handle could complete a double click begun
// in this one.
void ForgetWindowInput(HWND hwnd)
{
    Lock lock = LockState();
    Input& in = TheInput();
    if (in.lastDown.hwnd == hwnd)
        in.lastDown = ClickRecord{};
}

BYTE SyncKeyState(int vk)
{
    Lock lock = LockState();
    return TheInput().sync[vk & 0xFF];
}

BYTE AsyncKeyState(int vk)
{
    Lock lock = LockState();
    return TheInput().async[vk & 0xFF];
}

void CopySyncKeyState(BYTE* out)
{
    Lock lock = LockState();
    std::copy(TheInput().sync, TheInput().sync + 256, out);
}

bool WmMessageSource(HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out)
{
    // On the platform a filter of -1 asks for thread messages only, and neither input nor painting
    // belongs to those.
    if (filter == reinterpret_cast<HWND>(intptr_t(-1)))
        return false;
    DWORD thread = GetCurrentThreadId();
    WatchSystemColors();
    if (InputMessageFor(thread, filter, filterMin, filterMax, remove, out))
        return true;
    // The paint message is built on demand rather than queued, so the range is tested directly and
    // the remove flag has no effect on it.
    if (!((filterMin == 0 && filterMax == 0) || (WM_PAINT >= filterMin && WM_PAINT <= filterMax)))
        return false;
    HWND h;
    {
        Lock lock = LockState();
        h = FindWindowToPaint(thread, filter);
    }
    if (!h)
        return false;
    *out = MSG{};
    out->hwnd = h;
    out->message = WM_PAINT;
    out->time = Now();
    out->pt = CursorPosition();
    return true;
}

} // namespace wm

namespace wm {

void InjectMouseMove(POINT screen)
{
    RawEvent ev;
    ev.kind = RawEvent::Kind::Move;
    ev.pt = screen;
    Push(ev);
}

void InjectMouseButton(MouseButton button, bool down, POINT screen)
{
    RawEvent ev;
    ev.kind = RawEvent::Kind::Button;
    ev.button = button;
    ev.down = down;
    ev.pt = screen;
    Push(ev);
}

void InjectMouseWheel(int delta, POINT screen)
{
    RawEvent ev;
    ev.kind = RawEvent::Kind::Wheel;
    ev.delta = delta;
    ev.pt = screen;
    Push(ev);
}

void InjectKey(int vk, bool down)
{
    RawEvent ev;
    ev.kind = RawEvent::Kind::Key;
    ev.vk = vk;
    ev.down = down;
    Push(ev);
}

void InjectText(const std::string& utf8)
{
    // Each UTF-8 byte becomes its own WM_CHAR, without key messages around it: an e with an acute
    // accent arrives as 0xC3 and then 0xA9.
    for (unsigned char c : utf8) {
        RawEvent ev;
        ev.kind = RawEvent::Kind::Char;
        ev.ch = c;
        Push(ev);
    }
}

bool InputPending()
{
    Lock lock = LockState();
    return !TheInput().queue.empty();
}

void InjectDeactivation()
{
    HWND active = GetActiveWindow();
    if (!active)
        return;
    DWORD thread = GetWindowThreadProcessId(active, nullptr);
    // Activation changes only when the caller runs on the active window's own thread; from another
    // thread the call does nothing.
    if (thread == GetCurrentThreadId())
        Activate(nullptr, WA_INACTIVE);
}

} // namespace wm

DWORD GetMessagePos()
{
    return LastMessagePos();
}

LONG GetMessageTime()
{
    return LastMessageTime();
}

BOOL GetLastInputInfo(PLASTINPUTINFO plii)
{
    if (!plii || plii->cbSize != sizeof(LASTINPUTINFO))
        return FALSE;
    Lock lock = LockState();
    plii->dwTime = TheInput().lastInput;
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = CursorPosition();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // The move goes through the queue like a user's, so windows get their mouse messages, and a
    // real change of position also renews the last input time.
    InjectMouseMove(POINT{x, y});
    return TRUE;
}

} // namespace win
