#pragma once
// Fonts: logical descriptions mapped to the Liberation fonts (Sans for "Arial" and "MS Sans
// Serif", Serif for "Times New Roman", Mono for "Courier New") and rendered by FreeType. Glyphs
// are monochrome with the fonts' own hinting, the one rendering mode of the module, so that text
// is pixel-exact under XOR and mask drawing. A realised font is shared by every logical font of
// the same file and size.

#include "platform/gdi/GdiObject.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace win::gdi {

// One row piece of a glyph: pixels [x0, x1) of the row dy below the baseline (negative: above),
// relative to the pen position.
struct GlyphRun
{
    int16_t dy;
    int16_t x0;
    int16_t x1;
};

struct Glyph
{
    int advance = 0;
    std::vector<GlyphRun> runs;
};

struct FontLines
{
    int underlineOffset = 1; // rows below the baseline
    int underlineThickness = 1;
    int strikeOffset = 3; // rows above the baseline
    int strikeThickness = 1;
};

class RealFont
{
public:
    static std::shared_ptr<RealFont> realize(const LOGFONT& lf);
    ~RealFont();

    const TEXTMETRIC& metrics() const { return m_metrics; }
    const FontLines& lines() const { return m_lines; }
    const std::string& file() const { return m_file; }
    const Glyph& glyph(char32_t c);
    int advance(char32_t c) { return glyph(c).advance; }

private:
    RealFont() = default;
    const Glyph& render(char32_t c);

    std::string m_file;
    void* m_face = nullptr; // FT_Face
    TEXTMETRIC m_metrics{};
    FontLines m_lines;
    std::array<std::atomic<const Glyph*>, 256> m_latin{};
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> m_glyphs; // under the FreeType lock
};

std::shared_ptr<FontObject> MakeFontObject(const LOGFONT& lf);
// The Liberation file a logical font maps to.
std::string FontFileFor(const LOGFONT& lf);

// Reads one character of UTF-8; a byte that starts no valid sequence stands for itself.
char32_t NextCodePoint(const char*& p, const char* end);

// Width of the text in the font (advances, no kerning).
int TextWidth(RealFont& font, const char* text, size_t length);

// The dialog base units: average character width and height of the "MS Sans Serif" 8 substitute.
SIZE DialogBaseUnits();

} // namespace win::gdi
