// The region maker giving a window its picture's outline: a 200 x 200 disc and a 640 x 480 frame
// (a band 24 pixels wide round a white middle), each on white, over a window of the picture's
// size. The reference reads every pixel of the same picture, drawn into a bitmap of the same
// size, once with single-pixel reads, in the same run. Region time over reading time is what the
// background detection, the painting, the walk and the region add around one full read.

#include "bench/Bmp24.h"
#include "client/community/promo/CRegionMaker.h"
#include "picture/CDib.h"
#include "platform/framework/CWnd.h"
#include "platform/user/wm/WinUserWm.h"

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

namespace {

constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kFigure = win::RGB(30, 90, 200);

struct Shape
{
    int width, height;
    std::vector<uint8_t> file;
};

const Shape& Disc()
{
    static const Shape shape{200, 200, bench::Bmp24(200, 200, [](int x, int y) {
                                 const int dx = x - 100, dy = y - 100;
                                 return dx * dx + dy * dy <= 95 * 95 ? kFigure : kWhite;
                             })};
    return shape;
}

const Shape& Frame()
{
    static const Shape shape{640, 480, bench::Bmp24(640, 480, [](int x, int y) {
                                 const bool outer = x >= 8 && x < 632 && y >= 8 && y < 472;
                                 const bool inner = x >= 32 && x < 608 && y >= 32 && y < 448;
                                 return outer && !inner ? kFigure : kWhite;
                             })};
    return shape;
}

void LoadPicture(CDib& picture, const Shape& shape)
{
    picture.LoadFromMemory(std::span(shape.file));
}

void RegionOf(benchmark::State& state, const Shape& shape)
{
    CDib picture;
    LoadPicture(picture, shape);
    win::CWnd window;
    window.CreateEx(0, nullptr, "bench", win::WS_POPUP | win::WS_VISIBLE, 0, 0, shape.width, shape.height,
                    nullptr, nullptr);
    for (auto _ : state) {
        CRegionMaker(window).Apply(&picture);
    }
    window.DestroyWindow();
    state.SetItemsProcessed(state.iterations() * shape.width * shape.height);
}

void ReadEveryPixel(benchmark::State& state, const Shape& shape)
{
    CDib picture;
    LoadPicture(picture, shape);
    win::HDC screen = win::GetDC(nullptr);
    win::HDC memory = win::CreateCompatibleDC(screen);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, shape.width, shape.height);
    win::ReleaseDC(nullptr, screen);
    const win::HGDIOBJ old = win::SelectObject(memory, bitmap);
    picture.Draw(memory, win::RECT{0, 0, shape.width, shape.height});
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x)
                sum += win::GetPixel(memory, x, y);
        benchmark::DoNotOptimize(sum);
    }
    win::SelectObject(memory, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(memory);
    state.SetItemsProcessed(state.iterations() * shape.width * shape.height);
}

void BM_RegionDisc200(benchmark::State& state)
{
    RegionOf(state, Disc());
}
void BM_ReadPixelsDisc200(benchmark::State& state)
{
    ReadEveryPixel(state, Disc());
}
void BM_RegionFrame640x480(benchmark::State& state)
{
    RegionOf(state, Frame());
}
void BM_ReadPixelsFrame640x480(benchmark::State& state)
{
    ReadEveryPixel(state, Frame());
}
BENCHMARK(BM_RegionDisc200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPixelsDisc200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegionFrame640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPixelsFrame640x480)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
