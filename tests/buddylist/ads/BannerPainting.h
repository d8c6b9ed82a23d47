#pragma once
// What a banner paints, for kesto's ad checks: the banner window is parked at 0 x 0, so its
// painting goes into a memory device context of its client area (dialog 208's size). And a
// small ad picture whose colour shows unmistakably.

#include "buddylist/ads/CAdBannerWnd.h"
#include "platform/gdi/WinGdi.h"

#include <string>

namespace adtest {

// A 1 x 1 GIF of pure red.
inline const std::string kRedGif("GIF89a\x01\x00\x01\x00\x80\x00\x00"
                                 "\xff\x00\x00\x00\x00\x00"
                                 "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                                 "\x02\x02\x44\x01\x00\x3b",
                                 35);
constexpr win::COLORREF kRed = 0x0000FF; // COLORREF order: 0x00BBGGRR

// The pixel at (x, y) of the banner's painting.
inline win::COLORREF PaintedPixel(const CAdBannerWnd& banner, int x, int y)
{
    const win::RECT& client = banner.ClientRect();
    win::HDC screen = win::GetDC(nullptr);
    win::HDC dc = win::CreateCompatibleDC(screen);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, client.right, client.bottom);
    win::HGDIOBJ old = win::SelectObject(dc, bitmap);
    banner.Paint(dc);
    const win::COLORREF pixel = win::GetPixel(dc, x, y) & 0xFFFFFF;
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    win::ReleaseDC(nullptr, screen);
    return pixel;
}

inline win::COLORREF CentrePixel(const CAdBannerWnd& banner)
{
    const win::RECT& c = banner.ClientRect();
    return PaintedPixel(banner, c.right / 2, c.bottom / 2);
}

} // namespace adtest
