#pragma once
// The room view's multi-column list: a self-drawn window with a header of columns, two scroll
// bars and one selected row. Rows are kept sorted by the owner's Compare on the sort column; the
// owner derives from the list, measures and draws the cells and hears the clicks through the
// virtual operations. The list has no keyboard interface.
//
//     class CPlaceList : public CColumnListWnd
//     {
//         int Compare(int column, void* a, void* b) override { ... }
//         void DrawCell(win::HDC dc, const win::RECT& cell, int column, CListRow* row) override { ... }
//     };
//     list.Create(dialog, IDC_PLACEHOLDER);
//     list.AddColumn(1, "Name", TRUE);   // every column before the list gets its size
//     list.AddItem(place);

#include "client/room/lists/CListHeaderWnd.h"
#include "client/room/lists/CListRow.h"
#include "widgets/ListScrollStep.h"
#include "platform/framework/CWnd.h"

#include <memory>
#include <string>
#include <vector>

class CColumnListWnd : public win::CWnd
{
public:
    CColumnListWnd();
    // Frees the rows without handing their data to the owner (owners empty the list first).
    ~CColumnListWnd() override;

    // ---- The owner's operations ------------------------------------------------------------
    // Sets the row's width (and may mark it unselectable).
    virtual void OnItemAdded(CListRow* row);
    // Negative, 0 or positive as a sorts before, with or after b on the column.
    virtual int Compare(int column, void* a, void* b);
    virtual void DrawCell(win::HDC dc, const win::RECT& cell, int column, CListRow* row);
    // Frees the data.
    virtual void OnItemRemoved(void* data);
    // 0 forbids selecting the row.
    virtual int CanSelect(int index);
    // Mouse reports with the mouse position in screen coordinates.
    virtual void OnItemClick(void* data, int x, int y);
    virtual void OnItemDoubleClick(void* data, int x, int y);
    virtual void OnItemRightClick(void* data, int x, int y);
    virtual void OnItemRightDoubleClick(void* data, int x, int y);

    // ---- Use ---------------------------------------------------------------------------------
    using win::CWnd::Create;
    // A non-zero placeholderId takes that control's rectangle and destroys it. 0 when the header
    // cannot be made.
    win::BOOL Create(win::CWnd* parent, int placeholderId);
    void AddColumn(int id, const std::string& title, int makeSortColumn);
    // The index the row went in at.
    int AddItem(void* data);
    void RemoveItem(int index, win::BOOL redraw);
    void DeleteAllItems(win::BOOL redraw);
    // The row's data; none for an index outside the rows.
    void* GetItem(int index) const;
    int GetItemCount() const { return int(rows.size()); }
    int GetSelectedIndex() const;
    // The previously selected index; -1 without a window or for an index outside the rows.
    int SetSelection(int index);
    // Makes the row the top row as far as the range allows.
    void ScrollTo(int row);
    void Sort(win::BOOL redraw);
    void Redraw();
    // The column's unscrolled rectangle; all zero for an unknown id.
    win::CRect GetColumnRect(int id) const;
    // Width of the text and four blanks in the list font; 0 without a window.
    int MeasureText(const std::string& text);

    int GetRowHeight() const { return rowHeight; }
    int GetVisibleRows() const { return visibleRows; }
    const ListScrollBar& HorizontalBar() const { return hBar; }
    const ListScrollBar& VerticalBar() const { return vBar; }
    win::HFONT GetListFont() const { return font; }

    // ---- Messages ----------------------------------------------------------------------------
    int OnCreate(win::LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(win::UINT nType, int cx, int cy) override;
    void OnHScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd* pScrollBar) override;
    void OnVScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd* pScrollBar) override;
    void OnPaint() override;
    void OnNcPaint() override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonUp(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonDblClk(win::UINT nFlags, win::CPoint point) override;
    void OnRButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnRButtonDblClk(win::UINT nFlags, win::CPoint point) override;

    win::HFONT font = nullptr;
    ListScrollBar hBar, vBar;
    std::vector<std::unique_ptr<CListRow>> rows;
    int rowHeight = 0;
    int visibleRows = 0;
    int widest = 0;
    win::CRect rowsRect;
    int selecting = 0;
    int pressedRow = -1;
    CListHeaderWnd header;

private:
    void SetMax(int bar, ListScrollBar& state, int max);
    void UpdateRanges();
    int RowAt(int y) const;
    win::CRect RowRect(int index) const;
    bool IsRowVisible(int index) const;
    void RedrawRow(int index);
    void DrawRow(win::HDC dc, const win::CRect& rect, CListRow& row);
    void ReportAt(win::CPoint point, void (CColumnListWnd::*report)(void*, int, int));
    int ClientWidth() const;
};
