#pragma once
// A bar along an edge of its frame (status bar, tool bars): in the frame's layout negotiation
// (WM_SIZEPARENT) it takes its height (or width) from the side it is docked to and moves itself
// there; at idle time (WM_IDLEUPDATECMDUI) it asks its frame for the state of its commands.

#include "platform/framework/CWnd.h"

namespace win {

class CFrameWnd;

// Bar styles, kept apart from the window style (the platform's values).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_ALL = 0x0040FFFF;

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)

public:
    CControlBar() = default;

    // The bar's size: bHorz for a bar along the top or bottom; bStretch gives it the whole
    // length of its side.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Brings the bar's command states up to date from pTarget (its frame).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    BOOL IsVisible() const;
    // The frame the bar belongs to.
    CFrameWnd* GetDockingFrame() const;

    int m_cxLeftBorder = 0;
    int m_cxRightBorder = 0;
    int m_cyTopBorder = 0;
    int m_cyBottomBorder = 0;
    int m_cxDefaultGap = 2;

    const MessageMap* GetMessageMap() const override;

protected:
    // Creates the bar's window: the CBRS_ bits of dwStyle become the bar style.
    BOOL CreateBar(LPCSTR lpszClassName, DWORD dwStyle, CWnd* pParentWnd, UINT nID);
    // The client area without the bar's borders.
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // Draws the borders that the bar style names, and fills the face.
    void DrawBorders(CDC* pDC, CRect& rect);

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC) override;

    DWORD m_dwStyle = 0;
};

} // namespace win
