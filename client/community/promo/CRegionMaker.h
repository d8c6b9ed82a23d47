#pragma once
// Gives a window the outline of its picture: finds the picture's background colour, paints the
// picture off screen on that colour, walks round the first figure that is not background and
// hands the outline to the window as its region, so that only the figure shows and takes the
// pointer. Whatever cannot be traced (no figure, a figure under 5 pixels wide or high, a lone
// pixel, a walk over its step limit) leaves a rectangle, so the window always stays visible.
//
// Colours are compared in palette-relative form (0x02000000 with red, green and blue), both the
// pixels read and the picture's transparent colour.

#include "client/room/promo/IPromoCompanions.h"
#include "platform/gdi/WinGdi.h"

class CRegionMaker : public IRegionMaker
{
public:
    // The window is not owned.
    explicit CRegionMaker(win::CWnd& window);

    // Makes a new region (the picture's outline, or the window's rectangle without a picture)
    // and sets it as the window's region with redrawing. The window owns every region it was
    // given; the maker never deletes one.
    void Apply(const CDib* picture) override;

    // The steps of Apply. Build paints the picture centred in the client area off screen and
    // traces it into region.
    void Build(const CDib& picture, win::HRGN region);
    // Draws the picture into rect and answers its background: the transparent colour when the
    // picture has one, else the colour met most often on the rectangle's border (corners count
    // twice; among equal counts the colour met first wins).
    static win::COLORREF DetectBackground(win::HDC dc, CDib& picture, const win::RECT& rect);
    // Sets region to the outline of the first figure of the client-sized bitmap in dc, in window
    // coordinates; to (0, 0, W - 1, H - 1) for a lone pixel or a walk over its step limit; leaves
    // it as it was when everything is background.
    void TraceOutline(win::HDC dc, win::COLORREF background, win::HRGN region);

private:
    win::CWnd& window;
    // The region last made; null before the first Apply. Handed to the window, which owns it.
    win::HRGN region = nullptr;
};

// A colour as the region maker compares it: 0x02000000 plus red, green and blue.
constexpr win::COLORREF PaletteRelative(win::COLORREF colour)
{
    return 0x02000000 | (colour & 0x00FFFFFF);
}
