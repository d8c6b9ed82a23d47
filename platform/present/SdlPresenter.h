#pragma once
// The SDL2 presenter: each visible top-level window is a borderless native window kept at its
// screen position, size and z-order, showing the window's own pixels (captions, frames and menu
// bars are ours) with the part of the screen overlay that lies over it; nothing is drawn
// outside the windows. Mouse, keyboard, text, wheel and dropped files come back as input;
// cursors and the text clipboard go to the display. When the display's input focus leaves the
// program's native windows, the program is deactivated (WM_ACTIVATEAPP); when it comes to one of
// them while nothing of the program is active, that window is activated. A native window moved or
// sized from outside (a window manager) moves or sizes its window to match; one destroyed from
// outside is made again, and the display's errors about it do not end the program. A button
// held since a press on one of its windows keeps bringing the pointer's moves and its release,
// beyond the window too. Works under Xvfb.
//
// It costs nothing while nothing happens: the message loop of the thread that started it sleeps
// on the display's connection beside its own wake-ups. Drawing asks for a present once the
// message that drew is handled; a change of the windows' layout, the cursor or the activation
// asks for one shortly after, once the paints it brings are done. A present copies only what
// changed: the union of the rectangles that drawing touched in a window's surface and in the
// overlay over it, composed straight into the native window's surface (through the display's
// shared memory, no OpenGL).

#include "platform/user/wm/Presenter.h"

#include <atomic>
#include <cstdint>
#include <functional>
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
    // its size and becomes the presenter. The calling thread's message loop then keeps it going.
    // False, with the reason in error(), when no display can be opened.
    bool start();
    void stop();
    const std::string& error() const { return m_error; }

    // Takes the display's events as input and shows everything that changed, the screen
    // overlay included.
    void pump();
    // The native window shows (mapped) for a top-level window.
    bool isShown(HWND hwnd) const;

    // For tests: told of each rectangle (window coordinates) copied to a window's display.
    using CopyHook = std::function<void(HWND hwnd, const RECT& area)>;
    void setCopyHook(CopyHook hook) { m_copyHook = std::move(hook); }

    void windowsChanged() override;
    void windowPainted(HWND hwnd) override;
    void cursorChanged(HCURSOR cursor) override;
    void activeChanged(HWND active) override;
    void foregroundRequested(HWND hwnd) override;
    void clipboardChanged(const std::string& text) override;
    std::optional<std::string> clipboardText() override;

private:
    struct Native
    {
        SDL_Window* window = nullptr;
        RECT rect{};
        bool shown = false;
        bool exposed = true; // the display lost what it showed: all of it goes again
        std::string title;
        std::shared_ptr<gdi::Surface> surface; // the window's surface last shown
        std::vector<uint32_t> pixels;          // composed here when the display's format differs
    };

    static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Any thread: one present once the current message is handled (drawn pixels show at once).
    void presentSoon();
    // One present shortly, after the paints that are due (a window appears painted).
    void presentAfterPaints();
    void armPresent();
    void watchDisplay(SDL_Window* window);
    void onDisplayReady();
    // True when there was an event.
    bool handleEvents();
    void followNativeRect(HWND hwnd, uint8_t event, int a, int b);
    void followPress();
    void followDisplayFocus();
    // The native window is lost (destroyed from outside): the next present makes it again.
    void dropNative(HWND hwnd);
    void syncWindows();
    void present(HWND hwnd, Native& n, const wm::TopLevelView& view, const gdi::Surface& overlay, RECT area);
    void updateCursor();
    HWND windowOfNative(unsigned int id) const;

    bool m_started = false;
    std::string m_error;
    DWORD m_thread = 0;
    HWND m_window = nullptr; // message-only: takes present requests and the present timer
    std::atomic<bool> m_presentPosted{false};
    std::atomic<bool> m_raiseAsked{false}; // the next present raises the windows and focuses the active one
    bool m_presentArmed = false; // the present timer runs
    int m_displayFd = -1;
    bool m_pollDisplay = false; // no connection to sleep on: the display is polled
    std::map<HWND, Native> m_natives;
    std::vector<HWND> m_order;               // bottom first, as last shown
    std::shared_ptr<gdi::Surface> m_overlay; // the screen overlay last shown
    std::map<HCURSOR, SDL_Cursor*> m_cursors;
    HCURSOR m_cursor = nullptr;
    bool m_cursorDirty = false;
    std::vector<std::string> m_drops;
    std::vector<std::string> m_droppedTexts;
    // The buttons pressed on a window of ours and not yet released (SDL_BUTTON masks), and where
    // the pointer's input last went: while a button is held, the pointer's moves and release
    // beyond the window are taken from the pointer's state (followPress).
    uint32_t m_pressedButtons = 0;
    HWND m_pressedOn = nullptr;
    POINT m_lastPointer{};
    std::string m_lastClipboard;
    CopyHook m_copyHook;
};

} // namespace win::present
