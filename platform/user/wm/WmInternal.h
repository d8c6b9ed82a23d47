#pragma once
// Entry points that the window manager's files call in each other. Functions marked "locked"
// expect the caller to hold the state lock; the others take it themselves and send messages.

#include "platform/base/Kernel.h"
#include "platform/user/wm/WmState.h"

#include <string>

namespace win::wm {

// ---- Lifecycle (WindowLifecycle.cpp) --------------------------------------------------------
void InstallHooks();
LRESULT WmDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WmTranslateMessage(const MSG* msg);
bool WmMessageSource(HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out);

// ---- Z-order (ZOrder.cpp) -------------------------------------------------------------------
// Moves a window within its sibling list (locked); the list is z-order, top first.
void ZOrderInsert(WmWindow& w, HWND insertAfter);
// True when the window already stands where HWND_TOP or HWND_BOTTOM would put it (locked).
bool HoldsZOrderPlace(const WmWindow& w, HWND insertAfter);

// ---- Positions (WindowPos.cpp, ShowWindow.cpp) ----------------------------------------------
// Non-client layout: the client rectangle for a window rectangle (both in the same
// coordinates), by the window's styles, menu and scroll bars.
RECT DefaultClientRect(HWND hwnd, const RECT& windowRect);
// Sends WM_NCCALCSIZE and stores the answer (no lock held).
void RecalcClient(HWND hwnd);
void SendSizeAndMove(HWND hwnd);
MINMAXINFO GetMinMax(HWND hwnd);

// ---- Activation and focus (Activation.cpp) --------------------------------------------------
// Makes hwnd (a top-level window, or null) active; how is WA_ACTIVE or WA_CLICKACTIVE.
void Activate(HWND hwnd, WORD how);
// The window that takes over when hwnd is hidden, minimised or destroyed: its owner when it can
// be activated, else the top-most other visible, enabled top-level window of the process.
HWND NextActiveCandidate(HWND hwnd);
void LoseCapture(HWND hwnd); // releases the capture when hwnd or a descendant holds it

// ---- Coordinates (Coordinates.cpp) ----------------------------------------------------------
// The visible window under a screen point, skipping the listed windows (locked).
HWND WindowAtPoint(POINT point, const std::vector<HWND>* skip);

// ---- Painting (Painting.cpp, VisibleRegion.cpp) ---------------------------------------------
// rgn: client coordinates of w (null: the whole window). flags: RDW_ flags. (locked)
void InvalidateLocked(WmWindow& w, const gdi::Region* rgn, UINT flags);
// The flags that have a whole window, frame and children, erased and painted again.
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
// Invalidates, in the parent's client coordinates, an area that a child left (locked).
void InvalidateParentArea(WmWindow& parent, const RECT& area);
// What of w the screen shows, in the coordinates of its top-level window (locked). The window
// keeps it: the reference holds until the window's regions are next asked for or forgotten.
const gdi::Region& VisibleRegion(WmWindow& w, bool clientOnly, bool clipChildren, bool clipSiblings);
// The same computed afresh from the window tree, nothing kept (locked).
gdi::Region FreshVisibleRegion(WmWindow& w, bool clientOnly, bool clipChildren, bool clipSiblings);
// Forgets the kept visible regions that a change of w's rectangles, window region, visibility,
// clipping style, z-order or parent can alter (locked). A change that moves w or takes it out
// of its sibling list calls it before and after, so both places are seen.
void ForgetVisibleRegions(WmWindow& w);
// Gives w new window and client rectangles, forgetting what they shaped (locked).
void PlaceWindow(WmWindow& w, const RECT& rect, const RECT& client);
// Heard from the message core after every style change: keeps the window's copy of its style,
// and forgets the visible regions that visibility and sibling clipping shape.
void StyleChanged(HWND hwnd);
bool IsPaintHeld(const WmWindow& w); // LockWindowUpdate holds its painting (locked)
// The next window of the thread that owes WM_PAINT (filter: that window only) (locked).
HWND FindWindowToPaint(DWORD thread, HWND filter);
void PaintNow(HWND hwnd, bool children); // UpdateWindow for a tree

// ---- Region handles (WindowRegion.cpp) ------------------------------------------------------
std::optional<gdi::Region> RegionOf(HRGN rgn);
bool StoreRegion(HRGN rgn, const gdi::Region& region);
HRGN MakeRegionHandle(const gdi::Region& region);

// ---- Non-client area (NonClient.cpp, NonClientPaint.cpp) -------------------------------------
struct NonClientLayout
{
    RECT window{};        // window coordinates: 0, 0, width, height
    int border = 0;       // total frame width on each side
    bool caption = false;
    RECT captionRect{};   // window coordinates
    bool small = false;   // tool-window caption
    RECT sysIcon{};
    RECT closeBox{}, maxBox{}, minBox{};
    bool hasMax = false, hasMin = false, hasClose = false, hasIcon = false;
    RECT menuRect{};      // menu bar, window coordinates (empty when none)
    RECT clientEdge{};    // rectangle inside the frame, caption and menu (edge included)
    RECT client{};        // client rectangle, window coordinates
    RECT vscroll{}, hscroll{}, sizeBox{};
};
NonClientLayout ComputeLayout(HWND hwnd); // takes the lock itself
LRESULT DefaultHitTest(HWND hwnd, POINT screen);
void PaintNonClient(HWND hwnd);
void PaintCaptionButton(HWND hwnd, LRESULT hit, bool pushed);
int MenuBarHeight(HWND hwnd, HMENU menu, int width); // lays the bar out for that width

// ---- Glyphs (FrameControls.cpp) -------------------------------------------------------------
enum class Glyph { Close, Minimize, Maximize, Restore, ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Check, Bullet,
                   SubMenu };
SIZE GlyphSize(Glyph glyph);
void DrawGlyph(HDC hdc, int x, int y, Glyph glyph, COLORREF color);
// The glyph centred in a rectangle, embossed (white below right, then shadow) when disabled.
void DrawGlyphIn(HDC hdc, const RECT& rect, Glyph glyph, COLORREF color, bool disabled);

// ---- Input (InputQueue.cpp) -----------------------------------------------------------------
POINT CursorPosition();
BYTE SyncKeyState(int vk);  // as of the last input message taken
BYTE AsyncKeyState(int vk); // now
void CopySyncKeyState(BYTE* out);
bool InputMessageFor(DWORD thread, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out);
DWORD LastMessagePos();
LONG LastMessageTime();
void ForgetWindowInput(HWND hwnd); // a window goes: no double click or leave tracking on it

// ---- Cursors (Cursors.cpp) ------------------------------------------------------------------
HCURSOR CurrentCursor();
bool DrawIconImage(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT flags);

// ---- Menus (Menu*.cpp) ----------------------------------------------------------------------
void DestroyWindowMenus(HWND hwnd, HMENU bar, HMENU sysMenu);
// Runs the menu loop for the menu bar of hwnd (or its system menu): key 0 selects the first
// bar item, a character opens the item with that mnemonic, ' ' the system menu; fromMouse
// starts at the bar item under the screen point.
void TrackMenuBar(HWND hwnd, bool fromMouse, POINT screen, UINT key, bool systemMenu);
void DrawMenuBarInto(HWND hwnd, HDC windowDC, const RECT& barRect);
HMENU DefaultSystemMenu(HWND hwnd);
bool IsMenuLoopActive();
void CancelMenuLoop();

// ---- Scroll bars (ScrollBars.cpp) -----------------------------------------------------------
void DrawWindowScrollBars(HWND hwnd, HDC windowDC, const NonClientLayout& layout);
void TrackWindowScrollBar(HWND hwnd, int bar, POINT screen);

// ---- Moving and sizing (MoveSize.cpp) -------------------------------------------------------
void MoveSizeLoop(HWND hwnd, WPARAM command, POINT screen);
void TrackCaptionButton(HWND hwnd, LRESULT hit);

// ---- Caret (Caret.cpp) ----------------------------------------------------------------------
void CaretHideForPaint(HWND hwnd);
void CaretRestoreAfterPaint(HWND hwnd);
void CaretWindowGone(HWND hwnd);

// ---- Presenter (Presenter.cpp) --------------------------------------------------------------
void NotifyWindowsChanged();
void NotifyPainted(HWND hwnd); // any window; the presenter hears of its top-level window
// Drawing changed the surface of a top-level window (null: the screen overlay). Called while
// drawing, so it takes no lock of the window manager.
void NotifySurfaceChanged(HWND top);
void NotifyCursorChanged(HCURSOR cursor);
void NotifyActiveChanged(HWND active);
void NotifyForegroundRequested(HWND hwnd);
void NotifyClipboardChanged(const std::string& text);
bool PresenterClipboardText(std::string& text);

// ---- Clipboard, drops, palettes (their files) -----------------------------------------------
void ClipboardWindowGone(HWND hwnd);
HDROP MakeDrop(const std::vector<std::string>& files, POINT clientPoint, bool inClient);
void WatchSystemColors(); // broadcasts WM_SYSCOLORCHANGE when the scheme changed
void InstallPaletteBroadcast();

// Sends to every top-level window of the process (no lock held).
void SendToTopLevels(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win::wm
