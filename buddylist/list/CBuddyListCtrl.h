#pragma once
// The inner window of the buddy list: paints the visible rows of its view's model and turns the
// mouse into the model's presses, drags and drops. Rows are at least 15 pixels high.

#include "platform/framework/CWnd.h"
#include "widgets/ListRows.h"
#include "widgets/ListScrollStep.h"

class CBuddyListView;

class CBuddyListCtrl : public win::CWnd
{
public:
    static constexpr int kMinRowHeight = 15;
    // A row without the icon starts its text this much further right.
    static constexpr int kTextIndent = 10;

    CBuddyListCtrl() = default;
    ~CBuddyListCtrl() override;
    using win::CWnd::Create;

    // A visible child of the view; cursorId 0 is the arrow, otherwise the drag cursor.
    bool Create(CBuddyListView* view, int cursorId);
    void LoadBitmaps(int bitmapId);
    // The view's rows changed: the scroll range follows, and everything is painted again.
    void RowsChanged();
    void RedrawRow(int index);

    int GetRowHeight() const { return m_rowHeight; }
    int GetMargin() const { return m_margin; }
    // The right edge of the expand icon's cell.
    int GetIconRight() const { return m_margin + m_glyph.CellWidth(m_rowHeight); }
    win::CRect RowRect(int index) const;

    void OnSize(win::UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnVScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd* pScrollBar) override;
    win::BOOL OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message) override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonUp(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonDblClk(win::UINT nFlags, win::CPoint point) override;
    void OnRButtonDown(win::UINT nFlags, win::CPoint point) override;

private:
    int RowAt(win::CPoint point) const;
    bool Inside(win::CPoint point) const;
    void ShowCursor();

    CBuddyListView* m_view = nullptr;
    win::HFONT m_font = nullptr;
    win::HCURSOR m_dragCursor = nullptr;
    ListGlyph m_glyph;
    ListScrollBar m_vBar;
    int m_rowHeight = 0;
    int m_margin = 0;
    int m_shownRange = 0;
};
