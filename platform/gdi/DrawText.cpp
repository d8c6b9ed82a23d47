// DrawText: formatted text in a rectangle, with line breaks, word wrapping, alignment,
// ellipses, tab expansion and '&' mnemonics.

#include "platform/gdi/Rop.h"
#include "platform/gdi/TextRender.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace win {

using namespace gdi;

namespace {

struct Line
{
    std::string text;
    std::vector<size_t> underlined; // byte offsets of mnemonic characters
};

struct Layout
{
    RealFont& font;
    bool expandTabs;
    LONG tabWidth;

    // The pen position after character c drawn at x.
    LONG after(LONG x, char32_t c) const
    {
        if (c == '\t' && expandTabs)
            return tabWidth > 0 ? (x / tabWidth + 1) * tabWidth : x;
        return x + font.advance(c);
    }

    // Pen positions of each character (and their byte offsets); returns the line's width.
    LONG place(const std::string& s, std::vector<PlacedGlyph>* out,
               std::vector<LONG>* offsets = nullptr) const
    {
        LONG x = 0;
        const char* p = s.data();
        const char* end = p + s.size();
        while (p < end) {
            size_t at = size_t(p - s.data());
            char32_t c = NextCodePoint(p, end);
            if (offsets)
                offsets->push_back(LONG(at));
            if (out)
                out->push_back({c == '\t' && expandTabs ? char32_t(' ') : c, x});
            x = after(x, c);
        }
        return x;
    }
    LONG width(const std::string& s) const { return place(s, nullptr); }
};

// Strips '&' prefixes: "&&" shows one '&', "&x" shows x underlined, a final '&' shows nothing.
void stripPrefixes(const std::string& in, std::string& out, std::vector<size_t>& underlined)
{
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '&') {
            out.push_back(in[i]);
            continue;
        }
        if (i + 1 >= in.size())
            break;
        ++i;
        if (in[i] != '&')
            underlined.push_back(out.size());
        out.push_back(in[i]);
    }
}

Line slice(const Line& from, size_t begin, size_t end)
{
    Line l;
    l.text = from.text.substr(begin, end - begin);
    for (size_t u : from.underlined)
        if (u >= begin && u < end)
            l.underlined.push_back(u - begin);
    return l;
}

// Word wrapping of one paragraph: lines break after runs of spaces; a word wider than the
// rectangle stays whole on its own line unless `breakWords`.
void wrap(const Layout& layout, const Line& para, LONG limit, bool breakWords, std::vector<Line>& out)
{
    const std::string& s = para.text;
    if (s.empty()) {
        out.push_back(para);
        return;
    }
    size_t start = 0;
    while (start < s.size()) {
        size_t i = start;
        size_t lastBreakEnd = std::string::npos;  // end of the text before the last run of spaces
        size_t lastBreakNext = std::string::npos; // first character after that run
        LONG x = 0;                               // pen position at i
        bool overflow = false;
        while (i < s.size()) {
            if (s[i] == ' ') {
                if (i > start) {
                    lastBreakEnd = i;
                    while (i < s.size() && s[i] == ' ')
                        x = layout.after(x, ' '), ++i;
                    lastBreakNext = i;
                } else {
                    x = layout.after(x, ' ');
                    ++i;
                }
                continue; // spaces at the end of a line do not make it overflow
            }
            const char* p = s.data() + i;
            char32_t c = NextCodePoint(p, s.data() + s.size());
            LONG next = layout.after(x, c);
            if (next > limit && i > start) {
                overflow = true;
                break;
            }
            x = next;
            i = size_t(p - s.data());
        }
        if (!overflow) {
            out.push_back(slice(para, start, s.size()));
            break;
        }
        size_t lineEnd, next;
        if (lastBreakEnd != std::string::npos) {
            lineEnd = lastBreakEnd;
            next = lastBreakNext;
        } else if (breakWords) {
            lineEnd = next = i;
        } else {
            // The word stays whole: the line ends at the next space.
            lineEnd = i;
            while (lineEnd < s.size() && s[lineEnd] != ' ')
                ++lineEnd;
            next = lineEnd;
            while (next < s.size() && s[next] == ' ')
                ++next;
        }
        out.push_back(slice(para, start, lineEnd));
        start = next;
    }
}

void addEllipsis(const Layout& layout, Line& line, LONG limit)
{
    std::vector<PlacedGlyph> glyphs;
    std::vector<LONG> offsets;
    if (layout.place(line.text, &glyphs, &offsets) <= limit)
        return;
    static const std::string dots = "...";
    const LONG room = limit - layout.width(dots);
    // Keep the longest run of whole characters that leaves room for the dots.
    size_t keep = 0;
    for (size_t k = glyphs.size(); k-- > 0;) {
        if (glyphs[k].x <= room) {
            keep = size_t(offsets[k]);
            break;
        }
    }
    line.text = line.text.substr(0, keep) + dots;
    line.underlined.erase(std::remove_if(line.underlined.begin(), line.underlined.end(),
                                         [keep](size_t u) { return u >= keep; }),
                          line.underlined.end());
}

} // namespace

int DrawText(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format)
{
    auto dc = FindDC(hdc);
    if (!dc || !rect || length < -1 || (!text && length != 0))
        return 0;
    std::string raw = length == -1 ? std::string(text) : std::string(text ? text : "", size_t(length));
    const FontObject& font = CurrentFont(*dc);
    const TEXTMETRIC& tm = font.font->metrics();

    LONG tabChars = 8;
    if (format & DT_TABSTOP) {
        // The tab size rides in bits 8-15, in place of the flags that live there.
        tabChars = LONG((format >> 8) & 0xFF);
        format &= ~UINT(0xFF00);
    }
    Layout layout{*font.font, (format & DT_EXPANDTABS) != 0, tabChars * tm.tmAveCharWidth};
    const LONG lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const LONG limit = rect->right - rect->left;

    // Mnemonics first, then paragraphs at CR LF, LF or CR, then wrapping.
    Line all;
    if (format & DT_NOPREFIX)
        all.text = raw;
    else
        stripPrefixes(raw, all.text, all.underlined);
    std::vector<Line> paragraphs;
    if (format & DT_SINGLELINE) {
        paragraphs.push_back(all);
    } else {
        size_t start = 0;
        for (size_t i = 0; i < all.text.size(); ++i) {
            char c = all.text[i];
            if (c != '\r' && c != '\n')
                continue;
            paragraphs.push_back(slice(all, start, i));
            if (c == '\r' && i + 1 < all.text.size() && all.text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (start < all.text.size())
            paragraphs.push_back(slice(all, start, all.text.size()));
    }
    std::vector<Line> lines;
    bool wordBreak = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    for (const Line& p : paragraphs) {
        if (wordBreak)
            wrap(layout, p, limit, (format & DT_EDITCONTROL) != 0, lines);
        else
            lines.push_back(p);
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (Line& l : lines)
            addEllipsis(layout, l, limit);

    LONG widest = 0;
    for (const Line& l : lines)
        widest = std::max(widest, layout.width(l.text));
    LONG total = LONG(lines.size()) * lineHeight;
    LONG top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - total) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - total;
    }
    int result = int(total);
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        result = int(top - rect->top + total);

    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return result;
    }

    dc->beginDraw();
    RECT clip = SurfaceRect(*dc, *rect);
    WithClip(*dc, (format & DT_NOCLIP) ? nullptr : &clip, [&] {
        LONG y = top;
        std::vector<PlacedGlyph> glyphs;
        for (const Line& l : lines) {
            glyphs.clear();
            LONG w = layout.place(l.text, &glyphs);
            LONG x = rect->left;
            if (format & DT_CENTER)
                x = rect->left + (limit - w) / 2;
            else if (format & DT_RIGHT)
                x = rect->right - w;
            LONG sx = dc->toSurfX(x), sBase = dc->toSurfY(y) + tm.tmAscent;
            if (dc->bkMode == OPAQUE && w > 0)
                FillSurfaceRect(*dc, RECT{sx, sBase - tm.tmAscent, sx + w, sBase - tm.tmAscent + lineHeight},
                                Paint::solid(dc->pixelOf(dc->bkColor)), kRopPatCopy);
            if (!(format & DT_PREFIXONLY))
                DrawGlyphs(*dc, font, sx, sBase, glyphs, w);
            if (!(format & DT_HIDEPREFIX) && !l.underlined.empty()) {
                // A mnemonic is underlined over its advance, one row below the baseline.
                Paint ink = Paint::solid(dc->pixelOf(dc->textColor));
                std::vector<LONG> starts;
                layout.place(l.text, nullptr, &starts);
                for (size_t u : l.underlined) {
                    auto it = std::find(starts.begin(), starts.end(), LONG(u));
                    if (it == starts.end())
                        continue;
                    const PlacedGlyph& g = glyphs[size_t(it - starts.begin())];
                    LONG adv = font.font->advance(g.c);
                    FillSpan(*dc, sBase + 1, sx + g.x, sx + g.x + adv, ink, kRopPatCopy);
                }
            }
            y += lineHeight;
        }
    });
    dc->endDraw();
    return result;
}

} // namespace win
