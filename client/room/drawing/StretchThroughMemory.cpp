/*
 * Draws the picture into an off-screen bitmap and copies that to the target only if the drawing
 * succeeded, so a failure leaves the target untouched.
 */
#include "client/room/drawing/StretchThroughMemory.h"

#include "picture/CDib.h"
#include "widgets/AppPaletteScope.h"

bool DrawStretchedThroughMemory(CDib& picture, win::HDC dc, const win::RECT& rect)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (picture.IsEmpty() || width <= 0 || height <= 0)
        return false;
    win::HDC memory = win::CreateCompatibleDC(dc);
    // Made from dc, not memory: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would lose the colours.
    win::HBITMAP bitmap = memory ? win::CreateCompatibleBitmap(dc, width, height) : nullptr;
    bool drawn = false;
    if (bitmap) {
        win::HGDIOBJ old = win::SelectObject(memory, bitmap);
        {
            // The inner block ends the palette scope while the memory DC still exists.
            AppPaletteScope palette(memory);
            drawn = picture.Draw(memory, win::RECT{0, 0, width, height}, CDib::kStretch) != 0;
        }
        if (drawn)
            win::BitBlt(dc, rect.left, rect.top, width, height, memory, 0, 0, win::SRCCOPY);
        win::SelectObject(memory, old);
        win::DeleteObject(bitmap);
    }
    if (memory)
        win::DeleteDC(memory);
    return drawn;
}
