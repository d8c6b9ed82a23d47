/*
 * Cuts a source line into rows that fit the message width, and pads separator texts across the
 * full width. WrapLine takes one row after another off the front of the remaining text; the length
 * of each comes from FitText, or from FitWithEmoticons, which first swaps codes for runs of spaces
 * in that same text. The name column and the indent are cached by UpdateFontGeometry, so it must
 * run after a font change and before any wrapping.
 */
#include "widgets/TranscriptWrapper.h"

#include "widgets/TranscriptText.h"

#include <algorithm>

namespace {

// Padding loops stop here even when a font measures a character as 0 pixels wide.
constexpr size_t kMaxPaddingChars = 4096;

// Drops the last character.
void DropLastChar(std::string& text)
{
    text.erase(Utf8PreviousStart(text, text.size()));
}

// Byte offsets of every character start, and the text's size at the end.
std::vector<size_t> CharOffsets(std::string_view text)
{
    std::vector<size_t> offsets;
    for (size_t pos = 0; pos < text.size(); pos += Utf8CharBytes(text, pos))
        offsets.push_back(pos);
    offsets.push_back(text.size());
    return offsets;
}

} // namespace

void TranscriptWrapper::UpdateFontGeometry()
{
    m_nameColumn = kNameColumnChars * m_metrics->AverageCharWidth();
    m_indent.clear();
    // Padded by the same rule as a name in FitName, so continuation rows start at about the same x
    // as the first.
    while (Width(m_indent) <= m_nameColumn && m_indent.size() < kMaxPaddingChars)
        m_indent.push_back(' ');
}

void TranscriptWrapper::SetEmoticons(std::vector<TranscriptEmoticonCode> codes, int iconSize, int maxPerLine)
{
    // An empty code would match at every position and add pictures without using up any text.
    std::erase_if(codes, [](const TranscriptEmoticonCode& c) { return c.code.empty(); });
    m_codes = std::move(codes);
    m_iconSize = iconSize;
    m_maxPerLine = maxPerLine;
}

std::string TranscriptWrapper::FitName(std::string_view name) const
{
    std::string fitted(name);
    if (Width(fitted) > m_nameColumn) {
        DropLastChar(fitted);
        if (!fitted.empty())
            DropLastChar(fitted);
        // The name must end up narrower than this: with a column of 100 and dots of 8 pixels it is
        // cut until it is below 92.
        const int room = m_nameColumn - Width("..");
        while (!fitted.empty() && Width(fitted) >= room)
            DropLastChar(fitted);
        fitted += "..";
    }
    // Just beyond the column, so that every line's text starts at about the same x.
    for (size_t added = 0; Width(fitted) <= m_nameColumn && added < kMaxPaddingChars; ++added)
        fitted.push_back(' ');
    return fitted;
}

size_t TranscriptWrapper::FitText(std::string_view text) const
{
    return FitText(text, {});
}

size_t TranscriptWrapper::FitText(std::string_view text, const std::vector<CTranscriptEmoticon>& spacers,
                                  size_t spacerBase) const
{
    const std::vector<size_t> offsets = CharOffsets(text);
    const size_t chars = offsets.size() - 1;
    // At least 1, as it is a divisor below. A width of 300 with an average of 6 caps the row at
    // 100 characters.
    const int average = std::max(1, m_metrics->AverageCharWidth());
    // A row never holds more characters than twice the width's worth of average ones.
    size_t count = std::min(chars, size_t(std::max(0, 2 * m_messageWidth / average)));
    if (Width(text.substr(0, offsets[count])) > m_messageWidth) {
        // Halves the gap between a count that fits and one that does not until they are
        // neighbours. With 8 characters of which 5 fit, it tries 4, 6 and 5. The result is 0 when
        // not even the first character fits.
        size_t fits = 0, fails = count;
        while (fails - fits > 1) {
            const size_t mid = (fits + fails) / 2;
            (Width(text.substr(0, offsets[mid])) <= m_messageWidth ? fits : fails) = mid;
        }
        count = fits;
    }
    size_t n = offsets[count];
    // Breaks at a word: if 8 characters of "hello world" fit, the row becomes "hello" and the
    // space starts the rest, where WrapLine drops it. A word with no usable space before it is cut
    // where the width ends.
    if (n < text.size() && text[n] != ' ' && n > 0) {
        // The spaces of a picture are no break: the row ends before the last other space.
        size_t space = n;
        while (space > 0) {
            space = text.substr(0, space).rfind(' ');
            if (space == std::string_view::npos)
                break;
            // Spacer positions count the row's prefix but this text does not include it, so
            // spacerBase is taken off.
            const bool inSpacer = std::any_of(spacers.begin(), spacers.end(), [&](const CTranscriptEmoticon& e) {
                return space >= e.position - spacerBase && space < e.position - spacerBase + e.spaces;
            });
            if (!inSpacer)
                break;
        }
        if (space != std::string_view::npos && space > 0)
            n = space;
    }
    return n;
}

std::string TranscriptWrapper::Spacer() const
{
    std::string spacer;
    while (Width(spacer) < m_iconSize) {
        if (spacer.size() == kMaxEmoticonSpaces)
            return {}; // the font's space is too narrow: the code stays text
        spacer.push_back(' ');
    }
    return spacer;
}

size_t TranscriptWrapper::FitWithEmoticons(std::string& text, CTranscriptRow& row, int prefixWidth,
                                           size_t prefixLength, int& count) const
{
    if (!EmoticonsOn() || count > m_maxPerLine)
        return FitText(text);
    std::vector<const TranscriptEmoticonCode*> found;
    size_t first = std::string::npos, end = 0;
    for (const TranscriptEmoticonCode& entry : m_codes) {
        const size_t at = text.find(entry.code);
        if (at == std::string::npos)
            continue;
        // Only codes present in the text are kept, in the order of m_codes, so of two codes
        // matching at one place the earlier entry wins. The scan runs from the first match to the
        // end of the last: for ":)" in "hi :) yo", from 3 to 5.
        found.push_back(&entry);
        first = std::min(first, at);
        end = std::max(end, text.rfind(entry.code) + entry.code.size());
    }
    if (found.empty())
        return FitText(text);

    const std::string spacer = Spacer();
    std::string rowText = text.substr(0, first);
    std::vector<CTranscriptEmoticon> added;
    bool codeDidNotFit = false;
    size_t pos = first;
    while (pos < end) {
        const TranscriptEmoticonCode* hit = nullptr;
        if (!spacer.empty() && count + 1 <= m_maxPerLine) {
            for (const TranscriptEmoticonCode* entry : found)
                if (text.compare(pos, entry->code.size(), entry->code) == 0) {
                    hit = entry;
                    break;
                }
        }
        if (hit) {
            if (Width(rowText + spacer) > m_messageWidth) {
                // The row is then fitted on rowText alone and ends before this code; otherwise the
                // code could stay in the row as text.
                codeDidNotFit = true;
                break;
            }
            added.push_back({hit->pictureNumber, prefixWidth + Width(rowText), prefixLength + rowText.size(),
                             spacer.size(), hit->code});
            ++count;
            rowText += spacer;
            pos += hit->code.size();
            continue;
        }
        const size_t bytes = Utf8CharBytes(text, pos);
        if (Width(rowText + text.substr(pos, bytes)) > m_messageWidth)
            break;
        rowText.append(text, pos, bytes);
        pos += bytes;
    }
    // This changes the caller's remaining text, so the returned length counts spacer bytes, not
    // code bytes.
    text = rowText + text.substr(pos);
    size_t fit = FitText(codeDidNotFit ? std::string_view(rowText) : std::string_view(text), added, prefixLength);

    // A spacer cut by the break would leave its picture over the next row's text: such codes go
    // back into the text and the row ends before them.
    while (!added.empty()) {
        // Goes from the last picture backwards, because putting a code back shifts only what
        // follows it and leaves earlier positions valid.
        const CTranscriptEmoticon& last = added.back();
        const size_t at = last.position - prefixLength;
        if (at + last.spaces <= fit && fit > 0)
            break;
        if (at == 0) {
            fit = last.spaces; // a picture at the row's start stays, its word goes on below it
            break;
        }
        text.replace(at, last.spaces, last.code);
        // With a spacer of 4 at offset 10 and a fit of 12, the code goes back and the row ends at
        // 10. Lowering count lets the code become a picture on the next row.
        fit = std::min(fit, at);
        --count;
        added.pop_back();
    }
    // Reached, for example, when a code opens the text and its spacer is wider than the row: the
    // code is then fitted as text.
    if (fit == 0)
        return FitText(text);
    for (CTranscriptEmoticon& e : added)
        row.emoticons.push_back(std::move(e));
    return fit;
}

std::vector<CTranscriptRow> TranscriptWrapper::WrapLine(std::string_view name, std::string_view text,
                                                        win::COLORREF colour, int sourceIndex) const
{
    std::vector<CTranscriptRow> rows;
    const std::string fitted = FitName(name);
    const int fittedWidth = Width(fitted), indentWidth = Width(m_indent);
    std::string rest(text);
    // Shared by all rows, so the picture limit holds for the whole source line.
    int count = 0;
    while (!rest.empty()) {
        CTranscriptRow row;
        // One space is dropped at the start of every row, the first included, and remembered for
        // copying. A text of a single space gives no rows.
        if (rest.front() == ' ') {
            rest.erase(0, 1);
            row.spaceDropped = true;
            if (rest.empty())
                break;
        }
        const bool first = rows.empty();
        const std::string& prefix = first ? fitted : m_indent;
        const size_t n = EmoticonsOn() && count <= m_maxPerLine
                             ? FitWithEmoticons(rest, row, first ? fittedWidth : indentWidth, prefix.size(), count)
                             : FitText(rest);
        // A cut of 0 would leave the rest as it is and the loop would not end.
        if (n == 0)
            break;
        row.text = prefix + rest.substr(0, n);
        row.colour = colour;
        row.firstRow = first;
        row.sourceIndex = sourceIndex;
        row.prefixLength = prefix.size();
        rows.push_back(std::move(row));
        rest.erase(0, n);
    }
    return rows;
}

std::string TranscriptWrapper::SeparatorText(std::string_view text) const
{
    const int full = m_nameColumn + m_messageWidth;
    auto padRight = [&](std::string row) {
        for (size_t added = 0; Width(row) <= full && added < kMaxPaddingChars; ++added)
            row.push_back('-');
        return row;
    };
    if (text.empty())
        return padRight({});
    const int textWidth = Width(text);
    // A text that already fills the width is returned without dashes and is not shortened.
    if (textWidth >= full)
        return std::string(text);
    std::string dashes;
    // The left side stops just past half the free width and the right side takes what remains:
    // with a full width of 600, a text of 100 and dashes of 10, that is 26 on the left and 25 on
    // the right.
    for (size_t added = 0; Width(dashes) <= (full - textWidth) / 2 && added < kMaxPaddingChars; ++added)
        dashes.push_back('-');
    return padRight(dashes + std::string(text));
}
