// Fonts and single-line text: CreateFont, metrics, extents, TextOut and ExtTextOut.

#include "platform/gdi/Rop.h"
#include "platform/gdi/TextRender.h"

#include <cstring>

namespace win {

using namespace gdi;

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return ToHandle<HFONT>(AddObject(MakeFontObject(*font)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCSTR face)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // The comparison matters: a plain cast to BYTE would turn a value such as 256 into 0.
    lf.lfItalic = BYTE(italic != 0);
    lf.lfUnderline = BYTE(underline != 0);
    lf.lfStrikeOut = BYTE(strikeOut != 0);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so the name always
    // ends in a zero, even when it is cut.
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm)
{
    auto dc = FindDC(hdc);
    if (!dc || !tm)
        return FALSE;
    const FontObject& f = CurrentFont(*dc);
    *tm = f.font->metrics();
    // The style flags come from the requested font description and replace those in the caller's
    // copy of the metrics.
    tm->tmItalic = f.logfont.lfItalic ? 1 : 0;
    tm->tmUnderlined = f.logfont.lfUnderline ? 1 : 0;
    tm->tmStruckOut = f.logfont.lfStrikeOut ? 1 : 0;
    return TRUE;
}

int GetTextFace(HDC hdc, int size, LPSTR face)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return 0;
    const FontObject& f = CurrentFont(*dc);
    // The length is bounded, so a name that fills the whole field without a closing zero is still
    // read correctly.
    std::string name(f.logfont.lfFaceName, strnlen(f.logfont.lfFaceName, LF_FACESIZE));
    if (name.empty()) {
        // The high four bits of the pitch and family byte hold the family, which picks a name when
        // the font was asked for without one.
        BYTE family = f.font->metrics().tmPitchAndFamily & 0xF0;
        name = family == FF_ROMAN ? "Times New Roman" : family == FF_MODERN ? "Courier New" : "Arial";
    }
    // Without a buffer the answer is the room needed, closing zero included: 6 for "Arial". With
    // one, it is the characters copied without the zero, so a size of 4 gives "Ari" and 3.
    if (!face)
        return int(name.size()) + 1;
    if (size <= 0)
        return 0;
    size_t n = std::min(name.size(), size_t(size - 1));
    std::memcpy(face, name.data(), n);
    face[n] = 0;
    return int(n);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int length, LPSIZE size)
{
    auto dc = FindDC(hdc);
    // A length of -1 means that the text ends in a zero; null text is accepted only with length 0.
    if (!dc || !size || length < -1 || (!text && length != 0))
        return FALSE;
    size_t n = length == -1 ? std::strlen(text) : size_t(length);
    const FontObject& f = CurrentFont(*dc);
    size->cx = n ? TextWidth(*f.font, text, n) : 0;
    size->cy = f.font->metrics().tmHeight;
    return TRUE;
}

// The text is measured and placed first, since the alignment needs its width. Then come the
// optional rectangle, the background and the glyphs, each over the one before. Empty text still
// goes through, so a call can fill just the rectangle.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT length, const INT* dx)
{
    auto dc = FindDC(hdc);
    if (!dc || (!text && length > 0) || length > 0x7FFFFFFF)
        return FALSE;
    const FontObject& font = CurrentFont(*dc);
    const TEXTMETRIC& tm = font.font->metrics();
    std::vector<PlacedGlyph> glyphs;
    LONG width = length ? PlaceText(*font.font, text, length, dx, glyphs) : 0;

    // With TA_UPDATECP the current position replaces x and y.
    POINT at{x, y};
    if (dc->textAlign & TA_UPDATECP)
        at = dc->pos;
    LONG left = at.x;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so it serves as the mask and the masked
    // value is compared whole. Centred at 100, a width of 41 starts at 80.
    switch (dc->textAlign & TA_CENTER) {
    case TA_RIGHT:
        left = at.x - width;
        break;
    case TA_CENTER:
        left = at.x - width / 2;
        break;
    default:
        break;
    }
    LONG baseline = at.y + tm.tmAscent;
    // TA_BASELINE contains the TA_BOTTOM bit, so it must be tested first and in full. With y 10,
    // ascent 12 and descent 3, the baseline is 22 by default, 10 for TA_BASELINE and 7 for
    // TA_BOTTOM.
    if ((dc->textAlign & TA_BASELINE) == TA_BASELINE)
        baseline = at.y;
    else if (dc->textAlign & TA_BOTTOM)
        baseline = at.y - tm.tmDescent;

    dc->beginDraw();
    RECT clipRect{};
    const RECT* clip = nullptr;
    if (rect) {
        clipRect = SurfaceRect(*dc, *rect);
        // This fill depends only on ETO_OPAQUE, not on the background mode, and happens outside
        // the clip set below.
        if (options & ETO_OPAQUE)
            FillSurfaceRect(*dc, clipRect, Paint::solid(dc->pixelOf(dc->bkColor)), kRopPatCopy);
        if (options & ETO_CLIPPED)
            clip = &clipRect;
    }
    WithClip(*dc, clip, [&] {
        LONG sx = dc->toSurfX(left), sBase = dc->toSurfY(baseline);
        // The background box runs from ascent to descent around the baseline and must be painted
        // before the glyphs, or it would cover them.
        if (dc->bkMode == OPAQUE && width > 0)
            FillSurfaceRect(*dc, RECT{sx, sBase - tm.tmAscent, sx + width, sBase + tm.tmDescent},
                            Paint::solid(dc->pixelOf(dc->bkColor)), kRopPatCopy);
        DrawGlyphs(*dc, font, sx, sBase, glyphs, width);
    });
    dc->endDraw();
    // Centred text leaves the position alone, and y does not change in either case.
    if (dc->textAlign & TA_UPDATECP) {
        // The current position moves past the text in the direction of the alignment.
        if ((dc->textAlign & TA_CENTER) == TA_LEFT)
            dc->pos.x = left + width;
        else if ((dc->textAlign & TA_CENTER) == TA_RIGHT)
            dc->pos.x = left;
    }
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length)
{
    // A negative length, -1 included, is refused here because the cast to UINT would make it huge.
    if (length < 0)
        return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, text, UINT(length), nullptr);
}

} // namespace win
