#pragma once
// The chat window until the room view builds it: a plain top-level frame of class "ZXFrame"
// that shows its title and the status text, holds the place's view (a plain child window over
// its client area above the status line) and the balloon manager whose timer it runs, takes the
// client core's private messages, hands a second start's command line (WM_COPYDATA 0x14E1) to
// the application, and is published so that a second start of the program finds it. Closing it
// quits the program as the chat window's exit does: the window stays until shutdown has saved
// the settings and destroys it.

#include "client/app/IProgramChatWindow.h"
#include "client/app/PlaceViewWindow.h"
#include "platform/framework/CWnd.h"

#include <memory>
#include <string>

class IChatWordFilter;

class ChatFrameStandIn : public win::CWnd, public IProgramChatWindow
{
public:
    static constexpr const char* kClassName = "ZXFrame";
    // The hand-over code of a second start's command line.
    static constexpr win::ULONG_PTR kCommandLineCode = 0x14E1;
    // The status line below the place's view.
    static constexpr int kStatusHeight = 20;

    ChatFrameStandIn();
    ~ChatFrameStandIn() override;

    // Makes the window (hidden, at the default place) with its view and balloon manager, and
    // publishes it; false when any of it fails.
    bool Make(const std::string& title);
    // The same without publishing: a window no other program is to find.
    bool MakeWindow(const std::string& title);
    void SetTitle(const std::string& title);
    void SetStatusText(const std::string& text);
    const std::string& GetStatusText() const { return m_statusText; }
    // The filter the balloons' texts go through; it outlives the window's balloon manager.
    void SetWordFilter(const IChatWordFilter* filter);
    PlaceViewWindow& View() { return m_view; }

    // ---- IProgramChatWindow: null while the window does not exist ----
    win::CWnd* ChatWindow() override;
    win::CWnd* PlaceView() override;
    CBalloonManager* Balloons() override { return m_balloons.get(); }

protected:
    win::BOOL OnWndMsg(win::UINT message, win::WPARAM wParam, win::LPARAM lParam,
                       win::LRESULT* pResult) override;
    void OnPaint() override;
    void OnSize(win::UINT type, int cx, int cy) override;
    void OnTimer(win::UINT_PTR id) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    // The client area above the status line.
    win::RECT ViewRect() const;

    std::string m_statusText;
    PlaceViewWindow m_view;
    std::unique_ptr<CBalloonManager> m_balloons;
    const IChatWordFilter* m_wordFilter = nullptr;
};
