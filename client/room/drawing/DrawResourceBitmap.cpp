/*
 * Loads the bitmap afresh for each call, stretches it from a temporary memory DC and releases both
 * before returning.
 */
#include "client/room/drawing/DrawResourceBitmap.h"

#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"

void DrawResourceBitmap(win::HDC dc, int bitmapId, const win::RECT& into)
{
    win::HBITMAP bitmap = win::LoadBitmap(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(bitmapId));
    if (!bitmap)
        return;
    win::BITMAP info{};
    win::GetObject(bitmap, int(sizeof info), &info);
    win::HDC source = win::CreateCompatibleDC(dc);
    win::HGDIOBJ old = win::SelectObject(source, bitmap);
    // This mode drops surplus rows and columns when shrinking instead of combining their colours.
    win::SetStretchBltMode(dc, win::COLORONCOLOR);
    win::StretchBlt(dc, into.left, into.top, into.right - into.left, into.bottom - into.top, source, 0, 0,
                    info.bmWidth, info.bmHeight, win::SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    win::SelectObject(source, old);
    win::DeleteDC(source);
    win::DeleteObject(bitmap);
}
