/*
 * Rows sit in one vector, and painting, hit testing and scrolling all work from row indexes,
 * rowHeight, rowsRect and the bars' positions, vertical in rows and horizontal in pixels. Create
 * makes the window, font and header in that order, and size messages after that set how many whole
 * rows fit. Adding, removing or resizing recomputes the scroll ranges through SetMax. Mouse
 * messages turn a point into a row with RowAt, then change the selection or call the owner's
 * virtual methods.
 */
#include "client/room/lists/CColumnListWnd.h"

#include "widgets/StripLines.h"
#include "widgets/ListFont.h"
#include "platform/framework/CPaintDC.h"

#include <algorithm>

namespace {

constexpr int kInitialPage = 8;
constexpr int kHorizontalPageChars = 16;

// The list being sorted; one per process, so that a sort asked for from inside a Compare is
// skipped rather than nested.
CColumnListWnd* g_listBeingSorted = nullptr;

} // namespace

CColumnListWnd::CColumnListWnd() = default;

CColumnListWnd::~CColumnListWnd()
{
    // OnItemRemoved is not called because the derived class is already destroyed here, so the call
    // would reach only the empty base version.
    rows.clear();
    if (font)
        win::DeleteObject(font);
}

void CColumnListWnd::OnItemAdded(CListRow*) {}
int CColumnListWnd::Compare(int, void*, void*)
{
    // Always sorting after makes AddItem append, and Sort, which looks for negative answers, keeps
    // the order.
    return 1;
}
void CColumnListWnd::DrawCell(win::HDC, const win::RECT&, int, CListRow*) {}
void CColumnListWnd::OnItemRemoved(void*) {}
int CColumnListWnd::CanSelect(int)
{
    return 1;
}
void CColumnListWnd::OnItemClick(void*, int, int) {}
void CColumnListWnd::OnItemDoubleClick(void*, int, int) {}
void CColumnListWnd::OnItemRightClick(void*, int, int) {}
void CColumnListWnd::OnItemRightDoubleClick(void*, int, int) {}

// ---- Creation and layout -------------------------------------------------------------------

win::BOOL CColumnListWnd::Create(win::CWnd* parent, int placeholderId)
{
    // Registered once and shared by all lists; without CS_DBLCLKS Windows would send no
    // double-click messages.
    static const win::LPCSTR windowClass =
        win::AfxRegisterWndClass(win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS,
                                 win::LoadCursor(nullptr, win::IDC_ARROW),
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    const win::CRect empty(0, 0, 0, 0);
    const win::CRect rect = placeholderId ? TakePlaceholderRect(parent, placeholderId, empty) : empty;
    // OnCreate runs inside this call, while rowHeight is still 0 and the header has no window.
    if (!CreateEx(0, windowClass, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_VSCROLL | win::WS_HSCROLL |
                                          win::WS_DLGFRAME,
                  rect, parent, 0))
        return FALSE;

    win::HDC dc = win::GetDC(m_hWnd);
    font = CreateListFont(dc);
    win::ReleaseDC(m_hWnd, dc);
    const win::TEXTMETRIC tm = ListFontMetrics(m_hWnd, font);
    rowHeight = tm.tmHeight + tm.tmExternalLeading;
    hBar.line = tm.tmAveCharWidth;
    // With an average character 6 pixels wide, a line is 6 pixels and a page 96.
    hBar.page = kHorizontalPageChars * tm.tmAveCharWidth;
    pressedRow = -1;
    selecting = 0;

    if (!header.Create(this))
        return FALSE;
    header.SetFont(font);
    return TRUE;
}

int CColumnListWnd::OnCreate(win::LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // These are starting values: Create then sets the horizontal line and page from the font, and
    // OnSize sets the vertical page.
    hBar = vBar = ListScrollBar{0, 1, kInitialPage, 0};
    SetMax(win::SB_HORZ, hBar, 0);
    SetMax(win::SB_VERT, vBar, 0);
    return 0;
}

void CColumnListWnd::OnSize(win::UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (!header.m_hWnd || rowHeight == 0)
        return; // a size change during creation
    const int headerHeight = header.GetHeight();
    header.SetWindowPos(nullptr, 0, 0, cx, headerHeight, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // Only whole rows count: with cy 200, a 20-pixel header and 16-pixel rows, 180 / 16 gives 11
    // rows and leaves a 4-pixel strip below rowsRect.
    visibleRows = std::max(cy - headerHeight, 0) / rowHeight;
    rowsRect = win::CRect(0, headerHeight, cx, headerHeight + visibleRows * rowHeight);
    vBar.page = visibleRows;
    // The last position still shows a full page: 30 items with 11 visible give a maximum of 19.
    SetMax(win::SB_VERT, vBar, GetItemCount() - visibleRows);
    SetMax(win::SB_HORZ, hBar, widest - cx);
}

void CColumnListWnd::SetMax(int bar, ListScrollBar& state, int max)
{
    // When everything fits the difference is negative and becomes 0. The position is pulled back
    // with the range, from 19 to 15 if the maximum drops to 15, but no pixels are moved, so the
    // caller has to see to repainting.
    state.max = std::max(max, 0);
    state.pos = std::min(state.pos, state.max);
    if (!m_hWnd)
        return;
    SetScrollRange(bar, 0, state.max, TRUE);
    SetScrollPos(bar, state.pos, TRUE);
}

int CColumnListWnd::ClientWidth() const
{
    if (!m_hWnd)
        return 0;
    win::CRect client;
    GetClientRect(&client);
    return client.Width();
}

void CColumnListWnd::UpdateRanges()
{
    SetMax(win::SB_VERT, vBar, GetItemCount() - visibleRows);
    SetMax(win::SB_HORZ, hBar, widest - ClientWidth());
}

void CColumnListWnd::AddColumn(int id, const std::string& title, int makeSortColumn)
{
    header.AddColumn(id, title, makeSortColumn);
}

win::CRect CColumnListWnd::GetColumnRect(int id) const
{
    const CListColumn* column = header.FindColumn(id);
    return column ? column->rect : win::CRect(0, 0, 0, 0);
}

int CColumnListWnd::MeasureText(const std::string& text)
{
    if (!m_hWnd)
        return 0;
    return MeasureListText(m_hWnd, font, text);
}

// ---- Rows ---------------------------------------------------------------------------------------

int CColumnListWnd::AddItem(void* data)
{
    auto row = std::make_unique<CListRow>();
    row->data = data;
    const int sortColumn = header.GetSortColumn();
    const int count = GetItemCount();
    int index = 0;
    if (count > 0) {
        // Bisection as the list always did it: an equal row ends the search, and the new row goes
        // before the row the search stopped at unless it sorts after it.
        int lo = 0, hi = count, probe = count / 2;
        // Adding 25 to 10, 20, 30 probes 20, then 30, then 20 again, where the next probe repeats
        // and the loop ends.
        for (;;) {
            const int c = Compare(sortColumn, data, rows[size_t(probe)]->data);
            if (c == 0)
                break;
            if (c < 0)
                hi = probe;
            else
                lo = probe;
            const int next = lo + (hi - lo) / 2;
            if (next == probe)
                break;
            probe = next;
        }
        // The stopping row is compared once more to pick a side: 25 sorts after 20 at index 1, so
        // it goes in at 2.
        index = Compare(sortColumn, data, rows[size_t(probe)]->data) > 0 ? probe + 1 : probe;
    }
    CListRow* added = rows.insert(rows.begin() + index, std::move(row))->get();
    // The owner sets the width here, so this must come before the test against widest.
    OnItemAdded(added);
    SetMax(win::SB_VERT, vBar, GetItemCount() - visibleRows);
    if (added->width > widest) {
        widest = added->width;
        SetMax(win::SB_HORZ, hBar, widest - ClientWidth());
    }
    if (m_hWnd)
        Invalidate(TRUE);
    return index;
}

void CColumnListWnd::RemoveItem(int index, win::BOOL redraw)
{
    if (index < 0 || index >= GetItemCount())
        return;
    // The row leaves the vector before the owner hears of it, so a count taken inside
    // OnItemRemoved already excludes it.
    std::unique_ptr<CListRow> row = std::move(rows[size_t(index)]);
    rows.erase(rows.begin() + index);
    OnItemRemoved(row->data);
    row.reset();
    // The removed row may have been the widest, so the maximum is taken afresh from those left.
    widest = 0;
    for (const auto& r : rows)
        widest = std::max(widest, r->width);
    UpdateRanges();
    if (redraw)
        Redraw();
}

void CColumnListWnd::DeleteAllItems(win::BOOL redraw)
{
    // Unlike in RemoveItem, the rows are still in the vector during these calls, so OnItemRemoved
    // must not add or remove rows.
    for (const auto& row : rows)
        OnItemRemoved(row->data);
    rows.clear();
    widest = 0;
    UpdateRanges();
    if (redraw)
        Redraw();
}

void* CColumnListWnd::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return rows[size_t(index)]->data;
}

int CColumnListWnd::GetSelectedIndex() const
{
    // Selection is a mark on the row itself, so it follows the row when inserting or sorting
    // changes its index.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (rows[size_t(i)]->selected)
            return i;
    return -1;
}

void CColumnListWnd::Sort(win::BOOL redraw)
{
    if (rows.empty() || g_listBeingSorted)
        return;
    g_listBeingSorted = this;
    std::vector<std::unique_ptr<CListRow>> copy;
    // The member vector is empty until the sort ends, so Compare must work from the data pointers
    // and not ask the list for rows.
    copy.swap(rows);
    const int column = header.GetSortColumn();
    // A merge sort: an owner's Compare that contradicts itself can make it order oddly, never
    // read outside the rows.
    std::stable_sort(copy.begin(), copy.end(), [column](const auto& a, const auto& b) {
        return g_listBeingSorted->Compare(column, a->data, b->data) < 0;
    });
    rows = std::move(copy);
    // Painting happens inside this call with the guard still set, so a Sort asked for while
    // drawing does nothing.
    if (redraw)
        Redraw();
    g_listBeingSorted = nullptr;
}

void CColumnListWnd::Redraw()
{
    if (!m_hWnd)
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

// ---- Selection and scrolling -------------------------------------------------------------------

bool CColumnListWnd::IsRowVisible(int index) const
{
    return index >= vBar.pos && index < vBar.pos + visibleRows;
}

win::CRect CColumnListWnd::RowRect(int index) const
{
    // With rowsRect.top 20, position 5 and 16-pixel rows, row 7 starts at 20 + 2 * 16 = 52.
    const int top = rowsRect.top + (index - vBar.pos) * rowHeight;
    return win::CRect(rowsRect.left, top, rowsRect.right, top + rowHeight);
}

void CColumnListWnd::RedrawRow(int index)
{
    if (!IsRowVisible(index))
        return;
    win::CRect r = RowRect(index);
    InvalidateRect(&r, TRUE);
    UpdateWindow();
}

// The result does not tell success from refusal, since both return the earlier selection;
// GetSelectedIndex tells which row is selected now.
int CColumnListWnd::SetSelection(int index)
{
    if (!m_hWnd || index < 0 || index >= GetItemCount())
        return -1;
    const int previous = GetSelectedIndex();
    if (index == previous)
        return index;
    CListRow& row = *rows[size_t(index)];
    if ((row.flags & CListRow::kUnselectable) || !CanSelect(index))
        return previous;
    // The old mark is cleared before the new one is set, which keeps at most one row selected.
    if (previous >= 0) {
        rows[size_t(previous)]->selected = 0;
        RedrawRow(previous);
    }
    // Marked before any drawing, because both RedrawRow and ScrollTo paint at once.
    row.selected = 1;
    if (IsRowVisible(index))
        RedrawRow(index);
    else
        ScrollTo(index);
    return previous;
}

void CColumnListWnd::ScrollTo(int row)
{
    int target = row;
    if (row < 0 || vBar.max < 0)
        target = 0;
    else if (row >= vBar.max)
        target = vBar.max;
    // Positive moves the picture down: going from position 5 to 8 gives -3, which shifts 16-pixel
    // rows up by 48 pixels.
    const int step = vBar.pos - target;
    vBar.pos = target;
    if (!m_hWnd)
        return;
    SetScrollPos(win::SB_VERT, vBar.pos, TRUE);
    // Clipping to rowsRect keeps the header still, and only the uncovered rows are invalidated.
    if (step != 0)
        ScrollWindowEx(m_hWnd, 0, rowHeight * step, &rowsRect, &rowsRect, nullptr, nullptr, win::SW_INVALIDATE);
    UpdateWindow();
}

void CColumnListWnd::OnVScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd*)
{
    const int step = ListScrollStep(vBar, nSBCode, int(nPos));
    if (step != 0)
        ScrollTo(vBar.pos + step);
}

void CColumnListWnd::OnHScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd*)
{
    const int step = ListScrollStep(hBar, nSBCode, int(nPos));
    if (step == 0)
        return;
    // Updated before anything repaints, since DrawRow subtracts this position from the cells.
    hBar.pos += step;
    SetScrollPos(win::SB_HORZ, hBar.pos, TRUE);
    header.Redraw();
    win::CRect area = rowsRect;
    const int margin = header.columns.empty() ? 0 : header.columns.front()->margin;
    // Takes the first column's margin off both sides, so those strips do not move with the text.
    area.DeflateRect(margin, 0);
    ScrollWindowEx(m_hWnd, -step, 0, &area, &area, nullptr, nullptr, win::SW_INVALIDATE);
    UpdateWindow();
}

// ---- Painting -----------------------------------------------------------------------------------

void CColumnListWnd::OnPaint()
{
    win::CPaintDC dc(this);
    win::HGDIOBJ old = win::SelectObject(dc, font);
    // Stops at the last item when the rows do not fill the view.
    const int end = std::min(vBar.pos + visibleRows, GetItemCount());
    for (int i = vBar.pos; i < end; ++i) {
        const win::CRect r = RowRect(i);
        win::RECT overlap;
        if (win::IntersectRect(&overlap, &r, &dc.m_ps.rcPaint))
            DrawRow(dc, r, *rows[size_t(i)]);
    }
    // Clears the strip left by the whole-row rounding in OnSize; it is always lower than one row,
    // so one row's height covers it.
    const win::RECT below{rowsRect.left, rowsRect.bottom, rowsRect.right, rowsRect.bottom + rowHeight};
    win::FillRect(dc, &below, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    win::SelectObject(dc, old);
}

void CColumnListWnd::DrawRow(win::HDC dc, const win::CRect& rect, CListRow& row)
{
    // Both branches set the colours because the same device context serves every row, and DrawCell
    // inherits them.
    if (row.selected) {
        win::FillRect(dc, &rect, win::GetSysColorBrush(win::COLOR_HIGHLIGHT));
        win::SetBkColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHT));
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHTTEXT));
    } else {
        win::FillRect(dc, &rect, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
        win::SetBkColor(dc, win::GetSysColor(win::COLOR_WINDOW));
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_WINDOWTEXT));
    }
    for (size_t i = 0; i < header.columns.size(); ++i) {
        const CListColumn& column = *header.columns[i];
        win::CRect cell = column.TextRect();
        cell.left -= hBar.pos;
        // The last column keeps its right edge: at position 40, text rectangles 0 to 100 and 100
        // to 300 become -40 to 60 and 60 to 300.
        if (i + 1 < header.columns.size())
            cell.right -= hBar.pos;
        cell.top = rect.top;
        cell.bottom = rect.bottom;
        DrawCell(dc, cell, column.id, &row);
    }
}

void CColumnListWnd::OnNcPaint()
{
    // Windows draws the frame and scroll bars first; the lines below then go over the frame, dark
    // at top and left, lighter at bottom and right.
    Default();
    win::CRect window;
    GetWindowRect(&window);
    const int W = window.Width(), H = window.Height();
    win::HDC dc = win::GetWindowDC(m_hWnd);
    StrokePolyline(dc, win::GetSysColor(win::COLOR_BTNSHADOW), {{0, H - 2}, {0, 0}, {W - 1, 0}});
    StrokePolyline(dc, win::RGB(0, 0, 0), {{1, H - 3}, {1, 1}, {W - 2, 1}});
    StrokePolyline(dc, win::GetSysColor(win::COLOR_BTNFACE), {{W - 2, 1}, {W - 2, H - 2}, {0, H - 2}});
    StrokePolyline(dc, win::RGB(255, 255, 255), {{W - 1, 0}, {W - 1, H - 1}, {-1, H - 1}});
    win::ReleaseDC(m_hWnd, dc);
}

// ---- Mouse ------------------------------------------------------------------------------------

int CColumnListWnd::RowAt(int y) const
{
    // A zero height, as before Create has measured the font, would divide by zero below.
    if (rowHeight == 0 || y < rowsRect.top)
        return -1;
    const int k = (y - rowsRect.top) / rowHeight;
    // With 11 visible rows, a point in the strip below them gives k = 11 and hits nothing.
    if (k >= visibleRows)
        return -1;
    const int index = k + vBar.pos;
    return index < GetItemCount() ? index : -1;
}

void CColumnListWnd::OnLButtonDown(win::UINT, win::CPoint point)
{
    const int row = RowAt(point.y);
    if (row < 0)
        return;
    selecting = 1;
    // Capture keeps move and button-up messages coming when the mouse leaves the window, so a drag
    // can end anywhere.
    SetCapture();
    pressedRow = row;
    SetSelection(row);
}

void CColumnListWnd::OnMouseMove(win::UINT, win::CPoint point)
{
    if (!selecting)
        return;
    const int row = RowAt(point.y);
    // Dragging selects each row it reaches; outside the rows the last selection stays.
    if (row >= 0)
        SetSelection(row);
}

void CColumnListWnd::OnLButtonUp(win::UINT, win::CPoint point)
{
    if (!selecting)
        return;
    selecting = 0;
    win::ReleaseCapture();
    const int row = RowAt(point.y);
    // A click needs press and release on the same index, so a drag to another row only selects.
    // CanSelect is not asked, so a row it refuses still reports clicks.
    if (row >= 0 && row == pressedRow && !(rows[size_t(row)]->flags & CListRow::kUnselectable)) {
        win::POINT screen = point;
        ClientToScreen(&screen);
        OnItemClick(rows[size_t(row)]->data, screen.x, screen.y);
    }
    pressedRow = -1;
}

// The call through the member pointer is virtual, so the owner's override runs although the
// callers name this class's methods. Nothing is selected here, not even on a right click.
void CColumnListWnd::ReportAt(win::CPoint point, void (CColumnListWnd::*report)(void*, int, int))
{
    const int row = RowAt(point.y);
    if (row < 0 || (rows[size_t(row)]->flags & CListRow::kUnselectable))
        return;
    win::POINT screen = point;
    ClientToScreen(&screen);
    (this->*report)(rows[size_t(row)]->data, screen.x, screen.y);
}

void CColumnListWnd::OnLButtonDblClk(win::UINT, win::CPoint point)
{
    // The first press and release have already reported OnItemClick; the release after this
    // message finds selecting at 0 and reports nothing.
    ReportAt(point, &CColumnListWnd::OnItemDoubleClick);
}

void CColumnListWnd::OnRButtonDown(win::UINT, win::CPoint point)
{
    ReportAt(point, &CColumnListWnd::OnItemRightClick);
}

void CColumnListWnd::OnRButtonDblClk(win::UINT, win::CPoint point)
{
    ReportAt(point, &CColumnListWnd::OnItemRightDoubleClick);
}
