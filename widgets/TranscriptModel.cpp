/*
 * Keeps the chat lines in two parallel lists, m_names and m_lines, and lays them out as rows for a
 * window of m_visibleRows. New rows go to m_live; a reader who has scrolled up sees m_scrollBack,
 * and m_showingScrollBack tells which of the two is shown. A position is the source index of the
 * first laid-out line plus m_topRow, so a line before it counts as one step however many rows it
 * would take. ScrollTo passes through Sync, which moves the top row within the rows at hand or has
 * ScrollBy or ScrollToPosition lay out others.
 */
#include "widgets/TranscriptModel.h"

#include "widgets/CollapseSpaces.h"

#include <algorithm>
#include <cstdlib>

TranscriptModel::TranscriptModel(const ITranscriptMetrics& metrics)
    : m_wrapper(metrics), m_separatorColour([](std::string_view) { return win::COLORREF(0); })
{
}

void TranscriptModel::SetSeparatorColour(std::function<win::COLORREF(std::string_view)> colour)
{
    m_separatorColour = std::move(colour);
}

void TranscriptModel::SetVisibleRows(int rows)
{
    m_visibleRows = std::max(0, rows);
}

// ---- Rows of source lines -----------------------------------------------------------------------

std::vector<CTranscriptRow> TranscriptModel::WrapSource(size_t index) const
{
    const CTranscriptLine& line = m_lines[index];
    std::vector<CTranscriptRow> rows = m_wrapper.WrapLine(m_names[index], line.text, line.colour, int(index));
    if (line.hasSeparator && !rows.empty()) {
        rows.push_back(SeparatorRow(line.separatorText));
        // SeparatorRow names the newest line, which is wrong when an older line is wrapped again,
        // so the index is set here.
        rows.back().sourceIndex = int(index);
    }
    return rows;
}

CTranscriptRow TranscriptModel::SeparatorRow(std::string_view text) const
{
    CTranscriptRow row;
    row.text = m_wrapper.SeparatorText(text);
    row.colour = m_separatorColour(text);
    row.firstRow = true;
    row.isSeparator = true;
    // The line it follows, so that every row names a line that exists.
    row.sourceIndex = m_lines.empty() ? 0 : int(m_lines.size() - 1);
    return row;
}

int TranscriptModel::FirstSource(const TranscriptRows& rows) const
{
    // Separators are skipped because an unremembered one added to older rows names the newest
    // line, not the one above it. -1 means that there is no text row.
    for (const CTranscriptRow& row : rows)
        if (!row.isSeparator)
            return row.sourceIndex;
    return -1;
}

int TranscriptModel::LastSource(const TranscriptRows& rows) const
{
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (!it->isSeparator)
            return it->sourceIndex;
    return -1;
}

void TranscriptModel::DropOldestLineRows(TranscriptRows& rows, bool topFollows)
{
    // A separator row names the line it follows, so it goes with that line.
    const int oldest = FirstSource(rows);
    const bool shown = topFollows;
    while (!rows.empty() && (rows.front().isSeparator || rows.front().sourceIndex == oldest)) {
        rows.pop_front();
        // The top row moves up with each row removed in front of it, so the same text stays at the
        // top of the window.
        if (shown)
            m_topRow = std::max(0, m_topRow - 1);
    }
}

void TranscriptModel::DropNewestLineRows(TranscriptRows& rows)
{
    const int newest = LastSource(rows);
    while (!rows.empty() && (rows.back().isSeparator || rows.back().sourceIndex == newest))
        rows.pop_back();
}

// ---- Adding -------------------------------------------------------------------------------------

TranscriptChange TranscriptModel::AddLine(std::string_view name, std::string_view text, win::COLORREF colour,
                                          std::string_view timeStamp)
{
    const auto clean = m_dropControlChars ? DropControlsAndCollapseSpaces : CollapseSpaces;
    std::string collapsedName = clean(name);
    std::string collapsedText = clean(text);
    // Tested before the time stamp is put in front, so that a stamp alone never makes a line.
    if (collapsedName.empty() || collapsedText.empty())
        return {};
    if (!timeStamp.empty() && collapsedName != kNoticeSpeaker)
        collapsedText = std::string(timeStamp) + " " + collapsedText;

    // Taken before the rows change: whether the view follows the new text depends on where it
    // stood until now.
    const bool wasAtEnd = m_position >= m_maximum;
    const bool wasScrollBack = m_showingScrollBack;
    // Cleared while the live rows change; AfterLiveAppend puts it back.
    m_showingScrollBack = false;
    const int bottomBefore = std::min(int(m_live.size()), m_visibleRows);

    m_names.push_back(std::move(collapsedName));
    m_lines.push_back({std::move(collapsedText), colour, false, {}});
    for (CTranscriptRow& row : WrapSource(m_lines.size() - 1))
        m_live.push_back(std::move(row));
    // The oldest line's rows go once they are off screen.
    if (int(m_live.size()) > RowCap() && size_t(m_visibleRows) < m_live.size() &&
        m_live.front().sourceIndex != m_live[size_t(m_visibleRows)].sourceIndex)
        DropOldestLineRows(m_live, /*topFollows=*/!wasScrollBack);

    if (m_lines.size() > kMaxTranscriptLines) {
        // Cutting down to kKeptTranscriptLines and not just to the limit spares a full wrap for
        // each further line.
        const size_t drop = m_lines.size() - kKeptTranscriptLines;
        m_names.erase(m_names.begin(), m_names.begin() + long(drop));
        m_lines.erase(m_lines.begin(), m_lines.begin() + long(drop));
        // Wrapped again: the rows' source indexes must name the lines that are kept.
        Rewrap();
        // Rewrap has emptied the scroll-back rows, so the view goes to the newest text even if the
        // reader had scrolled up.
        UpdateScrollBar(true);
        TranscriptChange change;
        change.added = true;
        change.repaintAll = true;
        return change;
    }
    return AfterLiveAppend(wasAtEnd, wasScrollBack, bottomBefore);
}

TranscriptChange TranscriptModel::AfterLiveAppend(bool wasAtEnd, bool wasScrollBack, int bottomBefore)
{
    TranscriptChange change;
    change.added = true;
    if (!wasScrollBack) {
        // The band is the part of the window that the new rows fill: with 10 visible rows and the
        // live rows growing from 4 to 6 it is 4 to 6. Once the window was full it is empty.
        change.bandTop = bottomBefore;
        change.bandBottom = std::min(int(m_live.size()), m_visibleRows);
    }
    m_showingScrollBack = wasScrollBack;
    if (wasAtEnd) {
        UpdateScrollBar(true);
        change.repaintAll = true;
    } else {
        // A reader who is not at the end keeps the position, and just the maximum grows.
        UpdateScrollBar(false);
    }
    return change;
}

TranscriptChange TranscriptModel::AddSeparator(std::string_view text, bool remember)
{
    if (Shown().empty())
        return {};
    TranscriptRows& target = remember ? m_live : Shown();
    // Two separators never stand one after the other, and none comes before the first text.
    if (target.empty() || target.back().isSeparator)
        return {};
    // Such a separator is a row only. No line records it, so it is gone once the rows are wrapped
    // again.
    if (!remember) {
        target.push_back(SeparatorRow(text));
        TranscriptChange change;
        change.added = true;
        return change;
    }
    // Stored with the newest line, so that WrapSource makes the row again.
    m_lines.back().hasSeparator = true;
    m_lines.back().separatorText = std::string(text);
    const bool wasAtEnd = m_position >= m_maximum;
    const bool wasScrollBack = m_showingScrollBack;
    m_showingScrollBack = false;
    const int bottomBefore = std::min(int(m_live.size()), m_visibleRows);
    m_live.push_back(SeparatorRow(text));
    return AfterLiveAppend(wasAtEnd, wasScrollBack, bottomBefore);
}

TranscriptChange TranscriptModel::ReplaceSeparator(std::string_view text)
{
    if (Shown().empty())
        return {};
    // The old separator is taken off both lists first, because AddSeparator refuses to follow one.
    // The line's stored text is then overwritten.
    for (TranscriptRows* rows : {&m_live, &m_scrollBack})
        if (!rows->empty() && rows->back().isSeparator)
            rows->pop_back();
    return AddSeparator(text, true);
}

// Lays out the live rows anew, from the newest line back until they exceed RowCap, so older lines
// are left to be wrapped when scrolled to. m_position and m_maximum keep their old values; the
// caller sets them with UpdateScrollBar, as AddLine does.
void TranscriptModel::Rewrap()
{
    m_live.clear();
    m_scrollBack.clear();
    m_showingScrollBack = false;
    m_hasSelection = false;
    m_topRow = 0;
    for (size_t i = m_lines.size(); i-- > 0 && int(m_live.size()) <= RowCap();) {
        std::vector<CTranscriptRow> rows = WrapSource(i);
        m_live.insert(m_live.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
}

void TranscriptModel::ClearAll()
{
    m_names.clear();
    m_lines.clear();
    m_live.clear();
    m_scrollBack.clear();
    m_showingScrollBack = false;
    m_hasSelection = false;
    m_topRow = m_position = 0;
    UpdateScrollBar(true);
}

void TranscriptModel::ClearSelection()
{
    // The scroll-back rows began as copies with marks of their own, so both lists are cleared.
    for (TranscriptRows* rows : {&m_live, &m_scrollBack})
        for (CTranscriptRow& row : *rows) {
            row.selected = false;
            row.selStart = 0;
            row.selEnd = -1;
        }
    m_hasSelection = false;
}

// ---- Scrolling ----------------------------------------------------------------------------------

int TranscriptModel::ComputeMaximum() const
{
    const TranscriptRows& rows = Shown();
    const int first = FirstSource(rows), last = LastSource(rows);
    const int spanned = first < 0 ? 0 : last - first + 1;
    return std::max(0, int(rows.size()) + int(m_lines.size()) - spanned - m_visibleRows);
}

void TranscriptModel::UpdateScrollBar(bool toEnd)
{
    if (toEnd) {
        // Has to come before ComputeMaximum, which counts the shown rows.
        m_showingScrollBack = false;
        m_scrollBack.clear();
        m_maximum = ComputeMaximum();
        m_topRow = std::max(0, int(m_live.size()) - m_visibleRows);
        m_position = m_maximum;
        return;
    }
    m_maximum = ComputeMaximum();
}

void TranscriptModel::ShowScrollBackCopy()
{
    if (m_showingScrollBack)
        return;
    // A copy lets scrolling add and drop rows at both ends while new lines still go to m_live.
    m_scrollBack = m_live;
    m_showingScrollBack = true;
}

bool TranscriptModel::ScrollTo(int position, bool* relaid)
{
    position = std::clamp(position, 0, m_maximum);
    if (position == m_position)
        return false;
    const int before = m_position;
    const bool changed = Sync(position);
    if (relaid)
        *relaid = changed;
    // Back at the newest text: the live rows are shown again.
    if (m_showingScrollBack && m_position >= m_maximum && LastSource(m_scrollBack) + 1 >= int(m_lines.size())) {
        UpdateScrollBar(true);
        if (relaid)
            *relaid = true;
    }
    return m_position != before || (relaid && *relaid);
}

// Brings the shown rows to a position and returns true when it had to lay out others. The position
// reached can differ from the one asked for.
bool TranscriptModel::Sync(int position)
{
    bool relaid = false;
    TranscriptRows* rows = &Shown();
    int first = FirstSource(*rows);
    if (first < 0) {
        m_topRow = 0;
        return false;
    }
    const int last = int(rows->size()) - m_visibleRows + first;
    if (last <= first) {
        m_topRow = 0;
        return false;
    }
    if (position >= first && position <= last) {
        const int top = position - first;
        // Moving up leaves the newest text, so the reader gets rows that new lines do not change.
        if (top < m_topRow && !m_showingScrollBack)
            ShowScrollBackCopy();
        m_topRow = top;
    } else {
        const int distance = position < first ? position - first : position - last;
        // Beyond one window the rows are built afresh around the target; nearer, the present ones
        // are extended. A single step is always an extension, even with no visible rows.
        if (std::abs(distance) > m_visibleRows && std::abs(distance) != 1)
            ScrollToPosition(position);
        else
            ScrollBy(position - (first + m_topRow), std::abs(distance) == 1 ? 1 : 2);
        relaid = true;
    }
    // Worked out again from the rows, since adding or dropping lines changes the first source
    // index and the top row.
    m_position = std::max(0, FirstSource(Shown())) + m_topRow;
    m_maximum = ComputeMaximum();
    m_position = std::min(m_position, m_maximum);
    return relaid;
}

void TranscriptModel::ScrollBy(int delta, int pages)
{
    ShowScrollBackCopy();
    // This may point outside the rows for now; the rows added below and the clamp at the end bring
    // it back.
    m_topRow += delta;
    const int wanted = pages * m_visibleRows;
    const int count = int(m_lines.size());
    if (delta > 0) {
        int added = 0;
        // Whole lines are added, so the count may go past the wanted rows.
        for (int next = LastSource(m_scrollBack) + 1; added < wanted && next < count; ++next) {
            for (CTranscriptRow& row : WrapSource(size_t(next))) {
                m_scrollBack.push_back(std::move(row));
                ++added;
            }
        }
        while (int(m_scrollBack.size()) > RowCap() && m_topRow > 0) {
            const size_t before = m_scrollBack.size();
            DropOldestLineRows(m_scrollBack, /*topFollows=*/true);
            // No row went, so another round would not end.
            if (m_scrollBack.size() == before)
                break;
            m_hasSelection = false;
        }
    } else {
        int added = 0;
        for (int previous = FirstSource(m_scrollBack) - 1; added < wanted && previous >= 0; --previous) {
            std::vector<CTranscriptRow> rows = WrapSource(size_t(previous));
            added += int(rows.size());
            // Rows put in front push the view down. From top row 1 a delta of -3 gives -2, and 12
            // new rows make it 10, three rows above the old top.
            m_topRow += int(rows.size());
            m_scrollBack.insert(m_scrollBack.begin(), std::make_move_iterator(rows.begin()),
                                std::make_move_iterator(rows.end()));
        }
        while (int(m_scrollBack.size()) > RowCap()) {
            const size_t before = m_scrollBack.size();
            DropNewestLineRows(m_scrollBack);
            // Trimming at the far end stops once less than a window is left below the top row.
            if (m_scrollBack.size() == before || int(m_scrollBack.size()) < m_topRow + m_visibleRows) {
                break;
            }
            m_hasSelection = false;
        }
    }
    m_topRow = std::clamp(m_topRow, 0, std::max(0, int(m_scrollBack.size()) - m_visibleRows));
}

// Builds the scroll-back rows from nothing: about a window from the target line on, one above it
// and one more below, so that short moves afterwards find their rows ready.
void TranscriptModel::ScrollToPosition(int position)
{
    m_scrollBack.clear();
    m_showingScrollBack = true;
    m_hasSelection = false;
    const int count = int(m_lines.size());
    const int start = std::clamp(std::min(position, count - m_visibleRows), 0, std::max(0, count - 1));
    int next = start;
    while (int(m_scrollBack.size()) < m_visibleRows && next < count)
        for (CTranscriptRow& row : WrapSource(size_t(next++)))
            m_scrollBack.push_back(std::move(row));
    m_topRow = 0;
    int added = 0;
    for (int previous = start - 1; added < m_visibleRows && previous >= 0; --previous) {
        std::vector<CTranscriptRow> rows = WrapSource(size_t(previous));
        added += int(rows.size());
        m_scrollBack.insert(m_scrollBack.begin(), std::make_move_iterator(rows.begin()),
                            std::make_move_iterator(rows.end()));
    }
    // As many rows now lie in front of the start line, so its first row is the top one.
    m_topRow = added;
    added = 0;
    // Carries on from the line where the first loop stopped, so no line is laid out twice.
    while (added < m_visibleRows && next < count)
        for (CTranscriptRow& row : WrapSource(size_t(next++))) {
            m_scrollBack.push_back(std::move(row));
            ++added;
        }
}
