/*
 * Measures and draws a control's bitmap or icon, with the kind telling how to read the handle; the
 * picture stays the caller's.
 */
#include "platform/controls/ControlImage.h"

namespace win::controls {

SIZE ImageSize(WPARAM kind, HANDLE image)
{
    if (!image)
        return SIZE{0, 0};
    if (kind == IMAGE_ICON) {
        ICONINFO info;
        // GetIconInfo hands out new bitmaps, so both must be deleted below or each call leaks
        // them.
        if (!GetIconInfo(reinterpret_cast<HICON>(image), &info))
            return SIZE{0, 0};
        BITMAP bm{};
        SIZE size{0, 0};
        if (info.hbmColor && GetObject(info.hbmColor, int(sizeof bm), &bm))
            size = SIZE{bm.bmWidth, bm.bmHeight};
        else if (info.hbmMask && GetObject(info.hbmMask, int(sizeof bm), &bm))
            size = SIZE{bm.bmWidth, bm.bmHeight / 2}; // a monochrome icon's mask holds both halves
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        return size;
    }
    BITMAP bm{};
    if (!GetObject(reinterpret_cast<HBITMAP>(image), int(sizeof bm), &bm))
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

void DrawImage(HDC hdc, WPARAM kind, HANDLE image, int x, int y)
{
    if (!image)
        return;
    if (kind == IMAGE_ICON) {
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
        DrawIconEx(hdc, x, y, reinterpret_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    SIZE size = ImageSize(kind, image);
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, image);
    BitBlt(hdc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    // The picture must leave the memory DC before that is deleted, as a bitmap can be in only one
    // DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
}

} // namespace win::controls
