#pragma once
// The window of the icon list: a flat, scrolling list of the view's rows with a margin round
// them, an open/closed glyph column at the left, one selected row and a 3-D frame. It draws the
// glyph and the selection; the view's owner draws each row's icon and text (DrawRow). No keyboard.

#include "client/room/lists/CIconListItem.h"
#include "widgets/ListRows.h"
#include "widgets/ListScrollStep.h"
#include "platform/framework/CWnd.h"

#include <string>
#include <vector>

class CIconListView;

class CIconListWnd : public win::CWnd
{
public:
    static constexpr int kMinRowHeight = 18;

    CIconListWnd() = default;
    using win::CWnd::Create;
    ~CIconListWnd() override;

    // A visible child of the view's parent at (0, 0, 10, 10); cursorId 0 is the arrow.
    win::BOOL Create(CIconListView* owner, int cursorId);
    // Two pictures side by side: closed at the left, open at the right.
    void SetGlyphBitmap(int bitmapId);
    void SetContentWidth(int width);
    // Repaints the inside of the frame at once.
    void Refresh();
    int GetSelectedIndex() const { return selected; }
    CIconListItem* GetRowItem(int index) const;
    int FindRow(const CIconListItem* item) const;
    // The previous selected index; -1 without a window, outside the rows or for a greyed item.
    int Select(int index);
    // Draws one row; owners call it to redraw a single row.
    void DrawItem(win::HDC dc, const win::RECT& rowRect, CIconListItem* item, bool isSelected);
    // Width of the text and four blanks in the list font.
    int MeasureText(const std::string& text);
    void SetRows(IconListRows* newRows);
    // `added` rows were put in at `at` of the same rows: the selection moves with its row.
    void RowsInserted(int at, int added);

    int GetRowHeight() const { return rowHeight; }
    int GetMargin() const { return margin; }
    int GetTopRow() const { return topRow; }
    int GetVisibleRows() const { return visibleRows; }
    int GetGlyphRight() const { return glyphColumn.right; }
    const ListScrollBar& VerticalBar() const { return vBar; }

    int OnCreate(win::LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(win::UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnHScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd* pScrollBar) override;
    void OnVScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd* pScrollBar) override;
    win::BOOL OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message) override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonUp(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonDblClk(win::UINT nFlags, win::CPoint point) override;
    void OnRButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnRButtonDblClk(win::UINT nFlags, win::CPoint point) override;

    IconListRows* rows = nullptr;
    CIconListView* view = nullptr;
    int rowHeight = 0;
    int count = 0;
    int topRow = 0;
    int visibleRows = 0;
    int margin = 0;
    int selected = -1;
    int hPos = 0;
    ListGlyph glyph;
    win::CRect glyphColumn;
    int pressing = 0;
    int pressedRow = -1;
    win::HFONT font = nullptr;
    win::HCURSOR cursor = nullptr;
    bool ownCursor = false;
    ListScrollBar hBar, vBar;
    bool hShown = false, vShown = false;

private:
    void SetVerticalMax(int max);
    void SetTopRow(int row, int step);
    void SetHorizontalPos(int pos, int step);
    win::CRect InnerRect() const;
    win::CRect RefreshRect() const;
    win::CRect RowRect(int index) const;
    void RedrawRow(int index);
    int RowAt(int y) const;
    void ReportAt(win::CPoint point, int which);
};
