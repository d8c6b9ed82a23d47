#pragma once
// The row of labelled tabs over or under the pages of the chat window's tab host and of the
// people manager. One tab is active and drawn in front of the others. A click on another tab
// does not switch pages: it posts the tab's command to the owner frame (unless OnTabClicked
// takes it), whose handler switches the page and calls SelectTab. Tabs can be disabled, greyed
// (not selectable), or in attention mode, where their picture shows only while the owner says
// there is something new. While the pointer is over an enabled tab the row holds the capture,
// so it hears when the pointer leaves.

#include "client/room/tabrows/CTabRowBase.h"

#include <string>

class CTextTab;

class CZxTabRow : public CTabRowBase
{
public:
    // The application outlives the row.
    explicit CZxTabRow(IRoomApp& app);
    ~CZxTabRow() override;

    using win::CWnd::Create;
    // Orientation 0: tabs stand on the page line below them; 1: they hang from the line above.
    // backgroundBitmapId 0 draws a plain 3-D face behind the tabs. The row shows tooltips and
    // prompts but is not sized by the frame and takes no command states.
    win::BOOL Create(win::CWnd* parent, int rowOrientation, win::UINT backgroundBitmap);
    // Takes the font and measures the row's height from it.
    void OnSetFont(win::CFont* rowFont);
    void SetColors(win::COLORREF normal, win::COLORREF activeFill, win::COLORREF strip);
    // A tab labelled with a string of the string table.
    void AddTab(win::UINT commandId, win::UINT labelStringId, win::UINT pictureId);
    // A tab at the right end; the first tab added becomes active. pictureId 0: no picture.
    void AddTabText(win::UINT commandId, const std::string& label, win::UINT pictureId);
    // The tabs to the right move left by the removed tab's width; when it was the active tab the
    // row has none until the owner selects one.
    void RemoveTab(win::UINT commandId);
    // Nothing for the active tab or a greyed one.
    void SelectTab(win::UINT commandId);
    // Measures the tab again and moves the tabs to its right by the change of width.
    void SetTabLabel(win::UINT commandId, const std::string& label, win::BOOL repaint);
    void SetTabTip(int mode, int key, const std::string& text);
    // These leave the active tab as it is; a tab that changes is drawn again at once.
    void SetTabEnabled(int mode, int key, win::BOOL value);
    void SetTabGreyed(int mode, int key, win::BOOL value);
    void SetTabAttention(int mode, int key, win::BOOL value);
    // The tab's rectangle in screen coordinates; out is left alone without such tab.
    void GetTabScreenRect(win::RECT& out, int tabIndex) const;
    // Invalidates the whole row and repaints it at once.
    void Redraw();
    // Draws the tab at once, then the active tab again so that it stays in front.
    void RedrawTab(CTextTab* tab);
    // Drops the tracking: tooltip, prompt, capture and the tab under the pointer.
    void KillFocus();

    int GetRowHeight() const override;
    void OnTabLButtonDown(CTabItem* item) override;
    void OnTabHover(CTabItem* item) override;
    void DrawBackground(win::CDC* dc, const win::RECT& rect) override;
    void UpdateItemStates(win::CFrameWnd* target, win::BOOL disableIfNoHandler) override;
    void DrawTabs(win::CDC* dc) override;
    void CancelTracking() override;
    // A subclass may take a click on a tab itself by answering non-zero; then nothing is posted.
    virtual int OnTabClicked(win::UINT commandId);

    int orientation = 0;
    win::UINT backgroundBitmapId = 0;
    int rowHeight = 0;
    CTextTab* hoverTab = nullptr; // the tab under the pointer; not owned
    win::BOOL newTabsAttention = FALSE;
    win::COLORREF activeColor;
    win::COLORREF normalColor;
    win::COLORREF stripColor;

private:
    CTextTab* FindTextTab(int mode, int key) const;
    // Sets one of the tab's flags unless it is the active tab; a tab that changes is drawn again.
    void ChangeTabFlag(int mode, int key, win::BOOL CTextTab::*flag, win::BOOL value);
    int MeasureLabel(const std::string& label) const;
    void MeasureRowHeight();
    // The tab's width for a label: its text and a margin, and the picture's box.
    int TabWidth(const std::string& label, bool withPicture) const;
};
