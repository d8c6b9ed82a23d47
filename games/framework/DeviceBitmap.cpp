#include "games/framework/DeviceBitmap.h"

#include "games/framework/CBoardWnd.h"
#include "picture/CDib.h"

int MakeDeviceBitmap(win::CBitmap& bitmap, int resourceId, CBoardWnd* board)
{
    CDib dib;
    if (resourceId <= 0 || !dib.LoadDibResource(win::GetCurrentResourceModule(), win::ResourceId(resourceId)))
        return 0;
    const win::HWND window = board ? board->GetSafeHwnd() : nullptr;
    const win::HDC dc = win::GetDC(window);
    const int bits = win::GetDeviceCaps(dc, win::BITSPIXEL);
    win::HPALETTE oldPalette = nullptr;
    if (board && board->Palette().GetSafeHandle()) {
        oldPalette = win::SelectPalette(dc, board->Palette(), FALSE);
        win::RealizePalette(dc);
    }
    const win::HBITMAP device = dib.CreateDeviceBitmap();
    const int width = dib.GetWidth();
    const int height = dib.GetHeight();
    bitmap.Attach(win::CreateCompatibleBitmap(dc, width, height));
    const win::HDC from = win::CreateCompatibleDC(dc);
    const win::HDC to = win::CreateCompatibleDC(dc);
    const win::HGDIOBJ oldFrom = win::SelectObject(from, device);
    const win::HGDIOBJ oldTo = win::SelectObject(to, bitmap);
    win::BitBlt(to, 0, 0, width, height, from, 0, 0, win::SRCCOPY);
    win::SelectObject(from, oldFrom);
    win::SelectObject(to, oldTo);
    win::DeleteDC(from);
    win::DeleteDC(to);
    win::DeleteObject(device);
    if (oldPalette) {
        win::SelectPalette(dc, oldPalette, FALSE);
        win::RealizePalette(dc);
    }
    win::ReleaseDC(window, dc);
    return bits;
}
