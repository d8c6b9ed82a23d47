/*
 * Turns UTF-8 text into pen positions, then into filled spans on a device context. PlaceText
 * builds the glyph list that DrawGlyphs consumes, and the advance it returns can serve as the
 * width of the underline and strike-out.
 */
#include "platform/gdi/TextRender.h"

#include "platform/gdi/Rop.h"

namespace win::gdi {

LONG PlaceText(RealFont& font, const char* text, size_t length, const INT* dx, std::vector<PlacedGlyph>& out)
{
    out.clear();
    LONG x = 0;
    const char* p = text;
    const char* end = text + length;
    size_t index = 0;
    while (p < end) {
        char32_t c = NextCodePoint(p, end);
        out.push_back({c, x});
        // dx is indexed by character, not by byte: in "é1" the digit starts at byte 2 but takes
        // dx[1].
        x += dx ? dx[index] : font.advance(c);
        ++index;
    }
    return x;
}

void DrawGlyphs(DeviceContext& dc, const FontObject& font, LONG x, LONG baseline,
                const std::vector<PlacedGlyph>& glyphs, LONG width)
{
    Paint ink = Paint::solid(dc.pixelOf(dc.textColor));
    RECT box = dc.clip.bounds();
    RealFont& f = *font.font;
    for (const PlacedGlyph& g : glyphs) {
        const Glyph& glyph = f.glyph(g.c);
        LONG px = x + g.x;
        for (const GlyphRun& run : glyph.runs) {
            LONG y = baseline + run.dy;
            // Rows outside the clip's bounding box are dropped before FillSpan is called for them.
            if (y < box.top || y >= box.bottom)
                continue;
            FillSpan(dc, y, px + run.x0, px + run.x1, ink, kRopPatCopy);
        }
    }
    const FontLines& lines = f.lines();
    if (font.logfont.lfUnderline)
        for (int i = 0; i < lines.underlineThickness; ++i)
            FillSpan(dc, baseline + lines.underlineOffset + i, x, x + width, ink, kRopPatCopy);
    if (font.logfont.lfStrikeOut)
        for (int i = 0; i < lines.strikeThickness; ++i)
            FillSpan(dc, baseline - lines.strikeOffset + i, x, x + width, ink, kRopPatCopy);
}

const FontObject& CurrentFont(const DeviceContext& dc)
{
    // The reference belongs to the context or to the stock object, so callers must not keep it
    // past a font change.
    if (dc.font)
        return *dc.font;
    return static_cast<const FontObject&>(*StockObject(SYSTEM_FONT));
}

} // namespace win::gdi
