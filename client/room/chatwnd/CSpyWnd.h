#pragma once
// The place's browser frame in the chat window's upper left pane, until the browser views are
// built: a frame whose view is a plain window. The view is the place's view: the room's avatars
// stand on it and its balloons are anchored to it. The frame keeps the page address it was asked
// to show (the start place first), and a page "loads" at once: the level meter goes to 0 and the
// banner runs, then the meter shows 100 and the banner holds. It notes the palette messages the
// chat window passes on.
//
// Like every frame window it deletes itself when its window is destroyed.

#include "platform/framework/CFrameWnd.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CBannerWnd;
class CLevelMeter;

class CSpyWnd : public win::CFrameWnd
{
    DECLARE_DYNCREATE(CSpyWnd)

public:
    CSpyWnd() = default;

    // The chat window's meter and banner, which a page load drives; either may be null.
    void SetProgressWindows(CLevelMeter* meter, CBannerWnd* banner);

    // The place's view (null before the frame is created and after CloseView).
    win::CWnd* GetView() { return m_view.m_hWnd ? &m_view : nullptr; }
    // The view's size, and its origin in the page, in pixels.
    void GetViewSize(int& cx, int& cy) const;
    void GetViewOrigin(int& x, int& y) const;

    // Shows the address in the location bar (and keeps it as the page address).
    void SetLocation(const std::string& address, int flag);
    // Opens the address: it becomes the page address and the page loads.
    void OpenUrl(const std::string& address);
    const std::string& GetPageUrl() const { return m_pageUrl; }
    // At exit: the view goes.
    void CloseView();
    // Takes the window into the frame's top left corner, above the view, which moves down by the
    // window's height (the application's status picture stands there); null lets it go.
    void HoldCornerWindow(win::CWnd* window);
    // Called after the frame has laid its view out for a new size.
    void SetViewResized(std::function<void()> onResized) { m_viewResized = std::move(onResized); }

    // What the frame was asked to do.
    int paletteQueries = 0;
    int paletteChanges = 0;
    std::vector<int> meterValues;
    std::vector<bool> bannerHolds;

protected:
    win::BOOL OnCreateClient(win::LPCREATESTRUCT lpcs, win::CCreateContext* pContext) override;
    win::BOOL OnWndMsg(win::UINT message, win::WPARAM wParam, win::LPARAM lParam,
                       win::LRESULT* pResult) override;

private:
    void LoadPage();

    void PlaceCornerWindow();

    win::CWnd m_view;
    win::HWND m_corner = nullptr;
    std::string m_pageUrl;
    CLevelMeter* m_meter = nullptr;
    CBannerWnd* m_banner = nullptr;
    std::function<void()> m_viewResized;
};
