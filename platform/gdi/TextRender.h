#pragma once
// Putting glyphs on a surface: the common ground of TextOut, ExtTextOut and DrawText.

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Paint.h"

#include <vector>

namespace win::gdi {

struct PlacedGlyph
{
    char32_t c;
    LONG x; // pen position relative to the text origin
};

// Places the characters of a UTF-8 text one after the other (or at the given advances, one per
// character); returns the total advance.
LONG PlaceText(RealFont& font, const char* text, size_t length, const INT* dx, std::vector<PlacedGlyph>& out);

// Draws placed glyphs with the pen origin at (x, baseline), surface coordinates, in the context's
// text colour, with the font's underline and strike-out over `width` when the font asks for them.
void DrawGlyphs(DeviceContext& dc, const FontObject& font, LONG x, LONG baseline,
                const std::vector<PlacedGlyph>& glyphs, LONG width);

// Runs fn with the context's clip narrowed to a surface rectangle.
template <typename Fn> void WithClip(DeviceContext& dc, const RECT* surfaceRect, Fn&& fn)
{
    if (!surfaceRect) {
        fn();
        return;
    }
    Region saved = dc.clip;
    dc.clip = Region::combine(saved, Region(*surfaceRect), Region::Op::And);
    fn();
    dc.clip = std::move(saved);
}

// The context's font (the system font when none is selected).
const FontObject& CurrentFont(const DeviceContext& dc);

} // namespace win::gdi
