#pragma once
// The splash window: the edition's picture (bitmap 272) in a caption-less popup centred on the
// screen while the chat window is being built. There is at most one in the process; it closes
// itself after ten seconds, or when start-up ends and closes it, whichever comes first.

#include "platform/framework/CWnd.h"

#include <memory>

class CDib;
class IRoomApp;

class SplashWindow : public win::CWnd
{
public:
    static constexpr win::UINT kPicture = 272;
    static constexpr win::UINT_PTR kCloseTimer = 1;
    static constexpr win::UINT kCloseAfterMs = 10000;
    // Start-up's end closes it only once it has been up this long.
    static constexpr win::DWORD kShownAtLeastMs = 2000;

    // The process-wide switch: nothing shows until it is set.
    static void SetSplashEnabled(bool enabled);
    // When enabled and none is up, makes the window and paints it at once; nothing shows when the
    // picture cannot be loaded. parent may be null. The window joins the application's window list;
    // the application outlives it.
    static void ShowSplash(IRoomApp& app, win::HWND parent);
    // Closes the window when one is up; the main window, when there is one, is repainted at once
    // where the splash stood.
    static void CloseSplash();
    // The end of start-up: closes the window now when it has been up kShownAtLeastMs, else once
    // it has. Start-up does not wait for it: the program runs on meanwhile.
    static void CloseWhenShown();
    // The window while it is up.
    static SplashWindow* Current();

    ~SplashWindow() override;

protected:
    void OnPaint() override;
    void OnTimer(win::UINT_PTR id) override;
    void PostNcDestroy() override;

private:
    explicit SplashWindow(IRoomApp& app);
    bool MakePopup(win::HWND parent);

    IRoomApp& m_app;
    std::unique_ptr<CDib> m_picture;
    win::DWORD m_shownAt = 0;
};
