#pragma once
// The colour of a window's client pixel as it shows on the screen, for kesto's picture checks.

#include "platform/framework/CWnd.h"
#include "platform/gdi/WinGdi.h"

namespace kestotest {

inline win::COLORREF PixelOf(const win::CWnd& wnd, int x, int y)
{
    win::HDC dc = win::GetDC(wnd.m_hWnd);
    const win::COLORREF c = win::GetPixel(dc, x, y);
    win::ReleaseDC(wnd.m_hWnd, dc);
    return c & 0xFFFFFF;
}

} // namespace kestotest
