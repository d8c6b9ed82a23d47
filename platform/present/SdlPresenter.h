#pragma once
// The SDL2 presenter: each visible top-level window is a borderless native window kept at its
// screen position, size and z-order, showing the window's own pixels (captions, frames and menu
// bars are ours) with the part of the screen overlay that lies over it; nothing is drawn
// outside the windows. Mouse, keyboard, text, wheel and dropped files come back as input;
// cursors and the text clipboard go to the display. When the display's input focus leaves the
// program's native windows, the program is deactivated (WM_ACTIVATEAPP); when it comes to one of
// them while nothing of the program is active, that window is activated. Works under Xvfb.

#include "platform/user/wm/Presenter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;

namespace win::present {

class SdlPresenter : public wm::Presenter
{
public:
    SdlPresenter();
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Opens the display (SDL's video, e.g. the X server of $DISPLAY), makes the virtual screen
    // its size and becomes the presenter. The calling thread's message loop then keeps it going
    // (a thread timer). False, with the reason in error(), when no display can be opened.
    bool start();
    void stop();
    const std::string& error() const { return m_error; }

    // Takes the display's events as input and shows everything that changed, the screen
    // overlay included.
    void pump();
    // The native window shows (mapped) for a top-level window.
    bool isShown(HWND hwnd) const;

    void windowsChanged() override;
    void windowPainted(HWND hwnd) override;
    void cursorChanged(HCURSOR cursor) override;
    void activeChanged(HWND active) override;
    void clipboardChanged(const std::string& text) override;
    std::optional<std::string> clipboardText() override;

private:
    struct Native
    {
        SDL_Window* window = nullptr;
        RECT rect{};
        bool shown = false;
        bool dirty = true;
        std::string title;
    };

    void handleEvents();
    void followDisplayFocus();
    void syncWindows();
    void present(Native& n, const wm::TopLevelView& view, const gdi::Surface& overlay);
    HWND windowOfNative(unsigned int id) const;

    bool m_started = false;
    std::string m_error;
    std::map<HWND, Native> m_natives;
    std::vector<HWND> m_order; // bottom first, as last shown
    bool m_layoutDirty = true;
    std::vector<uint32_t> m_overlaySeen;
    std::map<HCURSOR, SDL_Cursor*> m_cursors;
    HCURSOR m_cursor = nullptr;
    bool m_cursorDirty = false;
    std::vector<std::string> m_drops;
    UINT_PTR m_timer = 0;
    std::string m_lastClipboard;
};

} // namespace win::present
