#pragma once
// The status bar of a frame, drawn by the framework: a row of panes, each with an id, a style,
// a width and a text. Pane 0 is the message pane: the frame shows its command prompts and the
// idle prompt there by WM_SETTEXT to the bar, and WM_GETTEXT reads it back. Panes with an id
// take their texts at idle time from the frame's command-update handlers for that id (a pane
// whose handler disables it shows no text; one without a handler is left as it is).
//
// Layout: the bar has a one-pixel light line along its top (CBRS_BORDER_TOP), then 2 pixels,
// then the panes, then 1 pixel; panes are 2 pixels apart and start 2 pixels from either end;
// each pane is its text's height plus 4 pixels high and its text's width plus 6 pixels wide
// (a one-pixel sunken edge and 2 pixels of margin each side). A stretching pane takes what the
// others leave.

#include "platform/framework/CControlBar.h"
#include "platform/framework/StandardIds.h"

#include <string>
#include <vector>

namespace win {

// Pane styles (the platform's values).
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)

public:
    CStatusBar() = default;

    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; a pane with an id shows the string of that id (FALSE when a string is
    // missing); a first pane of ID_SEPARATOR is the borderless, stretching message pane.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const; // -1 when no pane has the id
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    // cxWidth is the width of the pane's text area (the pane is 6 pixels wider).
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    std::string GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    int GetCount() const { return int(m_panes.size()); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;

    const MessageMap* GetMessageMap() const override;

protected:
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);

    HFONT Font() const;
    int PaneHeight() const;
    int TextWidth(const std::string& text) const;
    std::vector<CRect> PaneRects() const;

    struct Pane
    {
        UINT nID = 0;
        UINT nStyle = 0;
        int cxText = 0;
        std::string text;
    };
    std::vector<Pane> m_panes;
    HFONT m_hFont = nullptr; // null: the default GUI font
};

} // namespace win
