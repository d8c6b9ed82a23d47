/*
 * Picks a Liberation file for a LOGFONT, opens it with FreeType, scales its metrics to pixels and
 * turns its glyphs into horizontal pixel runs. RealFont::realize does all but the last step and
 * keeps the result in a process-wide cache that nothing prunes, so a realised font lives until
 * exit. Glyphs are rendered on first use and kept in their font; characters below 256 are then
 * read without the lock. If FreeType or the file fails, the font still exists, with built-in
 * metrics and glyphs that have an advance but no pixels.
 */
#include "platform/gdi/FontEngine.h"

#include "platform/base/StrCase.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <map>

namespace win::gdi {

namespace {

// The one glyph mode of the module: the fonts' TrueType hinting, rendered one bit per pixel.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO;
constexpr FT_Render_Mode kRenderMode = FT_RENDER_MODE_MONO;

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/liberation/";

// FreeType objects are not thread-safe; every call goes through this lock.
std::mutex& ftMutex()
{
    static std::mutex m;
    return m;
}

// A failed start is remembered as null, and realize then works without a face. The library is not
// closed, so the cache can still release its faces at exit.
FT_Library ftLibrary()
{
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l))
            l = nullptr;
        return l;
    }();
    return lib;
}

// The order matters: the value indexes names in FontFileFor and families in realize.
enum class Family
{
    Sans,
    Serif,
    Mono
};

// The face name decides first, ignoring case; only an unknown name falls back to the family and
// pitch bits, and to Sans when those say nothing useful.
Family familyFor(const LOGFONT& lf)
{
    // One byte longer than the field, so a name that fills all of it is still terminated.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    static const struct
    {
        const char* name;
        Family family;
    } known[] = {
        {"Arial", Family::Sans},
        {"MS Sans Serif", Family::Sans},
        {"MS Shell Dlg", Family::Sans},
        {"MS Shell Dlg 2", Family::Sans},
        {"Helvetica", Family::Sans},
        {"System", Family::Sans},
        {"Times New Roman", Family::Serif},
        {"Times", Family::Serif},
        {"MS Serif", Family::Serif},
        {"Courier New", Family::Mono},
        {"Courier", Family::Mono},
        {"Terminal", Family::Mono},
        {"Fixedsys", Family::Mono},
    };
    for (const auto& k : known)
        if (lstrcmpi(face, k.name) == 0)
            return k.family;
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_ROMAN)
        return Family::Serif;
    if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        return Family::Mono;
    return Family::Sans;
}

// Rounds halves away from zero, for b above zero: 5 / 2 gives 3 and -5 / 2 gives -3.
int64_t roundDiv(int64_t a, int64_t b)
{
    return (a >= 0) ? (a + b / 2) / b : -((-a + b / 2) / b);
}
int64_t ceilDivPositive(int64_t a, int64_t b)
{
    return (a + b - 1) / b;
}

std::map<std::string, std::shared_ptr<RealFont>>& fontCache()
{
    static std::map<std::string, std::shared_ptr<RealFont>> cache;
    return cache;
}

} // namespace

std::string FontFileFor(const LOGFONT& lf)
{
    static const char* names[] = {"LiberationSans", "LiberationSerif", "LiberationMono"};
    bool bold = lf.lfWeight >= FW_SEMIBOLD;
    bool italic = lf.lfItalic != 0;
    const char* style = bold ? (italic ? "-BoldItalic" : "-Bold") : (italic ? "-Italic" : "-Regular");
    return std::string(kFontFolder) + names[int(familyFor(lf))] + style + ".ttf";
}

RealFont::~RealFont()
{
    std::lock_guard lock(ftMutex());
    if (m_face)
        FT_Done_Face(static_cast<FT_Face>(m_face));
}

std::shared_ptr<RealFont> RealFont::realize(const LOGFONT& lf)
{
    std::string file = FontFileFor(lf);
    // The cache key holds everything that changes the realised font.
    std::string key = file + "|" + std::to_string(lf.lfHeight) + "|" + std::to_string(lf.lfWidth);
    // Held to the end, so two threads can't both build the same font. Locking before the first
    // fontCache() call also creates the mutex before the cache, so it outlives the cached fonts,
    // whose destructors lock it.
    std::lock_guard lock(ftMutex());
    auto& cache = fontCache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    std::shared_ptr<RealFont> f(new RealFont);
    f->m_file = file;
    FT_Face face = nullptr;
    if (ftLibrary() && FT_New_Face(ftLibrary(), file.c_str(), 0, &face) == 0)
        f->m_face = face;

    TEXTMETRIC& tm = f->m_metrics;
    Family family = familyFor(lf);
    int64_t upem = 2048, winA = 1854, winD = 434, xAvg = 1176, maxAdv = 2048, lineGap = 67, hheaA = 1854,
            hheaD = -434;
    TT_OS2* os2 = nullptr;
    if (face) {
        upem = face->units_per_EM ? face->units_per_EM : 2048;
        os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        winA = os2 ? os2->usWinAscent : face->ascender;
        winD = os2 ? os2->usWinDescent : -face->descender;
        xAvg = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2;
        maxAdv = face->max_advance_width;
        if (hhea) {
            lineGap = hhea->Line_Gap;
            hheaA = hhea->Ascender;
            hheaD = hhea->Descender;
        }
    }
    if (winA + winD <= 0)
        winA = upem, winD = 0;

    // Negative heights give the em size, positive ones the cell (ascent + descent); 0 is the
    // default cell of 16 pixels. Sizes are in 26.6 pixels.
    LONG height = lf.lfHeight == 0 ? 16 : lf.lfHeight;
    // The lowest value counts as a 16-pixel em instead of being clamped to -2048.
    if (height == INT32_MIN)
        height = -16;
    height = std::clamp<LONG>(height, -2048, 2048);
    int64_t emY26;
    if (height < 0) {
        // Ascent and descent round up separately: with the built-in values, -11 gives 9.96 -> 10
        // and 2.33 -> 3, a cell of 13 for an em of 11.
        int64_t em = -height;
        emY26 = em * 64;
        tm.tmAscent = LONG(ceilDivPositive(winA * em, upem));
        tm.tmDescent = LONG(ceilDivPositive(winD * em, upem));
    } else {
        // The descent takes what the ascent leaves, so the height is exactly the one asked for.
        // With the built-in values, 16 gives an em of 917/64 (about 14.3 pixels), an ascent of 13
        // and a descent of 3.
        emY26 = roundDiv(int64_t(height) * upem * 64, winA + winD);
        tm.tmAscent = LONG(ceilDivPositive(winA * height, winA + winD));
        tm.tmDescent = height - tm.tmAscent;
    }
    emY26 = std::max<int64_t>(emY26, 64);
    LONG width = std::clamp<LONG>(lf.lfWidth, 0, 2048);
    // A width stretches the em until the average character is that wide: 6 with an average of 1176
    // units in 2048 gives 669/64 pixels. Zero or less keeps the natural proportions.
    int64_t emX26 = width > 0 ? std::max<int64_t>(roundDiv(int64_t(width) * upem * 64, xAvg), 64) : emY26;
    if (face)
        FT_Set_Char_Size(face, FT_F26Dot6(emX26), FT_F26Dot6(emY26), 72, 72);

    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - LONG(roundDiv(emY26, 64)));
    // The line gap counts only as far as the Windows cell has not used it up by being taller than
    // the hhea ascent and descent.
    int64_t gap = lineGap - ((winA + winD) - (hheaA - hheaD));
    tm.tmExternalLeading = gap > 0 ? LONG(roundDiv(gap * emY26, upem * 64)) : 0;
    tm.tmAveCharWidth = LONG(roundDiv(xAvg * emX26, upem * 64));
    tm.tmMaxCharWidth = LONG(roundDiv(maxAdv * emX26, upem * 64));
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = 31;
    tm.tmBreakChar = 32;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    static const BYTE families[] = {FF_SWISS, FF_ROMAN, FF_MODERN};
    // TMPF_FIXED_PITCH means the reverse of its name: the bit is set for variable pitch, hence not
    // for Mono.
    tm.tmPitchAndFamily = BYTE(families[int(family)] | TMPF_TRUETYPE | TMPF_VECTOR |
                               (family == Family::Mono ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = ANSI_CHARSET;

    FontLines& ln = f->m_lines;
    if (face) {
        ln.underlineOffset =
            std::max<int>(1, int(roundDiv(-int64_t(face->underline_position) * emY26, upem * 64)));
        ln.underlineThickness =
            std::max<int>(1, int(roundDiv(int64_t(face->underline_thickness) * emY26, upem * 64)));
        if (os2) {
            ln.strikeOffset = int(roundDiv(int64_t(os2->yStrikeoutPosition) * emY26, upem * 64));
            ln.strikeThickness =
                std::max<int>(1, int(roundDiv(int64_t(os2->yStrikeoutSize) * emY26, upem * 64)));
        }
    }
    // Pulls the underline up so that it stays inside the cell where the descent has room: a
    // descent of 3 and a thickness of 1 allow an offset of at most 2.
    ln.underlineOffset =
        std::min<int>(ln.underlineOffset, std::max<int>(tm.tmDescent - ln.underlineThickness, 0));
    cache.emplace(key, f);
    return f;
}

// The acquire load pairs with the release store in render, so a pointer seen here leads to a
// finished glyph. Characters from 256 up take the lock each time.
const Glyph& RealFont::glyph(char32_t c)
{
    if (c < 256) {
        if (const Glyph* g = m_latin[c].load(std::memory_order_acquire))
            return *g;
    }
    return render(c);
}

const Glyph& RealFont::render(char32_t c)
{
    std::lock_guard lock(ftMutex());
    if (auto it = m_glyphs.find(c); it != m_glyphs.end())
        return *it->second;
    auto g = std::make_unique<Glyph>();
    FT_Face face = static_cast<FT_Face>(m_face);
    if (face) {
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
        if (FT_Load_Glyph(face, index, kLoadFlags) == 0 && FT_Render_Glyph(face->glyph, kRenderMode) == 0) {
            FT_GlyphSlot slot = face->glyph;
            g->advance = int((slot->advance.x + 32) >> 6);
            const FT_Bitmap& bm = slot->bitmap;
            for (unsigned r = 0; r < bm.rows; ++r) {
                const unsigned char* row = bm.buffer + ptrdiff_t(r) * bm.pitch;
                // Bitmap row 0 lies bitmap_top rows above the baseline: a top of 8 gives it dy -8.
                int dy = int(r) - slot->bitmap_top;
                unsigned x = 0;
                // Pixels are bits, highest first in each byte: skip the clear ones, then take the
                // set ones as one run. A byte 00111000 with bitmap_left 1 gives start 2 and end 5,
                // stored as [3, 6).
                while (x < bm.width) {
                    while (x < bm.width && !((row[x >> 3] >> (7 - (x & 7))) & 1))
                        ++x;
                    unsigned start = x;
                    while (x < bm.width && ((row[x >> 3] >> (7 - (x & 7))) & 1))
                        ++x;
                    if (x > start)
                        g->runs.push_back({int16_t(dy), int16_t(slot->bitmap_left + int(start)),
                                           int16_t(slot->bitmap_left + int(x))});
                }
            }
        }
    } else {
        g->advance = m_metrics.tmAveCharWidth;
    }
    const Glyph* result = g.get();
    // The map holds pointers, so references handed out stay valid when it grows. A glyph that
    // failed to load is kept too, empty and with advance 0, and is not tried again.
    m_glyphs.emplace(c, std::move(g));
    if (c < 256)
        m_latin[c].store(result, std::memory_order_release);
    return *result;
}

std::shared_ptr<FontObject> MakeFontObject(const LOGFONT& lf)
{
    auto f = std::make_shared<FontObject>();
    f->logfont = lf;
    f->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
    f->font = RealFont::realize(f->logfont);
    return f;
}

// Needs p < end and moves p by at least one byte. After a bad sequence p stands just behind the
// first byte, so the rest is read afresh: C3 A9 gives U+00E9, and so does a lone E9 before a
// space.
char32_t NextCodePoint(const char*& p, const char* end)
{
    unsigned char c = static_cast<unsigned char>(*p++);
    if (c < 0x80)
        return c;
    int n;
    char32_t cp;
    if ((c & 0xE0) == 0xC0)
        n = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        n = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        n = 3, cp = c & 0x07;
    else
        return c;
    if (end - p < n)
        return c;
    for (int i = 0; i < n; ++i) {
        unsigned char t = static_cast<unsigned char>(p[i]);
        if ((t & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (t & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past U+10FFFF: C0 80 would decode to 0, so C0
    // stands for itself.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return c;
    p += n;
    return cp;
}

int TextWidth(RealFont& font, const char* text, size_t length)
{
    int w = 0;
    const char* p = text;
    const char* end = text + length;
    while (p < end)
        w += font.advance(NextCodePoint(p, end));
    return w;
}

SIZE DialogBaseUnits()
{
    static const SIZE units = [] {
        LOGFONT lf{};
        lf.lfHeight = -11; // 8 points at 96 dots per inch
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        auto font = RealFont::realize(lf);
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        int w = TextWidth(*font, letters, 52);
        // The average over 52 letters, rounded to nearest: a total of 338 gives 13, then 14 / 2 =
        // 7.
        return SIZE{(w / 26 + 1) / 2, font->metrics().tmHeight};
    }();
    return units;
}

} // namespace win::gdi
