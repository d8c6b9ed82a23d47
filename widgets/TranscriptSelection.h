#pragma once
// Selection in the transcript's rows: which character a pointer x falls on, marking the rows
// between two points, the run a double click selects, and the text a copy gives. x is measured
// from the text origin (the window subtracts its margin first, as painting adds it).

#include "widgets/CTranscriptRow.h"
#include "widgets/ITranscriptMetrics.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>

// The byte offset of the character under x: the end of the characters wholly left of it (the
// text's size beyond its end).
size_t TranscriptCharAt(const ITranscriptMetrics& metrics, std::string_view text, int x);

// A point of a selection: a row of the shown array and a character boundary in it.
struct TranscriptPoint
{
    int row = 0;
    size_t offset = 0;
    bool operator==(const TranscriptPoint&) const = default;
};

// Marks the characters from a up to b (either order; b itself not included) in the rows between
// them; false when the two points coincide (nothing is selected).
bool MarkTranscriptSelection(std::deque<CTranscriptRow>& rows, TranscriptPoint a, TranscriptPoint b);

// The run a double click at that character selects: letters and digits around it, else the one
// character. Answers the first and last character's byte offsets.
std::pair<size_t, size_t> TranscriptWordRun(std::string_view text, size_t offset);

// The selection as text: one line per source line joined by CR LF; continuation rows without
// their indent and with a dropped space put back; emoticon spacers given back their codes.
std::string TranscriptCopyText(const std::deque<CTranscriptRow>& rows);

// Pixels from the text origin of the selected part of a row: [left, right).
std::pair<int, int> TranscriptSelectionExtent(const ITranscriptMetrics& metrics, const CTranscriptRow& row);
