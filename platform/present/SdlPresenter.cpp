#include "platform/present/SdlPresenter.h"

#include "platform/present/Compositor.h"
#include "platform/user/wm/QuitRequest.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace win::present {

namespace {

SdlPresenter* g_running = nullptr;

void TimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_running)
        g_running->pump();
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

bool SdlPresenter::start()
{
    if (m_started)
        return true;
    // The screen saver is none of our business, and asking for it costs a session-bus link.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = SDL_GetError();
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
        wm::SetScreenSize(mode.w, mode.h);
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_StartTextInput();
    m_started = true;
    g_running = this;
    wm::SetPresenter(this);
    m_timer = SetTimer(nullptr, 0, 10, TimerProc);
    m_layoutDirty = true;
    return true;
}

void SdlPresenter::stop()
{
    if (!m_started)
        return;
    if (m_timer)
        KillTimer(nullptr, m_timer);
    m_timer = 0;
    wm::SetPresenter(nullptr);
    g_running = nullptr;
    for (auto& [h, n] : m_natives)
        SDL_DestroyWindow(n.window);
    m_natives.clear();
    for (auto& [h, c] : m_cursors)
        SDL_FreeCursor(c);
    m_cursors.clear();
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_started = false;
}

HWND SdlPresenter::windowOfNative(unsigned int id) const
{
    for (const auto& [h, n] : m_natives)
        if (n.window && SDL_GetWindowID(n.window) == id)
            return h;
    return nullptr;
}

void SdlPresenter::handleEvents()
{
    bool focusMoved = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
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
            if (e.type == SDL_MOUSEMOTION)
                wm::InjectMouseMove(p);
            else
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
        case SDL_DROPCOMPLETE: {
            int gx = 0, gy = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            wm::InjectDropFiles(POINT{gx, gy}, m_drops);
            m_drops.clear();
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                auto it = m_natives.find(windowOfNative(e.window.windowID));
                if (it != m_natives.end())
                    it->second.dirty = true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                focusMoved = true;
            break;
        default:
            break;
        }
    }
    // Judged once the display's events are all in: the focus passing from one of our native
    // windows to another is no change of the program's activation.
    if (focusMoved)
        followDisplayFocus();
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
    // Windows that went or hid.
    for (auto it = m_natives.begin(); it != m_natives.end();) {
        if (std::find(order.begin(), order.end(), it->first) == order.end()) {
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
    std::shared_ptr<gdi::Surface> overlay = wm::ScreenOverlay();
    bool overlayChanged = false;
    if (overlay) {
        size_t n = size_t(overlay->width()) * size_t(overlay->height());
        if (m_overlaySeen.size() != n) {
            m_overlaySeen.assign(n, 0);
            overlayChanged = true;
        }
        for (int y = 0; y < overlay->height() && !overlayChanged; ++y)
            overlayChanged =
                std::memcmp(overlay->row(y), m_overlaySeen.data() + size_t(y) * size_t(overlay->width()),
                            size_t(overlay->width()) * 4) != 0;
        if (overlayChanged)
            for (int y = 0; y < overlay->height(); ++y)
                std::memcpy(m_overlaySeen.data() + size_t(y) * size_t(overlay->width()), overlay->row(y),
                            size_t(overlay->width()) * 4);
    }
    bool reorder = order != m_order;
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
            n.dirty = true;
        }
        if (n.title != v.title) {
            SDL_SetWindowTitle(n.window, v.title.c_str());
            n.title = v.title;
        }
        if (!n.shown) {
            SDL_ShowWindow(n.window);
            n.shown = true;
            n.dirty = true;
            reorder = true;
        }
        if (overlayChanged)
            n.dirty = true;
        if (n.dirty && overlay)
            present(n, v, *overlay);
    }
    if (reorder) {
        for (HWND h : order) {
            auto it = m_natives.find(h);
            if (it != m_natives.end() && it->second.window)
                SDL_RaiseWindow(it->second.window);
        }
        m_order = order;
    }
}

void SdlPresenter::present(Native& n, const wm::TopLevelView& view, const gdi::Surface& overlay)
{
    SDL_Surface* target = SDL_GetWindowSurface(n.window);
    if (!target)
        return;
    int w = view.surface->width(), h = view.surface->height();
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    ComposeWindow(view, overlay, pixels.data(), w);
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
    if (source) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(n.window);
    n.dirty = false;
}

void SdlPresenter::pump()
{
    if (!m_started)
        return;
    handleEvents();
    syncWindows();
    if (m_cursorDirty) {
        m_cursorDirty = false;
        SDL_Cursor* c = nullptr;
        auto it = m_cursors.find(m_cursor);
        if (it != m_cursors.end()) {
            c = it->second;
        } else if (auto picture = wm::GetCursorPicture(m_cursor)) {
            std::vector<uint32_t> argb = picture->argb;
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), picture->width, picture->height, 32,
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
    SDL_PumpEvents();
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
    m_layoutDirty = true;
}

void SdlPresenter::windowPainted(HWND hwnd)
{
    auto it = m_natives.find(hwnd);
    if (it != m_natives.end())
        it->second.dirty = true;
}

void SdlPresenter::cursorChanged(HCURSOR cursor)
{
    m_cursor = cursor;
    m_cursorDirty = true;
}

void SdlPresenter::activeChanged(HWND)
{
    m_layoutDirty = true;
}

void SdlPresenter::clipboardChanged(const std::string& text)
{
    if (!m_started)
        return;
    m_lastClipboard = text;
    SDL_SetClipboardText(text.c_str());
}

std::optional<std::string> SdlPresenter::clipboardText()
{
    if (!m_started || !SDL_HasClipboardText())
        return std::nullopt;
    char* t = SDL_GetClipboardText();
    if (!t)
        return std::nullopt;
    std::string text = t;
    SDL_free(t);
    return text;
}

} // namespace win::present
