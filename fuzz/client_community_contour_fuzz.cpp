// Small pictures of a few colours, of any size up to 64 x 64, through the region maker over a
// window of any client size up to 64 x 64, with or without a border: background detection, the
// off-screen painting, the contour walk and the region handed to the window. The walk must end,
// and the window's region must be non-empty and lie within the window.
//
// Bytes: picture width and height, window client width and height (each 1 + byte % 64), a flags
// byte (bit 0 a border, bit 1 the second colour transparent), then two bits per pixel choosing
// one of four colours, row by row; missing bytes give the first colour.
#include "client/community/promo/CRegionMaker.h"

#include "fuzz/MessagePump.h"
#include "picture/CDib.h"
#include "platform/base/Clock.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/user/wm/WinUserWm.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

constexpr win::COLORREF kColours[4] = {win::RGB(255, 255, 255), win::RGB(0, 0, 0), win::RGB(200, 30, 30),
                                       win::RGB(30, 30, 200)};

// A 24-bit BMP file of the picture, bottom row first as the format stores it.
std::vector<win::BYTE> Bmp(int width, int height, const std::vector<int>& pixels)
{
    const int stride = (width * 3 + 3) & ~3;
    std::vector<win::BYTE> file;
    auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(win::BYTE(value >> (8 * i)));
    };
    file.push_back('B');
    file.push_back('M');
    put(uint32_t(54 + stride * height), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(uint32_t(width), 4);
    put(uint32_t(height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(uint32_t(stride * height), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const win::COLORREF c = kColours[pixels[size_t(y * width + x)]];
            file.push_back(win::GetBValue(c));
            file.push_back(win::GetGValue(c));
            file.push_back(win::GetRValue(c));
        }
        file.resize(file.size() + size_t(stride - width * 3), 0);
    }
    return file;
}

// The shaped window, made once: a top-level pop-up sized for each input.
struct Shaped
{
    win::CWnd plain;
    win::CWnd bordered;
    Shaped()
    {
        win::clock::UseVirtual();
        plain.CreateEx(0, nullptr, "", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr);
        bordered.CreateEx(0, nullptr, "", win::WS_POPUP | win::WS_VISIBLE | win::WS_BORDER, 0, 0, 10, 10,
                          nullptr, nullptr);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Shaped shaped;
    if (size < 5)
        return 0;
    const int pictureWidth = 1 + data[0] % 64, pictureHeight = 1 + data[1] % 64;
    const int clientWidth = 1 + data[2] % 64, clientHeight = 1 + data[3] % 64;
    const bool border = data[4] & 1, transparent = data[4] & 2;
    std::vector<int> pixels(size_t(pictureWidth * pictureHeight), 0);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const size_t byte = 5 + i / 4;
        pixels[i] = byte < size ? (data[byte] >> (2 * (i % 4))) & 3 : 0;
    }
    CDib picture;
    const std::vector<win::BYTE> file = Bmp(pictureWidth, pictureHeight, pixels);
    if (!picture.LoadFromMemory(std::span(file)))
        __builtin_trap();
    picture.SetTransparentColor(transparent, kColours[1]);

    win::CWnd& window = border ? shaped.bordered : shaped.plain;
    win::CRect frame(0, 0, clientWidth, clientHeight);
    win::AdjustWindowRectEx(&frame, window.GetStyle(), FALSE, 0);
    window.SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height(),
                        win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    CRegionMaker(window).Apply(&picture);
    PumpMessages();

    win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    const int kind = win::GetWindowRgn(window.m_hWnd, region);
    win::RECT box{};
    win::GetRgnBox(region, &box);
    win::DeleteObject(region);
    if (kind == win::ERROR || kind == win::NULLREGION)
        __builtin_trap();
    if (box.left < 0 || box.top < 0 || box.right > frame.Width() || box.bottom > frame.Height())
        __builtin_trap();
    return 0;
}
