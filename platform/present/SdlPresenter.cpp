#include "platform/present/SdlPresenter.h"

#include "platform/base/Kernel.h"
#include "platform/present/Compositor.h"
#include "platform/present/DisplayConnection.h"
#include "platform/present/DisplayErrors.h"
#include "platform/present/DisplayPointer.h"
#include "platform/user/wm/QuitRequest.h"

#include <SDL2/SDL.h>

#include <poll.h>

#include <algorithm>

namespace win::present {

namespace {

SdlPresenter* g_running = nullptr;

constexpr char kWindowClass[] = "ZxSdlPresenter";
// Posted when pixels changed: the present comes once the message that drew them is done.
constexpr UINT kPresentNow = WM_USER;
constexpr UINT_PTR kPresentTimer = 1;
// A change of the windows' layout is shown this long after, when the paints it brings are done
// (timers come after paints), so a window never shows before its first paint.
constexpr UINT kPresentDelayMs = USER_TIMER_MINIMUM;
// Where the display's connection is unknown, its events are looked for this often instead.
constexpr UINT kDisplayPollMs = 10;

RECT Intersection(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

RECT Union(const RECT& a, const RECT& b)
{
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

int VkOf(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z)
        return 'A' + int(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9)
        return '0' + int(k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return VK_F1 + int(k - SDLK_F1);
    switch (k) {
    case SDLK_RETURN:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_MINUS:
        return VK_OEM_MINUS;
    case SDLK_EQUALS:
        return VK_OEM_PLUS;
    case SDLK_LEFTBRACKET:
        return VK_OEM_4;
    case SDLK_RIGHTBRACKET:
        return VK_OEM_6;
    case SDLK_BACKSLASH:
        return VK_OEM_5;
    case SDLK_SEMICOLON:
        return VK_OEM_1;
    case SDLK_QUOTE:
        return VK_OEM_7;
    case SDLK_BACKQUOTE:
        return VK_OEM_3;
    case SDLK_COMMA:
        return VK_OEM_COMMA;
    case SDLK_PERIOD:
        return VK_OEM_PERIOD;
    case SDLK_SLASH:
        return VK_OEM_2;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    default:
        return 0;
    }
}

wm::MouseButton ButtonOf(Uint8 b)
{
    return b == SDL_BUTTON_RIGHT    ? wm::MouseButton::Right
           : b == SDL_BUTTON_MIDDLE ? wm::MouseButton::Middle
                                    : wm::MouseButton::Left;
}

} // namespace

SdlPresenter::SdlPresenter() = default;

SdlPresenter::~SdlPresenter()
{
    stop();
}

LRESULT SdlPresenter::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    SdlPresenter* p = g_running;
    if (p && hwnd == p->m_window) {
        if (message == kPresentNow) {
            p->m_presentPosted = false;
            p->pump();
            return 0;
        }
        if (message == WM_TIMER && wParam == kPresentTimer) {
            p->pump();
            return 0;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool SdlPresenter::start()
{
    if (m_started)
        return true;
    // The screen saver is none of our business, and asking for it costs a session-bus link.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Window surfaces go to the display through its shared memory (X11) or its buffers (Wayland).
    // Left to itself SDL backs them with OpenGL, which on a machine without a GPU loads a
    // software renderer of tens of megabytes and its threads. Where the hint is refused (set
    // otherwise from the environment), the surfaces work as SDL backs them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that activates a window is a click on what lies under it, as the programs expect:
    // left to itself SDL drops a press that arrives within a few milliseconds of the window's
    // focus, which a click into another program's window (the window manager focusing it first)
    // or a busy program reading both events at once meets.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = SDL_GetError();
        return false;
    }
    TolerateDisplayErrors();
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = WindowProc;
        wc.lpszClassName = kWindowClass;
        return RegisterClass(&wc) != 0;
    }();
    m_window = registered ? CreateWindowEx(0, kWindowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                           nullptr, nullptr)
                          : nullptr;
    if (!m_window) {
        m_error = "no window for the presenter's requests";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The screen overlay starts afresh, tracked from here on, at the display's size.
    SDL_DisplayMode mode;
    SIZE size = wm::GetScreenSize();
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
        size = SIZE{mode.w, mode.h};
    wm::SetScreenSize(size.cx, size.cy);
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_ENABLE);
    SDL_StartTextInput();
    m_started = true;
    m_thread = GetCurrentThreadId();
    g_running = this;
    wm::SetPresenter(this);
    presentAfterPaints();
    return true;
}

void SdlPresenter::stop()
{
    if (!m_started)
        return;
    wm::SetPresenter(nullptr);
    if (m_displayFd >= 0)
        detail::UnwatchFd(m_displayFd);
    m_displayFd = -1;
    m_pollDisplay = false;
    DestroyWindow(m_window); // its timers go with it
    m_window = nullptr;
    m_presentArmed = false;
    m_presentPosted = false;
    g_running = nullptr;
    for (auto& [h, n] : m_natives)
        SDL_DestroyWindow(n.window);
    m_natives.clear();
    m_order.clear();
    m_overlay.reset();
    for (auto& [h, c] : m_cursors)
        SDL_FreeCursor(c);
    m_cursors.clear();
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_started = false;
}

void SdlPresenter::presentSoon()
{
    if (m_started && !m_presentPosted.exchange(true))
        PostMessage(m_window, kPresentNow, 0, 0);
}

void SdlPresenter::presentAfterPaints()
{
    if (GetCurrentThreadId() == m_thread)
        armPresent();
    else
        presentSoon();
}

void SdlPresenter::armPresent()
{
    if (m_presentArmed || !m_window)
        return;
    m_presentArmed =
        SetTimer(m_window, kPresentTimer, m_pollDisplay ? kDisplayPollMs : kPresentDelayMs, nullptr) != 0;
}

// The loop sleeps on the display's connection; when the connection cannot be had, the display
// is looked at every few milliseconds, as it always was.
void SdlPresenter::watchDisplay(SDL_Window* window)
{
    if (m_displayFd >= 0 || m_pollDisplay)
        return;
    int fd = DisplayConnectionFd(window);
    if (fd >= 0 && detail::WatchFd(fd, POLLIN, [this](short) { onDisplayReady(); })) {
        m_displayFd = fd;
        return;
    }
    m_pollDisplay = true;
}

void SdlPresenter::onDisplayReady()
{
    // What the display says is input: a thread waiting for a message (WaitMessage) looks again.
    if (handleEvents())
        detail::WakeThread(m_thread);
}

HWND SdlPresenter::windowOfNative(unsigned int id) const
{
    for (const auto& [h, n] : m_natives)
        if (n.window && SDL_GetWindowID(n.window) == id)
            return h;
    return nullptr;
}

bool SdlPresenter::handleEvents()
{
    bool any = false;
    bool focusMoved = false;
    bool pointerInput = false;
    std::vector<HWND> lost;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        any = true;
        switch (e.type) {
        case SDL_QUIT:
            // The display ends the session: the program hears it as it would a SIGTERM.
            wm::RaiseQuitRequest();
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            unsigned id = e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.button.windowID;
            HWND h = windowOfNative(id);
            auto it = m_natives.find(h);
            if (it == m_natives.end())
                break;
            int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            POINT p{it->second.rect.left + x, it->second.rect.top + y};
            m_lastPointer = p;
            if (e.type == SDL_MOUSEMOTION) {
                pointerInput = true;
                wm::InjectMouseMove(p);
                break;
            }
            pointerInput = true;
            const Uint32 mask = SDL_BUTTON(e.button.button);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                m_pressedButtons |= mask;
                m_pressedOn = h;
            }
            else if (!(m_pressedButtons & mask))
                break; // its release was taken from the pointer's state already
            else
                m_pressedButtons &= ~mask;
            wm::InjectMouseButton(ButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            POINT p;
            GetCursorPos(&p);
            wm::InjectMouseWheel(e.wheel.y * WHEEL_DELTA, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (int vk = VkOf(e.key.keysym.sym))
                wm::InjectKey(vk, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: {
            // Keys of the layout already type their characters; the rest arrives as text.
            std::string text = e.text.text;
            bool ascii = true;
            for (unsigned char c : text)
                ascii = ascii && c < 0x80;
            if (!ascii)
                wm::InjectText(text);
            break;
        }
        case SDL_DROPFILE:
            if (e.drop.file) {
                m_drops.emplace_back(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_DROPTEXT:
            if (e.drop.file) {
                m_droppedTexts.emplace_back(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_DROPCOMPLETE: {
            int gx = 0, gy = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            wm::InjectDropFiles(POINT{gx, gy}, m_drops);
            m_drops.clear();
            for (const std::string& text : m_droppedTexts)
                wm::InjectDropText(POINT{gx, gy}, text);
            m_droppedTexts.clear();
            break;
        }
        case SDL_WINDOWEVENT:
            // Another window uncovered ours (no event says which part): it shows whole again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                auto it = m_natives.find(windowOfNative(e.window.windowID));
                if (it != m_natives.end()) {
                    it->second.exposed = true;
                    presentSoon();
                }
            }
            // Hidden by nobody of ours: when the native window was destroyed from outside, it
            // is made again, as the window still shows.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                HWND h = windowOfNative(e.window.windowID);
                auto it = m_natives.find(h);
                if (it != m_natives.end() && it->second.shown && NativeWindowGone(it->second.window))
                    lost.push_back(h);
            }
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                followNativeRect(windowOfNative(e.window.windowID), e.window.event, e.window.data1,
                                 e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                focusMoved = true;
            break;
        default:
            break;
        }
    }
    // What SDL passed on is the newer word; the pointer's state only fills in what it dropped.
    if (!pointerInput)
        followPress();
    for (HWND h : lost)
        dropNative(h);
    // Judged once the display's events are all in: the focus passing from one of our native
    // windows to another is no change of the program's activation.
    if (focusMoved)
        followDisplayFocus();
    return any;
}

// A button held since a press on one of our windows: the display sends that window the pointer's
// moves and release wherever they happen, but SDL passes on only those inside the window unless
// the window has the keyboard focus, which no window manager gives it on a bare display. A drag
// on a sizing border or a caption, or a scroll thumb dragged past its window, would stop where the
// pointer left the window: the moves and the release beyond it are taken from the pointer's state.
void SdlPresenter::followPress()
{
    if (!m_pressedButtons)
        return;
    auto it = m_natives.find(m_pressedOn);
    const std::optional<DisplayPointerState> pointer =
        DisplayPointer(it != m_natives.end() ? it->second.window : nullptr);
    if (!pointer) {
        m_pressedButtons = 0;
        return;
    }
    const POINT p{pointer->x, pointer->y};
    if (p.x != m_lastPointer.x || p.y != m_lastPointer.y) {
        m_lastPointer = p;
        wm::InjectMouseMove(p);
    }
    const struct
    {
        Uint8 button;
        bool held;
    } buttons[] = {{SDL_BUTTON_LEFT, pointer->left}, {SDL_BUTTON_MIDDLE, pointer->middle}, {SDL_BUTTON_RIGHT, pointer->right}};
    for (const auto& b : buttons) {
        if ((m_pressedButtons & SDL_BUTTON(b.button)) && !b.held) {
            m_pressedButtons &= ~SDL_BUTTON(b.button);
            wm::InjectMouseButton(ButtonOf(b.button), false, p);
        }
    }
}

// A window manager (or a tool) moved or sized a native window: the window follows, as it would
// a user's move, so that its children lay out again, the pointer's input lands where it shows and
// what opens over it opens there. The display reports our own moves too: a report of the
// rectangle last set is no change, and the native window is not set from here, so nothing
// echoes back and forth.
void SdlPresenter::followNativeRect(HWND hwnd, uint8_t event, int a, int b)
{
    auto it = m_natives.find(hwnd);
    if (it == m_natives.end() || !it->second.shown || !IsWindow(hwnd))
        return;
    RECT rect = it->second.rect;
    if (event == SDL_WINDOWEVENT_MOVED)
        OffsetRect(&rect, a - rect.left, b - rect.top);
    else
        rect = RECT{rect.left, rect.top, rect.left + a, rect.top + b};
    if (EqualRect(&rect, &it->second.rect))
        return;
    it->second.rect = rect;
    it->second.exposed = true;
    // Where the window refuses the rectangle (a smallest size, say), the next present puts the
    // native window back to where the window stands.
    SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    presentAfterPaints();
}

void SdlPresenter::dropNative(HWND hwnd)
{
    auto it = m_natives.find(hwnd);
    if (it == m_natives.end())
        return;
    SDL_DestroyWindow(it->second.window);
    m_natives.erase(it);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), hwnd), m_order.end());
    presentAfterPaints();
}

void SdlPresenter::followDisplayFocus()
{
    SDL_Window* focused = SDL_GetKeyboardFocus();
    HWND hwnd = focused ? windowOfNative(SDL_GetWindowID(focused)) : nullptr;
    if (!hwnd) {
        // Another program has the input focus: nothing of ours stays active (WM_ACTIVATEAPP).
        wm::InjectDeactivation();
    } else if (!GetActiveWindow() && IsWindow(hwnd)) {
        SetActiveWindow(hwnd);
    }
}

void SdlPresenter::syncWindows()
{
    std::vector<wm::TopLevelView> views = wm::VisibleTopLevels();
    std::vector<HWND> order;
    for (const wm::TopLevelView& v : views)
        order.push_back(v.hwnd);
    // Windows that went or hid. The display gives the keyboard to nobody when the window that had
    // it goes (a menu shown takes it): it goes back to the active window, as it would to the
    // window under a closed menu, rather than leave the program without its keys.
    SDL_Window* keyboard = SDL_GetKeyboardFocus();
    bool keyboardWent = false;
    for (auto it = m_natives.begin(); it != m_natives.end();) {
        if (std::find(order.begin(), order.end(), it->first) == order.end()) {
            if (keyboard && it->second.window == keyboard)
                keyboardWent = true;
            if (!IsWindow(it->first)) {
                SDL_DestroyWindow(it->second.window);
                it = m_natives.erase(it);
                continue;
            }
            if (it->second.shown) {
                SDL_HideWindow(it->second.window);
                it->second.shown = false;
            }
        }
        ++it;
    }
    // What the overlay changed, in screen coordinates; a new overlay is new everywhere.
    std::shared_ptr<gdi::Surface> overlay = wm::ScreenOverlay();
    RECT overlayChanged{};
    if (overlay) {
        if (std::optional<RECT> changed = overlay->takeChanges())
            overlayChanged = *changed;
        if (overlay != m_overlay)
            overlayChanged = RECT{0, 0, overlay->width(), overlay->height()};
        m_overlay = overlay;
    }
    // Asked to the foreground: every window of ours is raised again, in our order, over the other
    // programs' windows, and the active one takes the keyboard.
    const bool raise = m_raiseAsked.exchange(false);
    bool reorder = order != m_order || raise;
    for (const wm::TopLevelView& v : views) {
        Native& n = m_natives[v.hwnd];
        int w = std::max<LONG>(v.rect.right - v.rect.left, 1),
            h = std::max<LONG>(v.rect.bottom - v.rect.top, 1);
        if (!n.window) {
            Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
            if (v.exStyle & WS_EX_TOOLWINDOW)
                flags |= SDL_WINDOW_SKIP_TASKBAR;
            if (v.exStyle & WS_EX_TOPMOST)
                flags |= SDL_WINDOW_ALWAYS_ON_TOP;
            n.window = SDL_CreateWindow(v.title.c_str(), v.rect.left, v.rect.top, w, h, flags);
            if (!n.window)
                continue;
            watchDisplay(n.window);
            n.rect = v.rect;
            n.title = v.title;
            reorder = true;
        }
        if (!EqualRect(&n.rect, &v.rect)) {
            if (n.rect.left != v.rect.left || n.rect.top != v.rect.top)
                SDL_SetWindowPosition(n.window, v.rect.left, v.rect.top);
            if (n.rect.right - n.rect.left != v.rect.right - v.rect.left ||
                n.rect.bottom - n.rect.top != v.rect.bottom - v.rect.top)
                SDL_SetWindowSize(n.window, w, h);
            n.rect = v.rect;
            n.exposed = true;
        }
        if (n.title != v.title) {
            SDL_SetWindowTitle(n.window, v.title.c_str());
            n.title = v.title;
        }
        if (!n.shown) {
            SDL_ShowWindow(n.window);
            n.shown = true;
            n.exposed = true;
            reorder = true;
        }
        // What changed in the window: what its drawing touched, and the overlay over it.
        RECT area{};
        if (std::optional<RECT> changed = v.surface->takeChanges())
            area = *changed;
        if (v.surface != n.surface) {
            n.surface = v.surface;
            n.exposed = true;
        }
        if (!IsEmpty(overlayChanged)) {
            RECT over = Intersection(overlayChanged, v.rect);
            if (!IsEmpty(over))
                area = Union(area, RECT{over.left - v.rect.left, over.top - v.rect.top,
                                        over.right - v.rect.left, over.bottom - v.rect.top});
        }
        if (n.exposed)
            area = RECT{0, 0, v.surface->width(), v.surface->height()};
        if (!IsEmpty(area) && overlay)
            present(v.hwnd, n, v, *overlay, area);
    }
    if (reorder) {
        for (HWND h : order) {
            auto it = m_natives.find(h);
            if (it != m_natives.end() && it->second.window)
                SDL_RaiseWindow(it->second.window);
        }
        m_order = order;
    }
    if (keyboardWent || raise) {
        auto it = m_natives.find(GetActiveWindow());
        if (it != m_natives.end() && it->second.window && it->second.shown)
            SDL_SetWindowInputFocus(it->second.window);
    }
}

void SdlPresenter::present(HWND hwnd, Native& n, const wm::TopLevelView& view, const gdi::Surface& overlay,
                           RECT area)
{
    SDL_Surface* target = SDL_GetWindowSurface(n.window);
    if (!target)
        return;
    const int w = view.surface->width(), h = view.surface->height();
    area = Intersection(area, RECT{0, 0, std::min(w, target->w), std::min(h, target->h)});
    n.exposed = false;
    if (IsEmpty(area))
        return;
    const SDL_Rect r{int(area.left), int(area.top), int(area.right - area.left), int(area.bottom - area.top)};
    if (target->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(target)) {
        // The display takes our pixels as they are: composed straight into its buffer.
        ComposeWindow(view, overlay, area, static_cast<uint32_t*>(target->pixels), target->pitch / 4);
    } else {
        n.pixels.resize(size_t(w) * size_t(h));
        ComposeWindow(view, overlay, area, n.pixels.data(), w);
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(n.pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
        if (!source)
            return;
        SDL_Rect to = r;
        SDL_BlitSurface(source, &r, target, &to);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurfaceRects(n.window, &r, 1);
    if (m_copyHook)
        m_copyHook(hwnd, area);
}

void SdlPresenter::updateCursor()
{
    if (!m_cursorDirty)
        return;
    m_cursorDirty = false;
    SDL_Cursor* c = nullptr;
    auto it = m_cursors.find(m_cursor);
    if (it != m_cursors.end()) {
        c = it->second;
    } else if (auto picture = wm::GetCursorPicture(m_cursor)) {
        std::vector<uint32_t> argb = picture->argb;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), picture->width, picture->height, 32,
                                                            picture->width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            c = SDL_CreateColorCursor(s, picture->hotSpot.x, picture->hotSpot.y);
            SDL_FreeSurface(s);
        }
        m_cursors[m_cursor] = c;
    }
    if (c)
        SDL_SetCursor(c);
}

void SdlPresenter::pump()
{
    if (!m_started)
        return;
    if (m_presentArmed) {
        KillTimer(m_window, kPresentTimer);
        m_presentArmed = false;
    }
    handleEvents();
    syncWindows();
    updateCursor();
    // Talking to the display may have read its events into the library's queue, where its
    // connection no longer shows them: they are taken now, before the loop sleeps on it.
    handleEvents();
    if (m_pollDisplay)
        armPresent();
}

bool SdlPresenter::isShown(HWND hwnd) const
{
    auto it = m_natives.find(hwnd);
    if (it == m_natives.end() || !it->second.window || !it->second.shown)
        return false;
    return (SDL_GetWindowFlags(it->second.window) & SDL_WINDOW_SHOWN) != 0;
}

void SdlPresenter::windowsChanged()
{
    presentAfterPaints();
}

void SdlPresenter::windowPainted(HWND)
{
    // Which pixels changed, the window's surface and the overlay say themselves.
    presentSoon();
}

void SdlPresenter::cursorChanged(HCURSOR cursor)
{
    m_cursor = cursor;
    m_cursorDirty = true;
    presentAfterPaints();
}

void SdlPresenter::activeChanged(HWND)
{
    presentAfterPaints();
}

void SdlPresenter::foregroundRequested(HWND)
{
    m_raiseAsked = true;
    presentAfterPaints();
}

void SdlPresenter::clipboardChanged(const std::string& text)
{
    if (!m_started)
        return;
    m_lastClipboard = text;
    SDL_SetClipboardText(text.c_str());
    presentAfterPaints(); // the exchange with the display may have left its events queued
}

std::optional<std::string> SdlPresenter::clipboardText()
{
    if (!m_started || !SDL_HasClipboardText())
        return std::nullopt;
    char* t = SDL_GetClipboardText();
    presentAfterPaints(); // the exchange with the display may have left its events queued
    if (!t)
        return std::nullopt;
    std::string text = t;
    SDL_free(t);
    return text;
}

} // namespace win::present
