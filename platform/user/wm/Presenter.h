#pragma once
// The window manager's side of presentation: what a presenter is told, what it can read about
// the top-level windows, and how input reaches the windows. Input is queued as the hardware
// would deliver it and becomes window messages when a thread takes it from its queue: mouse
// messages go to the capture window or the window under the pointer (WM_NCHITTEST decides
// client or non-client, HTTRANSPARENT passes through), with WM_MOUSEACTIVATE and activation
// on a press, WM_SETCURSOR, and double clicks for CS_DBLCLKS classes; keys go to the focus
// window. The headless presenter is nothing but these calls; a real one feeds them from its
// display.

#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/user/wm/WinUserWm.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win::wm {

class Presenter
{
public:
    virtual ~Presenter() = default;
    // Top-level windows appeared, went, moved, changed order, visibility, title or region.
    virtual void windowsChanged() {}
    // Pixels of a top-level window changed (null: the screen overlay); which ones, its surface
    // says (gdi::Surface::takeChanges). Any thread, also while drawing.
    virtual void windowPainted(HWND) {}
    virtual void cursorChanged(HCURSOR) {}
    virtual void activeChanged(HWND) {}
    // The program asked for the window to come to the foreground (SetForegroundWindow): the
    // display shows the program's windows over the other programs', even when the window was the
    // program's active one already.
    virtual void foregroundRequested(HWND) {}
    // The clipboard's text changed inside the process; the display's clipboard may take it.
    virtual void clipboardChanged(const std::string&) {}
    // Text that another program put on the display's clipboard, if any.
    virtual std::optional<std::string> clipboardText() { return std::nullopt; }
};

// The presenter told of changes; null for none (headless).
void SetPresenter(Presenter* presenter);
Presenter* GetPresenter();

struct TopLevelView
{
    HWND hwnd = nullptr;
    RECT rect{};                        // screen coordinates
    std::shared_ptr<gdi::Surface> surface; // what the window shows, rect-sized
    std::optional<gdi::Region> region;  // window region, window coordinates
    DWORD exStyle = 0;
    bool active = false;
    std::string title;
};
// Visible, not minimised top-level windows, bottom of the z-order first.
std::vector<TopLevelView> VisibleTopLevels();

// A cursor's picture for a display: 0xAARRGGBB pixels (alpha 0 or 255), row by row.
struct CursorPicture
{
    int width = 0;
    int height = 0;
    POINT hotSpot{};
    std::vector<uint32_t> argb;
};
std::optional<CursorPicture> GetCursorPicture(HCURSOR cursor);

// The virtual screen (default 1024 x 768). Changing it makes a fresh, empty screen overlay.
void SetScreenSize(int width, int height);
SIZE GetScreenSize();
// What has been drawn on the screen context, kept as the change it makes to the pixels below
// it (exclusive-or): 0 leaves a pixel as the windows draw it. The screen context is made for
// exclusive-or outlines, which this keeps exact whatever the windows under them do. The overlay
// that SetScreenSize makes tracks what drawing changed on it, as window surfaces do.
std::shared_ptr<gdi::Surface> ScreenOverlay();

enum class MouseButton
{
    Left,
    Right,
    Middle,
};

void InjectMouseMove(POINT screen);
void InjectMouseButton(MouseButton button, bool down, POINT screen);
void InjectMouseWheel(int delta, POINT screen);
void InjectKey(int vk, bool down);
// Characters that no key of the layout types (UTF-8): WM_CHAR for each byte to the focus window.
void InjectText(const std::string& utf8);
// Files dropped at a screen point: WM_DROPFILES to the window there (or its nearest ancestor)
// that accepts files. False when no window takes them.
bool InjectDropFiles(POINT screen, const std::vector<std::string>& files);
// Text dropped at a screen point: WM_DROPTEXT to the window there (or its nearest ancestor) that
// accepts text. False when no window takes it.
bool InjectDropText(POINT screen, const std::string& text);
// The display gave the focus to another program: nothing of ours stays active.
void InjectDeactivation();
// Raw input waits in the queue.
bool InputPending();

} // namespace win::wm
