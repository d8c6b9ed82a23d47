#pragma once
// The base of every page of the chat tab host: a dialog made from a template of the resource
// library, with a page type, a title, a tag (the id of the element the page talks to), an
// attention mark and a floating window of its own that it lives in while it is torn off.
//
// A page deletes itself when its window is destroyed.

#include "client/room/gestures/GesturePaletteTargets.h"
#include "client/room/tabs/CExplodedTabWnd.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CRect.h"

#include <cstdint>
#include <string>

class CChatTabHost;
class IRoomApp;

namespace win {
class CMenu;
}

class CChatTabPage : public win::CDialog, public IGestureInputPage
{
public:
    // Page types.
    static constexpr int kRoomPage = 0;
    static constexpr int kBroadcastPage = 2;
    static constexpr int kGroupPage = 3; // a tour, a row or a one-on-one
    static constexpr int kImPage = 4;
    static constexpr int kGamePage = 5;
    static constexpr int kStagePage = 6;

    // The tab's menu; the input page carries out the commands (kCmdTab...) the base leaves.
    static constexpr win::UINT kChatMenu = 256;

    // The application, whose window list the page joins while attached, outlives the page.
    CChatTabPage(int type, win::UINT templateId, const std::string& pageTitle, IRoomApp& app);
    // Deletes the floating window and the context menu, destroys the window, leaves the window list.
    ~CChatTabPage() override;

    // Creates the dialog window as a hidden child of parent at rect, the tab host owning the page.
    win::BOOL Attach(CChatTabHost* owner, win::CWnd* parent, uint32_t pageTag, const win::RECT& rect,
                     bool tornOff);
    void SetExploded(bool flag) { exploded = flag; }
    // Setting does nothing while the page is seen; a change redraws the host's tab row.
    void SetAttention(bool flag);
    // Docked and visible, or torn off with its floating window the active window.
    bool IsSeen() const;
    // The floating window to the top, neither moved nor sized.
    void BringToTop();
    const win::CRect& GetFloatingRect() const { return floatingRect; }
    void SetTitle(const std::string& text) { title = text; }
    // Menu 256 at the screen point, right-aligned to it, owned by the page.
    void ShowContextMenu(win::CPoint at);
    void UpdateContextMenu(win::CMenu* menu);
    // The Make Tab button: back into the tab host, unless a modal dialog or box is up.
    void OnMakeTab();

    // ---- Operations a page may replace, in slot order ----
    // Moves the page, no z-order change, no activation.
    virtual void MoveToRect(const win::RECT& rect);
    virtual void FocusInput() {}
    // Kept for the slot order; every page answers 0.
    virtual int ReservedSlot() { return 0; }
    void OnGestureChosen(int /*flag*/) override {}
    virtual void SaveTranscript() {}
    virtual win::BOOL HasTranscriptLines() { return FALSE; }
    using win::CDialog::OnActivate;
    virtual void OnActivate(int /*flag*/) {}

    int pageType;
    uint32_t tag = 0;
    bool exploded = false;
    bool attention = false;
    win::UINT dialogId;
    std::string title;
    win::CMenu* contextMenu = nullptr; // while the popup shows
    win::CRect floatingRect{0, 0, 335, 240};
    CExplodedTabWnd floatingWnd;
    CChatTabHost* host = nullptr; // not owned

    const win::MessageMap* GetMessageMap() const override;

protected:
    IRoomApp& app;

    void PostNcDestroy() override;
    win::BOOL OnEraseBkgnd(win::CDC* dc) override;

private:
    bool attached = false; // the window was made by Attach
    void OnExplode();
    void OnLeaveRoom();
};
