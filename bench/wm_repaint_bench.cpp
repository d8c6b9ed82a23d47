// Repainting a room: a frame window holding overlapping avatar-sized child windows, headless.
// The full repaint invalidates everything and paints it all (WM_NCPAINT, WM_ERASEBKGND and
// WM_PAINT of every window, each clipped by its siblings); the partial repaint invalidates one
// avatar, as a gesture does, and lets the message loop paint it. Both run at 50, 200 and 800
// avatars in a frame grown to hold them, so the cost per window (full) and the cost per
// avatar (partial) can be compared across sizes. Reported as frames per second.

#include "platform/user/wm/WinUserWm.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace win;

constexpr int kAvatarWidth = 36;
constexpr int kAvatarHeight = 48;
constexpr int kPerRow = 20;

LRESULT AvatarProc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp)
{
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
LRESULT FrameProc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_GETMINMAXINFO) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
        mmi->ptMaxTrackSize = POINT{4096, 4096};
        return 0;
    }
    return DefWindowProc(hwnd, m, wp, lp);
}

void RegisterClasses()
{
    static const bool done = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = FrameProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "BenchFrame";
        RegisterClass(&wc);
        wc.lpfnWndProc = AvatarProc;
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = "BenchAvatar";
        RegisterClass(&wc);
        return true;
    }();
    (void)done;
}

void Pump()
{
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&m);
}

// A frame with `count` avatars in a loose grid with overlaps: every avatar covers part of its
// neighbours. Rows of 20; the frame's client area holds every row.
struct Room
{
    HWND frame = nullptr;
    std::vector<HWND> avatars;

    explicit Room(int count)
    {
        RegisterClasses();
        const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE;
        int rows = (count + kPerRow - 1) / kPerRow;
        RECT outer{0, 0, 800, rows * kAvatarHeight + 12};
        AdjustWindowRect(&outer, style, FALSE);
        frame = CreateWindowEx(0, "BenchFrame", "Room", style, 0, 0, outer.right - outer.left,
                               outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            int x = (i % kPerRow) * kAvatarWidth + (i / kPerRow) % 2 * 18;
            int y = (i / kPerRow) * kAvatarHeight + (i % 3) * 6;
            avatars.push_back(CreateWindowEx(0, "BenchAvatar", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER,
                                             x, y, kAvatarWidth, kAvatarHeight, frame,
                                             reinterpret_cast<HMENU>(uintptr_t(i + 1)), nullptr, nullptr));
        }
        Pump();
    }
    ~Room() { DestroyWindow(frame); }
};

void Report(benchmark::State& state)
{
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FullRepaint(benchmark::State& state)
{
    Room room(int(state.range(0)));
    for (auto _ : state) {
        RedrawWindow(room.frame, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
    }
    Report(state);
}
BENCHMARK(BM_FullRepaint)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_PartialRepaint(benchmark::State& state)
{
    Room room(int(state.range(0)));
    // An avatar in the middle of the crowd: overlapped by some neighbours, overlapping others.
    HWND avatar = room.avatars[room.avatars.size() / 2];
    for (auto _ : state) {
        InvalidateRect(avatar, nullptr, TRUE);
        Pump();
    }
    Report(state);
}
BENCHMARK(BM_PartialRepaint)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
