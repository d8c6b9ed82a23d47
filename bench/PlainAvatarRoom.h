#pragma once
// The plain room of the repaint benchmarks: a frame window holding overlapping avatar-sized child
// windows (36 x 48, rows of 20, every avatar covering part of its neighbours) that paint a face of
// sorts with a few GDI calls. It is the reference the window manager's repaint is measured by, and
// the avatar windows' benchmark measures against it in the same run.

#include "bench/MessagePump.h"
#include "platform/user/wm/WinUserWm.h"

#include <cstdint>
#include <vector>

namespace bench {

constexpr int kPlainAvatarWidth = 36;
constexpr int kPlainAvatarHeight = 48;
constexpr int kPlainAvatarsPerRow = 20;

inline win::LRESULT PlainAvatarProc(win::HWND hwnd, win::UINT m, win::WPARAM wp, win::LPARAM lp)
{
    using namespace win;
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        auto id = GetWindowLongPtr(hwnd, GWLP_ID);
        HBRUSH face = CreateSolidBrush(RGB(BYTE(id * 37), BYTE(id * 91), BYTE(200)));
        FillRect(dc, &r, face);
        DeleteObject(face);
        // A face of sorts: two eyes and a mouth, as an avatar picture has some detail.
        Ellipse(dc, 8, 10, 16, 18);
        Ellipse(dc, 20, 10, 28, 18);
        MoveToEx(dc, 10, 32, nullptr);
        LineTo(dc, 26, 32);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, m, wp, lp);
}

// The room's frame may grow past the screen to hold every avatar.
inline win::LRESULT PlainFrameProc(win::HWND hwnd, win::UINT m, win::WPARAM wp, win::LPARAM lp)
{
    using namespace win;
    if (m == WM_GETMINMAXINFO) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
        mmi->ptMaxTrackSize = POINT{4096, 4096};
        return 0;
    }
    return DefWindowProc(hwnd, m, wp, lp);
}

inline void RegisterPlainRoomClasses()
{
    using namespace win;
    static const bool done = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = PlainFrameProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "BenchFrame";
        RegisterClass(&wc);
        wc.lpfnWndProc = PlainAvatarProc;
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = "BenchAvatar";
        RegisterClass(&wc);
        return true;
    }();
    (void)done;
}

// A frame with `count` avatars in a loose grid with overlaps; the frame's client area holds every
// row.
struct PlainAvatarRoom
{
    win::HWND frame = nullptr;
    std::vector<win::HWND> avatars;

    explicit PlainAvatarRoom(int count)
    {
        using namespace win;
        RegisterPlainRoomClasses();
        const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE;
        int rows = (count + kPlainAvatarsPerRow - 1) / kPlainAvatarsPerRow;
        RECT outer{0, 0, 800, rows * kPlainAvatarHeight + 12};
        AdjustWindowRect(&outer, style, FALSE);
        frame = CreateWindowEx(0, "BenchFrame", "Room", style, 0, 0, outer.right - outer.left,
                               outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            int x = (i % kPlainAvatarsPerRow) * kPlainAvatarWidth + (i / kPlainAvatarsPerRow) % 2 * 18;
            int y = (i / kPlainAvatarsPerRow) * kPlainAvatarHeight + (i % 3) * 6;
            avatars.push_back(CreateWindowEx(0, "BenchAvatar", "",
                                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, x, y,
                                             kPlainAvatarWidth, kPlainAvatarHeight, frame,
                                             reinterpret_cast<HMENU>(uintptr_t(i + 1)), nullptr, nullptr));
        }
        PumpAll();
    }
    ~PlainAvatarRoom() { win::DestroyWindow(frame); }
    PlainAvatarRoom(const PlainAvatarRoom&) = delete;
    PlainAvatarRoom& operator=(const PlainAvatarRoom&) = delete;

    // Everything invalidated and painted: every window's frame, background and client area.
    void RepaintAll() const
    {
        win::RedrawWindow(frame, nullptr, nullptr,
                          win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_ALLCHILDREN |
                              win::RDW_UPDATENOW);
        PumpAll();
    }
};

} // namespace bench
