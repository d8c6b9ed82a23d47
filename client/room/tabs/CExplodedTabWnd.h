#pragma once
// The floating window of a torn-off chat tab page: an overlapped top-level window owned by the
// chat window, holding the page in its whole client area. Closing it closes an instant-message
// page and docks any other page; gaining the focus clears the page's attention.

#include "platform/framework/CWnd.h"

class CChatTabPage;

class CExplodedTabWnd : public win::CWnd
{
public:
    // The page's Make Tab buttons: input pages and the broadcast page.
    static constexpr int kMakeTabButton = 1113;
    static constexpr int kBroadcastMakeTabButton = 1122;

    explicit CExplodedTabWnd(CChatTabPage& owner) : page(owner) {}

    using win::CWnd::Create;
    // Hidden, at rect (screen), captioned with the page's title.
    win::BOOL Create(const win::RECT& rect, win::CWnd* chatWindow);
    // The class: redrawn on resize, no cursor, white background; registered once per process.
    static win::LPCSTR WindowClass();

    CChatTabPage& page;
    bool firstPlacement = true;

protected:
    void OnClose() override;
    // Destroyed by others (its owner going): the page leaves first, for it owns this window.
    void OnDestroy() override;
    void OnSetFocus(win::CWnd* oldWnd) override;
    void OnSize(win::UINT type, int cx, int cy) override;
};
