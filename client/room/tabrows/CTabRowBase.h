#pragma once
// The base of the room view's one-line rows (the text tab row, the toolbar row): a self-drawn
// child window holding rectangular items left to right. It finds the item under the pointer and
// hands mouse input to its subclass per item, shows a tooltip in the chat window's name bubble
// and a prompt in the frame's status bar, brings its items' states up to date from the frame's
// command handlers at idle time, shows or hides itself at idle time on request, and takes part
// in the frame's layout (WM_SIZEPARENT) and in a row bar's (WM_ROWLAYOUT).
//
// Wherever an operation takes (mode, key), mode kByCommand means the key is a command id and any
// other mode means it is an index.

#include "client/room/tabrows/CTabItem.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSize.h"

#include <memory>
#include <string>
#include <vector>

class CDib;
class IRoomApp;

class CTabRowBase : public win::CWnd
{
public:
    static constexpr int kByIndex = 0;
    static constexpr int kByCommand = 2;

    // rowStyle bits.
    static constexpr int kSizeToFrame = 1;    // sized by the frame's layout
    static constexpr int kUpdateCommands = 2; // item states from the command handlers at idle time
    static constexpr int kShowTips = 4;       // tooltips in the name bubble
    static constexpr int kShowPrompts = 8;    // prompts in the frame's status bar
    static constexpr int kNeverSizeToFrame = 16;

    // pendingShow bits.
    static constexpr int kHideRequested = 1;
    static constexpr int kShowRequested = 2;

    // The application, whose window list the row joins, outlives it.
    explicit CTabRowBase(IRoomApp& app) : app(app) {}
    // Deletes the items and leaves the application's window list.
    ~CTabRowBase() override;

    using win::CWnd::Create;
    // A visible child of the parent (with the extra styles) of the rows' window class; joins the
    // application's window list and sets rowStyle to 15.
    win::BOOL Create(win::CWnd* parent, win::DWORD extraStyle);
    void SetFont(win::CFont* rowFont);
    void AddTabItem(std::unique_ptr<CTabItem> item);
    // Deletes the item (the active item becomes none when it was that one).
    void RemoveTabAt(int tabIndex);
    // Every item from first on moves by amount x sign and takes the index (its position + sign):
    // for the items after one that is inserted (sign 1) or removed (sign -1).
    void ShiftTabs(int first, int amount, int sign);
    // The item's rectangle; rect is left alone when there is no such item.
    void GetTabRect(win::RECT& out, int mode, int key) const;

    // The colour of the upper of the two bottom lines and of the row bar's separators: the
    // system's menu colour, medium grey when that is pure white (it would not show).
    static win::COLORREF MenuLineColor();
    // The rows' window class: double clicks, redrawn on resize, the arrow, light grey.
    static win::LPCSTR RowWindowClass();

    // ---- Operations a row may replace, in the order rows have always listed them -------------
    virtual void GetClientSize(win::CSize& size) const;
    // The dialog frame's width and height with WS_DLGFRAME, else 0 and 0.
    virtual void GetFrameSize(win::CSize& size) const;
    virtual int GetRowHeight() const;
    virtual int GetRowWidth() const;
    // Asks for the row to be shown (non-zero) or hidden at the next idle update. A later call
    // replaces a pending request, and a request for the visibility the row has clears it, so
    // hiding and showing again before the idle update leaves the row as it is.
    virtual void ShowRow(int show);
    // Hiding a visible row first takes its tooltip, prompt and capture away.
    virtual win::BOOL ShowWindow(int command);
    // The owner (else the parent) when it is a frame, else the frame that holds the row.
    virtual win::CFrameWnd* GetOwnerFrame() const;
    // The window's outermost ancestor (the window itself when it has none).
    virtual win::CWnd* GetTopLevel(win::CWnd* wnd) const;
    virtual win::BOOL IsTabRow() const;
    // Clips the context to the ring between the two rectangles (their exclusive-or).
    virtual void SetClipToRing(win::CDC* dc, const win::RECT& outer, const win::RECT& inner);
    virtual void OnTabLButtonDown(CTabItem* item);
    virtual void OnTabLButtonUp(CTabItem* item);
    virtual void OnTabDoubleClick(CTabItem* item);
    virtual void OnTabRButtonDown(CTabItem* item);
    virtual void OnTabHover(CTabItem* item);
    virtual void DrawBackground(win::CDC* dc, const win::RECT& rect);
    virtual void OnRowSize(int width, int height);
    virtual void UpdateItemStates(win::CFrameWnd* target, win::BOOL disableIfNoHandler);
    virtual int GetTabCount() const;
    virtual win::LONG GetTabData(int mode, int key) const;
    virtual void SetTabData(int mode, int key, win::LONG value);
    virtual CTabItem* GetTab(int tabIndex) const;
    virtual int FindTab(win::UINT commandId) const;
    // The item under a client point, or none when the window under it is not the row itself (so
    // a row holding the capture sees none once the pointer has left it).
    virtual CTabItem* HitTest(int x, int y) const;
    virtual CTabItem* GetActiveTab() const;
    virtual void SetActiveTab(CTabItem* item);
    virtual win::BOOL IsActiveTab(const CTabItem* item) const;
    // Draws the items the paint reaches, then the two bottom lines.
    virtual void DrawTabs(win::CDC* dc);
    virtual void CancelTracking();

    win::CFont* font = nullptr; // not owned; none: the context's default font
    std::vector<std::unique_ptr<CTabItem>> tabs;
    CTabItem* activeTab = nullptr; // not owned
    win::BOOL tracking = FALSE;
    int pendingShow = kShowRequested;
    int rowStyle = 0;

    const win::MessageMap* GetMessageMap() const override;

protected:
    IRoomApp& app;

    // The item of a (mode, key) pair, or null.
    CTabItem* FindItem(int mode, int key) const;
    // Moves every item from first on by dx, keeping their indexes (an item changed its width).
    void OffsetTabsFrom(int first, int dx);
    // The tooltip and status prompt of an item, or none to take them away.
    void ShowTipFor(CTabItem* item);
    // Releases the mouse capture when the row holds it.
    void ReleaseRowCapture();
    // The update loop of the items: each command is offered to the row's own update handlers,
    // then to the target; then the row's child controls are brought up to date.
    void UpdateItemsWith(win::CCmdUI& state, win::CFrameWnd* target, win::BOOL disableIfNoHandler);
    // The text after the first line feed of the string with the command's number; tip is left
    // alone without such a string or line feed.
    static void LoadTipText(win::UINT commandId, std::string& tip);
    // A picture of the application's resource module, or null when it does not load.
    static std::unique_ptr<CDib> LoadRowPicture(win::UINT pictureId);

    void OnPaint() override;
    win::BOOL OnEraseBkgnd(win::CDC* dc) override;
    void OnSize(win::UINT type, int cx, int cy) override;
    void OnCancelMode() override;
    void OnMouseMove(win::UINT flags, win::CPoint point) override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnLButtonUp(win::UINT flags, win::CPoint point) override;
    void OnLButtonDblClk(win::UINT flags, win::CPoint point) override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;
    win::LRESULT OnIdleUpdate(win::WPARAM wParam, win::LPARAM lParam);
    win::LRESULT OnInitialUpdate(win::WPARAM wParam, win::LPARAM lParam);
    win::LRESULT OnSizeParent(win::WPARAM wParam, win::LPARAM lParam);
    win::LRESULT OnRowLayout(win::WPARAM wParam, win::LPARAM lParam);

private:
    void IdleUpdate(win::BOOL disableIfNoHandler);
};
