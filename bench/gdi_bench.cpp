// Drawing speed: a 32-bit SRCCOPY BitBlt of 1024 x 768 against memcpy of the same bytes (the
// physical limit), an 8-bit DIB stretched onto a 32-bit surface, a transparent blit through a
// monochrome mask, and text in glyphs per second.

#include "platform/gdi/WinGdi.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace win;

constexpr int kW = 1024, kH = 768;

// A memory context holding a bitmap compatible with the screen (32 bits), or a monochrome one.
struct Mem
{
    Mem(int w, int h, bool mono = false)
    {
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        bmp = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(screen, w, h);
        old = SelectObject(dc, bmp);
        DeleteDC(screen);
    }
    ~Mem()
    {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
};

void Pattern(HDC dc, int w, int h)
{
    for (int y = 0; y < h; y += 16)
        for (int x = 0; x < w; x += 16) {
            HBRUSH b = CreateSolidBrush(RGB(x & 255, y & 255, (x ^ y) & 255));
            RECT r{x, y, x + 16, y + 16};
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
}

void BM_Memcpy1024x768(benchmark::State& state)
{
    std::vector<uint32_t> a(size_t(kW) * kH, 0x123456), b(size_t(kW) * kH);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.size()) * 4);
}
BENCHMARK(BM_Memcpy1024x768);

void BM_BitBltSrcCopy1024x768(benchmark::State& state)
{
    Mem src(kW, kH), dst(kW, kH);
    Pattern(src.dc, kW, kH);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_BitBltSrcCopy1024x768);

// A 512 x 384 picture of 8 bits, stretched to fill 1024 x 768 (COLORONCOLOR).
void BM_StretchDib8To32(benchmark::State& state)
{
    constexpr int w = 512, h = 384;
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
    bi->bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
    for (int i = 0; i < 256; ++i)
        bi->bmiColors[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
    std::vector<uint8_t> bits(size_t(w) * h);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = uint8_t(i * 31);
    Mem dst(kW, kH);
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    for (auto _ : state) {
        StretchDIBits(dst.dc, 0, 0, kW, kH, 0, 0, w, h, bits.data(), bi, DIB_RGB_COLORS, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH); // destination pixels
}
BENCHMARK(BM_StretchDib8To32);

// The picture library's transparent drawing of a 256 x 256 picture: mask from the transparent
// colour, background AND mask, inverted mask, image AND mask, image OR background, copy.
void BM_TransparentBlit256(benchmark::State& state)
{
    constexpr int n = 256;
    Mem target(n, n), picture(n, n), image(n, n), back(n, n), mask(n, n, true);
    Pattern(target.dc, n, n);
    Pattern(picture.dc, n, n);
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    RECT hole{64, 64, 192, 192};
    FillRect(picture.dc, &hole, magenta);
    DeleteObject(magenta);
    for (auto _ : state) {
        BitBlt(image.dc, 0, 0, n, n, picture.dc, 0, 0, SRCCOPY);
        BitBlt(back.dc, 0, 0, n, n, target.dc, 0, 0, SRCCOPY);
        SetBkColor(image.dc, RGB(255, 0, 255));
        BitBlt(mask.dc, 0, 0, n, n, image.dc, 0, 0, SRCCOPY);
        BitBlt(back.dc, 0, 0, n, n, mask.dc, 0, 0, SRCAND);
        BitBlt(mask.dc, 0, 0, n, n, nullptr, 0, 0, DSTINVERT);
        SetBkColor(image.dc, RGB(255, 255, 255));
        BitBlt(image.dc, 0, 0, n, n, mask.dc, 0, 0, SRCAND);
        BitBlt(image.dc, 0, 0, n, n, back.dc, 0, 0, SRCPAINT);
        BitBlt(target.dc, 0, 0, n, n, image.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n * n);
}
BENCHMARK(BM_TransparentBlit256);

void BM_TextOutGlyphs(benchmark::State& state)
{
    Mem dst(kW, kH);
    SelectObject(dst.dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dst.dc, TRANSPARENT);
    static const char line[] = "The quick brown fox jumps over the lazy dog, 0123456789!";
    const int len = int(std::strlen(line));
    int y = 0;
    for (auto _ : state) {
        TextOut(dst.dc, 4, y, line, len);
        y = (y + 13) % (kH - 13);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * len); // glyphs
}
BENCHMARK(BM_TextOutGlyphs);

} // namespace

BENCHMARK_MAIN();
