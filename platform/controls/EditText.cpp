// The edit control's text model: character and word steps over UTF-8 text, and the cutting of
// the text into lines at line breaks and at the wrapping width.

#include "platform/controls/EditState.h"

#include <algorithm>

namespace win::controls::edit {
namespace {

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool InsideBreak(const std::string& text, size_t pos)
{
    return pos > 0 && pos < text.size() && text[pos - 1] == '\r' && text[pos] == '\n';
}

} // namespace

size_t Boundary(const std::string& text, size_t pos)
{
    pos = std::min(pos, text.size());
    while (pos > 0 && pos < text.size() && IsContinuation(text[pos]))
        --pos;
    if (InsideBreak(text, pos))
        --pos;
    return pos;
}

size_t NextChar(const std::string& text, size_t pos)
{
    if (pos >= text.size())
        return text.size();
    if (text.compare(pos, 2, "\r\n") == 0)
        return pos + 2;
    ++pos;
    while (pos < text.size() && IsContinuation(text[pos]))
        ++pos;
    return pos;
}

size_t PrevChar(const std::string& text, size_t pos)
{
    if (pos == 0)
        return 0;
    --pos;
    while (pos > 0 && IsContinuation(text[pos]))
        --pos;
    if (InsideBreak(text, pos))
        --pos;
    return pos;
}

size_t WordLeft(const std::string& text, size_t pos)
{
    while (pos > 0 && IsBlank(text[pos - 1]))
        --pos;
    while (pos > 0 && !IsBlank(text[pos - 1]))
        --pos;
    return Boundary(text, pos);
}

size_t WordRight(const std::string& text, size_t pos)
{
    while (pos < text.size() && !IsBlank(text[pos]))
        ++pos;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

size_t CharCount(const std::string& text, size_t from, size_t to)
{
    size_t n = 0;
    for (size_t i = from; i < to && i < text.size(); ++i)
        n += !IsContinuation(text[i]);
    return n;
}

std::vector<Line> LayOut(const std::string& text, bool multiLine, int wrapWidth,
                         const std::function<int(size_t, size_t)>& width)
{
    std::vector<Line> lines;
    size_t start = 0;
    for (;;) {
        size_t br = multiLine ? text.find("\r\n", start) : std::string::npos;
        size_t end = br == std::string::npos ? text.size() : br;
        // Wrapping: the longest head of [start, end) that fits, cut after a blank when it can.
        while (wrapWidth > 0 && start < end) {
            size_t fit = NextChar(text, start); // at least one character per line
            while (fit < end) {
                size_t q = NextChar(text, fit);
                if (width(start, q) > wrapWidth)
                    break;
                fit = q;
            }
            if (fit == end && width(start, end) <= wrapWidth)
                break;
            size_t cut = fit;
            for (size_t p = fit; p > start; --p)
                if (IsBlank(text[p - 1])) {
                    cut = p;
                    break;
                }
            // The blanks right after the cut stay on this line, out of sight.
            while (cut < end && text[cut] == ' ')
                ++cut;
            if (cut == end)
                break;
            lines.push_back(Line{start, cut, cut});
            start = cut;
        }
        if (br == std::string::npos) {
            lines.push_back(Line{start, end, end});
            return lines;
        }
        lines.push_back(Line{start, end, br + 2});
        start = br + 2;
    }
}

size_t LineOf(const std::vector<Line>& lines, size_t pos)
{
    // The last line that starts at or before pos.
    auto it = std::upper_bound(lines.begin(), lines.end(), pos,
                               [](size_t p, const Line& l) { return p < l.start; });
    return it == lines.begin() ? 0 : size_t(it - lines.begin()) - 1;
}

} // namespace win::controls::edit
