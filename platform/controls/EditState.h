#pragma once
// The edit control's record and what its files share: the text cut into lines, the one-level
// undo, measuring, scrolling and painting. Positions are byte offsets into the UTF-8 text; a
// multi-line edit breaks its lines at "\r\n".

#include "platform/controls/ControlSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace win::controls::edit {

// One line as shown: [start, end) is its text, next the start of the following line (past the
// "\r\n", or equal to end where the line was wrapped).
struct Line
{
    size_t start = 0;
    size_t end = 0;
    size_t next = 0;
};

// The platform's undo keeps one change: undoing it swaps the two texts, so undoing again redoes.
struct Undo
{
    bool can = false;
    size_t at = 0;
    std::string removed;  // what the change took away
    std::string inserted; // what it put there
    bool typing = false;  // typed characters still join this change
};

struct EditState
{
    std::string text;
    size_t anchor = 0; // the fixed end of the selection
    size_t caret = 0;  // the moving end, where the caret is
    size_t limit = kDefaultEditLimit;
    std::vector<Line> lines;
    int firstLine = 0; // the top line shown
    int scroll = 0;    // pixels of text scrolled off to the left
    int lineHeight = 1;
    int goalX = -1; // where Up and Down aim, -1 when not moving vertically
    RECT format{};  // the formatting rectangle, when EM_SETRECT gave one
    bool customFormat = false;
    char passwordChar = 0;
    bool modified = false;
    bool mouseSelecting = false;
    Undo undo;
};

EditState* StateOf(HWND hwnd);
bool IsMultiLine(HWND hwnd);

inline size_t SelStart(const EditState& s)
{
    return s.anchor < s.caret ? s.anchor : s.caret;
}
inline size_t SelEnd(const EditState& s)
{
    return s.anchor < s.caret ? s.caret : s.anchor;
}

// ---- Text (EditText.cpp) ----------------------------------------------------------------------
// Character steps: never inside a UTF-8 sequence nor between "\r" and "\n".
size_t Boundary(const std::string& text, size_t pos);
size_t NextChar(const std::string& text, size_t pos);
size_t PrevChar(const std::string& text, size_t pos);
// Word moves: left to the start of the word before, right to the start of the next word.
size_t WordLeft(const std::string& text, size_t pos);
size_t WordRight(const std::string& text, size_t pos);
size_t CharCount(const std::string& text, size_t from, size_t to);
// Cuts text into lines: at "\r\n" when multiLine, and where a line grows wider than wrapWidth
// (0: no wrapping), after the last blank when there is one. width(from, to) measures text.
std::vector<Line> LayOut(const std::string& text, bool multiLine, int wrapWidth,
                         const std::function<int(size_t, size_t)>& width);
size_t LineOf(const std::vector<Line>& lines, size_t pos);

// ---- View (EditView.cpp) ----------------------------------------------------------------------
RECT FormatRect(HWND hwnd, const EditState& s);
int VisibleLines(HWND hwnd, const EditState& s);
void Relayout(HWND hwnd, EditState& s);
// Pixel x of a position in its line, before scrolling.
int XOf(HWND hwnd, const EditState& s, size_t pos);
int WidestLine(HWND hwnd, const EditState& s);
bool FitsInView(HWND hwnd, const EditState& s); // the text fits where the style forbids scrolling
size_t PositionAt(HWND hwnd, const EditState& s, POINT client);
size_t PositionInLine(HWND hwnd, const EditState& s, size_t line, int x); // x before scrolling
// Puts the system caret where the caret is, scrolling first so that it shows when intoView.
void PlaceCaret(HWND hwnd, EditState& s, bool intoView = true);
// Scrolls to a top line and a left pixel; answers whether anything moved.
bool ScrollTo(HWND hwnd, EditState& s, int firstLine, int scroll);
void UpdateScrollBars(HWND hwnd, const EditState& s);
void Paint(HWND hwnd, HDC hdc, const EditState& s);

// ---- Line and scrolling messages (EditLines.cpp) ---------------------------------------------------
// WM_VSCROLL / EM_SCROLL codes: answers the lines moved (up: less than 0), or INT_MIN for an
// unknown code.
int VerticalScroll(HWND hwnd, EditState& s, WORD code, int thumb);
void HorizontalScroll(HWND hwnd, EditState& s, WORD code, int thumb); // WM_HSCROLL codes
// EM_GETLINECOUNT, EM_LINEINDEX, EM_LINEFROMCHAR, EM_LINELENGTH, EM_GETLINE,
// EM_GETFIRSTVISIBLELINE, EM_LINESCROLL, EM_SCROLL, EM_SCROLLCARET, EM_GETRECT, EM_SETRECT.
LRESULT LineMessage(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Changes and undo (EditUndo.cpp) ------------------------------------------------------------
enum class UndoMode
{
    Forget, // the change cannot be undone: the buffer empties
    Record, // the change becomes the undo step
    Typing  // typed: joins the open run of typing when it continues it
};
// Replaces [start, end) with text, keeps the undo step, puts the caret after the new text and
// notifies the parent.
void Change(HWND hwnd, EditState& s, size_t start, size_t end, const std::string& text, UndoMode mode);
bool UndoLast(HWND hwnd, EditState& s);
void ForgetUndo(EditState& s);

} // namespace win::controls::edit
