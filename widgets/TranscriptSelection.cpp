/*
 * Turns pointer positions into byte offsets, keeps a selection as marks in the rows themselves,
 * and reads those marks back for copying and painting. Offsets count from the start of a row's
 * text, its prefix included. The stored selEnd is the start of the last selected character, so
 * both readers add that character's length to find the end. Marking does not unmark other rows, so
 * older marks must be cleared before a new selection is made.
 */
#include "widgets/TranscriptSelection.h"

#include "widgets/TranscriptText.h"

#include <algorithm>

namespace {

// Runs of spaces made one; a leading space (one dropped at the row break) stays.
std::string CollapseCopiedSpaces(std::string_view piece)
{
    std::string out;
    for (char c : piece)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out.push_back(c);
    return out;
}

} // namespace

size_t TranscriptCharAt(const ITranscriptMetrics& metrics, std::string_view text, int x)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t next = pos + Utf8CharBytes(text, pos);
        // A character is passed once x reaches its right edge: with characters 10 pixels wide, x =
        // 9 gives offset 0 and x = 10 gives offset 1.
        if (metrics.TextWidth(text.substr(0, next)) > x)
            return pos;
        pos = next;
    }
    return text.size();
}

bool MarkTranscriptSelection(std::deque<CTranscriptRow>& rows, TranscriptPoint a, TranscriptPoint b)
{
    if (b.row < a.row || (b.row == a.row && b.offset < a.offset))
        std::swap(a, b);
    if (a == b || rows.empty())
        return false;
    // A b.row past the array matches no row in the loop, so the last row is marked to its end.
    const int last = std::min(b.row, int(rows.size()) - 1);
    for (int i = std::max(0, a.row); i <= last; ++i) {
        CTranscriptRow& row = rows[size_t(i)];
        const size_t start = i == a.row ? std::min(a.offset, row.text.size()) : 0;
        const size_t end = i == b.row ? std::min(b.offset, row.text.size()) : row.text.size();
        // A row with nothing to mark is flagged all the same, with selEnd one below selStart (-1
        // for start 0, hence the signed type), so that copying does not stop at it.
        row.selected = true;
        row.selStart = start;
        // The last selected character starts before the end boundary.
        row.selEnd = end > start ? long(Utf8PreviousStart(row.text, end)) : long(start) - 1;
    }
    return true;
}

std::pair<size_t, size_t> TranscriptWordRun(std::string_view text, size_t offset)
{
    if (offset >= text.size())
        return {text.size(), text.size()};
    if (!IsTranscriptWordChar(text, offset))
        return {offset, offset};
    size_t first = offset;
    while (first > 0) {
        const size_t previous = Utf8PreviousStart(text, first);
        if (!IsTranscriptWordChar(text, previous))
            break;
        first = previous;
    }
    // last rests on the start of a character, not after it: "ab1 c" at offset 1 gives {0, 2}.
    size_t last = offset;
    for (size_t next = last + Utf8CharBytes(text, last); next < text.size() && IsTranscriptWordChar(text, next);
         next += Utf8CharBytes(text, next))
        last = next;
    return {first, last};
}

std::string TranscriptCopyText(const std::deque<CTranscriptRow>& rows)
{
    auto first = std::find_if(rows.begin(), rows.end(), [](const CTranscriptRow& r) { return r.selected; });
    std::string out;
    for (auto it = first; it != rows.end() && it->selected; ++it) {
        const CTranscriptRow& row = *it;
        std::string piece;
        size_t start = row.selStart;
        if (row.firstRow) {
            if (!out.empty())
                out += "\r\n";
        } else {
            start = std::max(start, row.prefixLength); // the indent is never copied
            if (row.spaceDropped)
                piece.push_back(' ');
        }
        // Nothing beyond the indent is selected here, yet a dropped space is still copied.
        if (row.selEnd < long(start) || start >= row.text.size()) {
            out += piece;
            continue;
        }
        const size_t end = std::min(row.text.size(), size_t(row.selEnd) + Utf8CharBytes(row.text, size_t(row.selEnd)));
        bool restored = false;
        size_t pos = start;
        for (const CTranscriptEmoticon& e : row.emoticons) {
            // A spacer selected only in part is copied as plain spaces. Positions must rise along
            // the row, since pos only moves forward.
            if (e.position < start || e.position + e.spaces > end)
                continue;
            piece.append(row.text, pos, e.position - pos);
            piece += e.code;
            pos = e.position + e.spaces;
            restored = true;
        }
        piece.append(row.text, pos, end - pos);
        out += restored ? CollapseCopiedSpaces(piece) : piece;
    }
    return out;
}

std::pair<int, int> TranscriptSelectionExtent(const ITranscriptMetrics& metrics, const CTranscriptRow& row)
{
    if (!row.selected || row.selEnd < long(row.selStart) || row.selStart >= row.text.size())
        return {0, 0};
    const std::string_view text = row.text;
    const size_t end = size_t(row.selEnd) + Utf8CharBytes(text, size_t(row.selEnd));
    return {metrics.TextWidth(text.substr(0, row.selStart)), metrics.TextWidth(text.substr(0, end))};
}
