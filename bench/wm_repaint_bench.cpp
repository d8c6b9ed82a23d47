// Full repaint of a frame window holding 200 overlapping avatar-sized child windows, headless:
// invalidate everything, then paint it all (WM_NCPAINT, WM_ERASEBKGND and WM_PAINT of every
// window, each clipped by its siblings), reported as frames per second.

#include "platform/user/wm/WinUserWm.h"

#include <benchmark/benchmark.h>

namespace {

using namespace win;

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

void RegisterClasses()
{
    static const bool done = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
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

void BM_FullRepaint200Avatars(benchmark::State& state)
{
    RegisterClasses();
    HWND frame = CreateWindowEx(0, "BenchFrame", "Room", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                                800, 600, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 200; ++i) {
        // A loose grid with overlaps: every avatar covers part of its neighbours.
        int x = (i % 20) * 36 + (i / 20) % 2 * 18;
        int y = (i / 20) * 48 + (i % 3) * 6;
        CreateWindowEx(0, "BenchAvatar", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, x, y, 36, 48,
                       frame, reinterpret_cast<HMENU>(uintptr_t(i + 1)), nullptr, nullptr);
    }
    Pump();
    for (auto _ : state) {
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    DestroyWindow(frame);
}
BENCHMARK(BM_FullRepaint200Avatars)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
