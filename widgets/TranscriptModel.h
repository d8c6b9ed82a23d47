#pragma once
// The transcript's state without its window: the source lines (at most kMaxTranscriptLines, then
// cut back to kKeptTranscriptLines), the live rows new lines are wrapped into, the scroll-back
// rows the member browses older text in, and the scroll position over both. Each row array holds
// about three screens; older text is wrapped again from the source lines when scrolled to.
//
// Scroll units: a row of the shown array is one unit, a source line outside it one unit too.

#include "widgets/CTranscriptRow.h"
#include "widgets/TranscriptWrapper.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kMaxTranscriptLines = 1000;
constexpr size_t kKeptTranscriptLines = 500;
// The name the client core gives its own notices: such lines get no time stamp.
constexpr std::string_view kNoticeSpeaker = "***";

using TranscriptRows = std::deque<CTranscriptRow>;

// What adding a line or separator asks of the window.
struct TranscriptChange
{
    bool added = false;
    int bandTop = 0, bandBottom = 0; // screen rows newly covered at the bottom (empty when equal)
    bool repaintAll = false;         // the view was scrolled to the end or laid out again
};

class TranscriptModel
{
public:
    explicit TranscriptModel(const ITranscriptMetrics& metrics);

    TranscriptWrapper& Wrapper() { return m_wrapper; }
    const TranscriptWrapper& Wrapper() const { return m_wrapper; }
    // The colour of a separator row with that text.
    void SetSeparatorColour(std::function<win::COLORREF(std::string_view text)> colour);
    // Drop control characters from names and texts before the spaces are collapsed (off: they are
    // kept, as the chat pages show them).
    void SetDropControlChars(bool drop) { m_dropControlChars = drop; }
    // Rows on one screen; each array keeps three screens.
    void SetVisibleRows(int rows);
    int VisibleRows() const { return m_visibleRows; }

    // timeStamp ("HH:MM:SS") is put before the text unless the speaker is kNoticeSpeaker; empty
    // for none.
    TranscriptChange AddLine(std::string_view name, std::string_view text, win::COLORREF colour,
                             std::string_view timeStamp = {});
    TranscriptChange AddSeparator(std::string_view text, bool remember);
    TranscriptChange ReplaceSeparator(std::string_view text);
    void Rewrap();
    void ClearAll();

    size_t LineCount() const { return m_lines.size(); }
    const std::string& Name(size_t i) const { return m_names[i]; }
    const CTranscriptLine& Line(size_t i) const { return m_lines[i]; }
    const std::vector<std::string>& Names() const { return m_names; }
    const std::vector<CTranscriptLine>& Lines() const { return m_lines; }

    const TranscriptRows& Shown() const { return m_showingScrollBack ? m_scrollBack : m_live; }
    TranscriptRows& Shown() { return m_showingScrollBack ? m_scrollBack : m_live; }
    bool ShowingScrollBack() const { return m_showingScrollBack; }
    int TopRow() const { return m_topRow; }
    int Position() const { return m_position; }
    int Maximum() const { return m_maximum; }

    // Shows the newest text when toEnd; recomputes the maximum either way.
    void UpdateScrollBar(bool toEnd);
    // Moves to the position (kept within [0, maximum]); false when it did not change. relaid is
    // set when the shown rows were rebuilt or extended, so the whole text area must be drawn.
    bool ScrollTo(int position, bool* relaid = nullptr);

    // Selection marks live in the rows; the flag says whether any row is marked.
    bool HasSelection() const { return m_hasSelection; }
    void SetHasSelection(bool has) { m_hasSelection = has; }
    void ClearSelection();

private:
    std::vector<CTranscriptRow> WrapSource(size_t index) const; // with its stored separator
    CTranscriptRow SeparatorRow(std::string_view text) const;
    int FirstSource(const TranscriptRows& rows) const; // -1 when none
    int LastSource(const TranscriptRows& rows) const;
    int ComputeMaximum() const;
    int RowCap() const { return 3 * m_visibleRows; }
    void ShowScrollBackCopy();
    bool Sync(int position);
    void ScrollBy(int delta, int pages);
    void ScrollToPosition(int position);
    void DropOldestLineRows(TranscriptRows& rows, bool topFollows);
    void DropNewestLineRows(TranscriptRows& rows);
    TranscriptChange AfterLiveAppend(bool wasAtEnd, bool wasScrollBack, int bottomBefore);

    TranscriptWrapper m_wrapper;
    std::function<win::COLORREF(std::string_view)> m_separatorColour;
    std::vector<std::string> m_names;
    std::vector<CTranscriptLine> m_lines;
    TranscriptRows m_live, m_scrollBack;
    bool m_showingScrollBack = false;
    int m_visibleRows = 0;
    int m_topRow = 0, m_position = 0, m_maximum = 0;
    bool m_hasSelection = false;
    bool m_dropControlChars = false;
};
