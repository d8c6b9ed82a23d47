#pragma once
// The transcript's two kinds of records: a source line as it arrived, and a display row, the
// wrapped form of a source line (or a separator row) as one screen row shows it.

#include "platform/base/WinTypes.h"
#include "platform/gdi/WinGdi.h"

#include <string>
#include <vector>

struct CTranscriptLine
{
    std::string text; // with its time stamp when stamps are on
    win::COLORREF colour = 0;
    bool hasSeparator = false; // a separator row follows this line
    std::string separatorText;
};

// One emoticon picture on a row: its spaces stand in the row text in place of its code.
struct CTranscriptEmoticon
{
    int pictureNumber = 0;
    int x = 0;        // pixels from the text origin
    size_t position = 0; // byte offset of its spaces in the row text
    size_t spaces = 0;   // how many spaces stand for it
    std::string code;
};

struct CTranscriptRow
{
    std::string text; // fitted name or indent, then the fragment of the line
    win::COLORREF colour = 0;
    std::vector<CTranscriptEmoticon> emoticons;
    bool firstRow = false;
    int sourceIndex = 0;
    size_t prefixLength = 0;   // bytes of name or indent at the start of text
    bool spaceDropped = false; // one space before the fragment was removed at the break
    bool selected = false;
    size_t selStart = 0; // byte offsets of the first and last selected character
    long selEnd = -1;    // before selStart: nothing of the row is selected
    bool isSeparator = false;
};
