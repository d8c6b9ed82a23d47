#pragma once
// The header of the multi-column list: one raised title per column, laid out from the left with
// the last column reaching the right edge, scrolled with the list. A click on a column (pressed
// while the mouse is held over it) makes it the sort column; there is no reverse order.

#include "client/room/lists/CListColumn.h"
#include "platform/framework/CWnd.h"

#include <memory>
#include <vector>

class CColumnListWnd;

class CListHeaderWnd : public win::CWnd
{
public:
    using win::CWnd::Create;
    using win::CWnd::SetFont;
    // A visible child of the list with an empty rectangle and id 0.
    win::BOOL Create(CColumnListWnd* owner);
    // The list's font (borrowed); the height follows it.
    void SetFont(win::HFONT listFont);
    void AddColumn(int id, const std::string& title, int makeSortColumn);
    // Makes the column of that id the sort column and sorts the list, unless it is already.
    void SetSortColumn(int id);
    void Redraw();

    int GetSortColumn() const { return sortColumnId; }
    int GetHeight() const { return height; }
    const CListColumn* FindColumn(int id) const;
    // The column's rectangle as shown: moved by the list's horizontal position, except the last
    // column's right edge.
    win::CRect ShownRect(size_t index) const;

    void OnSize(win::UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonUp(win::UINT nFlags, win::CPoint point) override;

    std::vector<std::unique_ptr<CListColumn>> columns;
    int tracking = 0;
    int pressedColumn = -1;
    int sortColumnId = 0;
    win::HFONT font = nullptr;
    CColumnListWnd* list = nullptr;
    int height = 0;

private:
    void MeasureHeight();
    int ColumnAt(win::CPoint point) const;
    void SetColumnState(int index, int state);
    void DrawColumn(win::HDC dc, size_t index);
};
