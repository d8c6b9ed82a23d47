#pragma once
// A static splitter: a grid of panes (at most 16 x 16), each a child window with the id
// IdFromRowCol(row, col), separated by bars that the user drags to share the space out. Every
// row and column has an ideal size and a minimum; the last row and column take what the others
// leave. Dragging a bar never makes either neighbour smaller than its minimum.
//
// Layout: the panes lie 2 pixels inside the splitter's client area and 7 pixels apart; around
// each pane the splitter draws a 2-pixel sunken border in those margins, so the visible bar
// between two panes is 3 pixels wide.

#include "platform/framework/CWnd.h"
#include "platform/framework/StandardIds.h"

#include <vector>

namespace win {

struct CCreateContext;

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    CSplitterWnd() = default;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // Makes pane (row, col) of a class made by name, with sizeInit as the ideal width of its
    // column and height of its row.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);
    // The same with a pane the caller made with what it needs (new; it deletes itself when it
    // fails or goes, as a pane made by name does).
    BOOL CreateView(int row, int col, CWnd* pane, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return int(m_rows.size()); }
    int GetColumnCount() const { return int(m_cols.size()); }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return int(AFX_IDW_PANE_FIRST) + row * 16 + col; }
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;
    // Lays the panes out for the current client size.
    virtual void RecalcLayout();

    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    int m_cxBorder = 2;
    int m_cyBorder = 2;
    int m_cxSplitterGap = 7;
    int m_cySplitterGap = 7;

protected:
    struct RowColInfo
    {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    // Which bar is under a point: (vertical bar after column index, or -1; horizontal bar
    // after row index, or -1).
    void HitTest(CPoint point, int& col, int& row) const;
    static void LayoutRowCol(std::vector<RowColInfo>& info, int size, int gap);
    // Moves the bar after index to pos (client coordinate of the bar's start), keeping the
    // minimums of both neighbours.
    static void MoveBar(std::vector<RowColInfo>& info, int index, int start, int pos);

    std::vector<RowColInfo> m_rows;
    std::vector<RowColInfo> m_cols;
    int m_trackCol = -1;
    int m_trackRow = -1;
    CPoint m_trackOffset;
};

} // namespace win
