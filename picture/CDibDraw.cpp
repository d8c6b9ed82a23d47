// The drawing half of CDib: stretched, tiled, transparent and greyed pictures, and frames.

#include "picture/CDib.h"

#include "picture/CPaletteDib.h"

#include <cstring>

using win::HDC;
using win::RECT;

// Selects the palette a picture draws with into a context (as background palette) and puts the
// previous one back when it ends: the application palette for pictures that share it, else the
// picture's own.
struct CDib::PaletteScope
{
    // The shared palette wins over the picture's own. A picture with neither, such as one without
    // a palette, leaves the context untouched, and both flags stay false so that the destructor
    // does nothing.
    PaletteScope(const CDib& picture, HDC hdc) : m_hdc(hdc)
    {
        if (picture.m_sharedPalette) {
            m_shared = true;
            CPaletteDib::Application().SelectBackground(hdc);
        } else if (picture.m_currentPalette) {
            m_selected = true;
            m_previous = win::SelectPalette(hdc, picture.m_currentPalette, TRUE);
            win::RealizePalette(hdc);
        }
    }
    // Runs on every way out of the drawing code, so the context has to outlive this object:
    // callers that delete their context close the scope first.
    ~PaletteScope()
    {
        if (m_shared)
            CPaletteDib::Application().RestorePalette(m_hdc);
        else if (m_selected)
            win::SelectPalette(m_hdc, m_previous, FALSE);
    }
    // A copy would put the previous palette back a second time.
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

    HDC m_hdc;
    bool m_shared = false;
    bool m_selected = false;
    // Meaningful only while m_selected is set.
    win::HPALETTE m_previous = nullptr;
};

// Draws the whole picture into the given box. A negative width or height makes StretchDIBits
// mirror along that axis. Colours come from the table in m_info, which is why DrawGreyed can
// recolour a picture without touching its pixels.
int CDib::StretchInto(HDC hdc, int x, int y, int w, int h)
{
    return win::StretchDIBits(hdc, x, y, w, h, 0, 0, GetWidth(), GetHeight(), GetBits(), GetInfo(),
                              win::DIB_RGB_COLORS, win::SRCCOPY);
}

int CDib::Paint(HDC hdc, const RECT& rect, int mode)
{
    if (IsEmpty()) {
        m_error = DIB_EMPTY;
        return 0;
    }
    // Lives until the function returns, so the palette is still selected while the chosen drawing
    // call runs.
    PaletteScope palette(*this, hdc);
    win::SetStretchBltMode(hdc, win::COLORONCOLOR);
    int x = rect.left, y = rect.top, w = rect.right - rect.left, h = rect.bottom - rect.top;
    // Mirroring starts at the far edge and runs backwards: with left 10 and right 30, x becomes 29
    // and w becomes -20.
    if (m_mirrorX) {
        x = rect.left + w - 1;
        w = -w;
    }
    if (m_mirrorY) {
        y = rect.top + h - 1;
        h = -h;
    }
    // Transparency is tested before the mode, so a transparent picture is stretched even when
    // tiling was asked for. PaintTransparent gets the plain rectangle and works out the mirroring
    // itself.
    if (m_hasTransparent)
        return PaintTransparent(hdc, rect);
    if (mode == kStretch)
        return StretchInto(hdc, x, y, w, h);
    if (mode == kTile)
        return PaintBuffered(hdc, rect);
    return 0;
}

// Renders the picture once at its own size into a memory bitmap, then copies that across the
// rectangle. The mirror flags are not applied here.
int CDib::PaintBuffered(HDC hdc, const RECT& rect)
{
    if (IsEmpty()) {
        m_error = DIB_EMPTY;
        return 0;
    }
    const int width = GetWidth(), height = GetHeight();
    HDC memory = win::CreateCompatibleDC(hdc);
    // Made from the target context, because a new memory context holds a monochrome bitmap and
    // would give a monochrome one.
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(hdc, width, height);
    if (!memory || !bitmap) {
        if (bitmap)
            win::DeleteObject(bitmap);
        if (memory)
            win::DeleteDC(memory);
        return 0;
    }
    win::HGDIOBJ oldBitmap = win::SelectObject(memory, bitmap);
    int result;
    {
        PaletteScope palette(*this, memory);
        result = StretchInto(memory, 0, 0, width, height);
    }
    if (result) {
        // A target 100 wide and a picture 40 wide give columns at offsets 0, 40 and 80. Tiles are
        // copied whole, so the last one reaches offset 120 unless the context clips it.
        for (int y = rect.top; y < rect.bottom; y += height)
            for (int x = rect.left; x < rect.right; x += width)
                win::BitBlt(hdc, x, y, width, height, memory, 0, 0, win::SRCCOPY);
    }
    win::SelectObject(memory, oldBitmap);
    win::DeleteObject(bitmap);
    win::DeleteDC(memory);
    return result;
}

// Composes picture and background off screen and copies the result to the target in one step, so
// no half-finished state is shown.
int CDib::PaintTransparent(HDC hdc, const RECT& rect)
{
    if (IsEmpty()) {
        m_error = DIB_EMPTY;
        return 0;
    }
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    HDC imageDC = win::CreateCompatibleDC(hdc);
    HDC backDC = win::CreateCompatibleDC(hdc);
    HDC maskDC = win::CreateCompatibleDC(hdc);
    win::HBITMAP image = win::CreateCompatibleBitmap(hdc, w, h);
    win::HBITMAP back = win::CreateCompatibleBitmap(hdc, w, h);
    win::HBITMAP mask = win::CreateBitmap(w, h, 1, 1, nullptr);
    int result = 0;
    if (imageDC && backDC && maskDC && image && back && mask) {
        win::HGDIOBJ oldImage = win::SelectObject(imageDC, image);
        win::HGDIOBJ oldBack = win::SelectObject(backDC, back);
        win::HGDIOBJ oldMask = win::SelectObject(maskDC, mask);
        {
            PaletteScope palette(*this, imageDC);
            // Paint set this mode on the target only; the new context needs it too. Dropping
            // surplus lines instead of merging them keeps pixels exactly equal to the transparent
            // colour, which the mask relies on.
            win::SetStretchBltMode(imageDC, win::COLORONCOLOR);
            StretchInto(imageDC, m_mirrorX ? w - 1 : 0, m_mirrorY ? h - 1 : 0, m_mirrorX ? -w : w,
                        m_mirrorY ? -h : h);
            win::BitBlt(backDC, 0, 0, w, h, hdc, rect.left, rect.top, win::SRCCOPY);
            // Mask: 1 where the picture has the transparent colour.
            win::SetBkColor(imageDC, m_transparentColor);
            // Copying colour to monochrome turns pixels equal to the source's background colour
            // into 1 and all others into 0.
            win::BitBlt(maskDC, 0, 0, w, h, imageDC, 0, 0, win::SRCCOPY);
            // The background stays only where the picture is transparent, the picture only
            // where it is opaque; together they make what the target shows.
            win::BitBlt(backDC, 0, 0, w, h, maskDC, 0, 0, win::SRCAND);
            win::BitBlt(maskDC, 0, 0, w, h, nullptr, 0, 0, win::DSTINVERT);
            // Mask bits of 1 take the destination's background colour when copied to a colour
            // bitmap. It still holds the transparent colour here, and only white leaves the
            // picture's pixels unchanged under SRCAND.
            win::SetBkColor(imageDC, win::RGB(255, 255, 255));
            win::BitBlt(imageDC, 0, 0, w, h, maskDC, 0, 0, win::SRCAND);
            win::BitBlt(imageDC, 0, 0, w, h, backDC, 0, 0, win::SRCPAINT);
            result = win::BitBlt(hdc, rect.left, rect.top, w, h, imageDC, 0, 0, win::SRCCOPY);
        }
        // A bitmap cannot be deleted while selected, so the old ones go back first.
        win::SelectObject(imageDC, oldImage);
        win::SelectObject(backDC, oldBack);
        win::SelectObject(maskDC, oldMask);
    }
    for (win::HBITMAP b : {image, back, mask})
        if (b)
            win::DeleteObject(b);
    for (HDC dc : {imageDC, backDC, maskDC})
        if (dc)
            win::DeleteDC(dc);
    return result;
}

// Recolours the table in m_info for two ordinary Paint calls, then restores it. The member is
// changed meanwhile, so nothing may return before the final copy.
int CDib::DrawGreyed(HDC hdc, const RECT& rect)
{
    if (IsEmpty()) {
        m_error = DIB_EMPTY;
        return 0;
    }
    DibInfo saved;
    std::memcpy(&saved, &m_info, sizeof saved);
    // RGBQUAD stores blue first, the reverse of COLORREF.
    const RGBQUAD transparent{win::GetBValue(m_transparentColor), win::GetGValue(m_transparentColor),
                              win::GetRValue(m_transparentColor), 0};
    auto paintAll = [&](win::BYTE level) {
        for (unsigned i = 0; i < m_info.header.biClrUsed && i < 256; ++i) {
            RGBQUAD& c = m_info.colors[i];
            // The transparent entry keeps its colour, otherwise PaintTransparent would no longer
            // find it and the background would be covered.
            const bool keep = m_hasTransparent && c.rgbRed == transparent.rgbRed &&
                              c.rgbGreen == transparent.rgbGreen && c.rgbBlue == transparent.rgbBlue;
            if (!keep)
                c = RGBQUAD{level, level, level, 0};
        }
    };
    paintAll(255);
    const RECT shifted{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    Paint(hdc, shifted, kStretch);
    paintAll(100);
    const int result = Paint(hdc, rect, kStretch);
    std::memcpy(&m_info, &saved, sizeof saved);
    return result;
}

int CDib::DrawWithFrame(HDC hdc, const RECT& rect, bool frame, win::COLORREF color, int width, bool bevel)
{
    const int result = Paint(hdc, rect, kStretch);
    // The frame goes over the picture's edges, so it must come second.
    if (result && frame)
        DrawFrame(hdc, rect, color, width, bevel);
    return result;
}

void DrawFrame(HDC hdc, const RECT& rect, win::COLORREF color, int width, bool bevel)
{
    win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, color);
    win::HGDIOBJ oldPen = win::SelectObject(hdc, pen);
    // The bevel takes ring 0. A width of 2 draws rings 1 and 2 with it, 0 and 1 without.
    const int first = bevel ? 1 : 0;
    for (int i = first; i < width + first; ++i) {
        // Right and bottom lie outside the rectangle, hence the extra 1: for right 10, ring 0 runs
        // at column 9. LineTo omits its end point, but each next line starts there, so the closed
        // loop has all its corners.
        win::MoveToEx(hdc, rect.right - i - 1, rect.top + i, nullptr);
        win::LineTo(hdc, rect.left + i, rect.top + i);
        win::LineTo(hdc, rect.left + i, rect.bottom - i - 1);
        win::LineTo(hdc, rect.right - i - 1, rect.bottom - i - 1);
        win::LineTo(hdc, rect.right - i - 1, rect.top + i);
    }
    if (bevel) {
        win::SelectObject(hdc, win::GetStockObject(win::WHITE_PEN));
        win::MoveToEx(hdc, rect.right - 1, rect.top, nullptr);
        win::LineTo(hdc, rect.left, rect.top);
        win::LineTo(hdc, rect.left, rect.bottom - 1);
        win::SelectObject(hdc, win::GetStockObject(win::BLACK_PEN));
        // Continues from the bottom left corner, which the white line left undrawn, so that pixel
        // is black. The top right one stays white because the last line stops short of it.
        win::LineTo(hdc, rect.right - 1, rect.bottom - 1);
        win::LineTo(hdc, rect.right - 1, rect.top);
    }
    // Takes the last pen out of the context, so the created one can be deleted; stock pens need no
    // deleting.
    win::SelectObject(hdc, oldPen);
    win::DeleteObject(pen);
}
