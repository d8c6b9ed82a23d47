#pragma once
// Helpers for the window-manager tests: a window class whose windows log their messages and
// hand them to a per-window handler, a fixture on the virtual clock that cleans up every window,
// and mouse and keyboard input through the injection calls.

#include "platform/base/Clock.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WinUserWm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace win::test {

struct Logged
{
    std::string window;
    UINT message;
    bool operator==(const Logged&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Logged& l)
{
    return os << "{" << l.window << ", 0x" << std::hex << l.message << std::dec << "}";
}

using Log = std::vector<Logged>;

// One window's behaviour: its name in the log, which messages it logs (empty: all but the
// noisy ones), and an optional handler (DefWindowProc otherwise).
struct Behaviour
{
    explicit Behaviour(std::string n, Log* l = nullptr, std::vector<UINT> o = {})
        : name(std::move(n)), log(l), only(std::move(o))
    {
    }
    std::string name;
    Log* log = nullptr;
    std::vector<UINT> only;
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool&)> on; // set handled to answer
};

inline bool Noisy(UINT m)
{
    return m == WM_NCHITTEST || m == WM_SETCURSOR || m == WM_GETTEXT || m == WM_GETTEXTLENGTH ||
           m == WM_NCMOUSEMOVE || m == WM_GETMINMAXINFO || m == WM_ENTERIDLE || m == WM_GETICON;
}

inline LRESULT BehaviourProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* b = reinterpret_cast<Behaviour*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!b)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (b->log) {
        bool wanted = b->only.empty() ? !Noisy(message)
                                      : std::find(b->only.begin(), b->only.end(), message) != b->only.end();
        if (wanted)
            b->log->push_back(Logged{b->name, message});
    }
    if (b->on) {
        bool handled = false;
        LRESULT r = b->on(hwnd, message, wParam, lParam, handled);
        if (handled)
            return r;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline const char* kPlain = "WmTestPlain";  // white background, arrow cursor
inline const char* kDouble = "WmTestDouble"; // the same with CS_DBLCLKS

inline void RegisterClasses()
{
    static bool done = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = BehaviourProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kPlain;
        RegisterClass(&wc);
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = kDouble;
        RegisterClass(&wc);
        return true;
    }();
    (void)done;
}

inline HWND Make(Behaviour* b, DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr, DWORD ex = 0,
                 const char* cls = nullptr, const char* title = "", HMENU menu = nullptr)
{
    RegisterClasses();
    return CreateWindowEx(ex, cls ? cls : kPlain, title, style, x, y, cx, cy, parent, menu, nullptr, b);
}

// Dispatches what is there now; input, paints and timers due included.
inline int Pump()
{
    int n = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
        if (++n > 100000)
            break;
    }
    return n;
}

inline void Click(POINT p, wm::MouseButton b = wm::MouseButton::Left)
{
    wm::InjectMouseMove(p);
    wm::InjectMouseButton(b, true, p);
    wm::InjectMouseButton(b, false, p);
}

inline void Key(int vk)
{
    wm::InjectKey(vk, true);
    wm::InjectKey(vk, false);
}

inline size_t CountOf(const Log& log, const std::string& window, UINT message)
{
    size_t n = 0;
    for (const Logged& l : log)
        if (l.window == window && l.message == message)
            ++n;
    return n;
}

// Reads a client pixel of a window through its DC.
inline COLORREF Pixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

class WmTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        RegisterClasses();
    }
    void TearDown() override
    {
        // The behaviours lived in the test's body: the windows forget them, then every
        // top-level window goes, with its children and owned windows.
        EnumChildWindows(
            GetDesktopWindow(), [](HWND h, LPARAM) { SetWindowLongPtr(h, GWLP_USERDATA, 0); return TRUE; }, 0);
        std::vector<HWND> tops;
        EnumWindows([](HWND h, LPARAM p) { reinterpret_cast<std::vector<HWND>*>(p)->push_back(h); return TRUE; },
                    reinterpret_cast<LPARAM>(&tops));
        for (HWND h : tops)
            if (IsWindow(h))
                DestroyWindow(h);
        ReleaseCapture();
        Pump();
        clock::UseReal();
    }
};

} // namespace win::test
