#pragma once
// The message core of the user module: window classes, windows as message targets (no drawing),
// per-thread message queues, sent and posted messages, the message loop, timers, an idle hook
// and descriptor watching inside the message wait. Numeric values are the platform's.
//
// A thread gets its message queue on its first call that needs one (GetMessage, PeekMessage,
// WaitMessage, CreateWindowEx, SetTimer, a cross-thread SendMessage, PostQuitMessage, the
// detail:: hooks below). PostThreadMessage to a thread without a queue fails, as it does on the
// platform. When a thread ends, its queue (with every message still in it), its timers and its
// windows go: the windows' handles become stale without further messages.

#include "platform/base/WinTypes.h"

#include <functional>
#include <memory>

namespace win {

using ATOM = WORD;
using HMENU = struct HMENU__*;
using HICON = struct HICON__*;
using HCURSOR = struct HCURSOR__*;
using HBRUSH = struct HBRUSH__*;

using WNDPROC = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR idEvent, DWORD time);

// Parent of a message-only window.
inline HWND const HWND_MESSAGE = reinterpret_cast<HWND>(intptr_t(-3));

// A class name given as an atom.
inline LPCSTR MAKEINTATOM(ATOM atom)
{
    return reinterpret_cast<LPCSTR>(uintptr_t(atom));
}

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// Window styles (kept with the window; the window manager gives them their meaning).
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr int CW_USEDEFAULT = int(0x80000000);

// Standard clipboard formats (the clipboard and DDE data both use them).
constexpr UINT CF_TEXT = 1, CF_BITMAP = 2, CF_OEMTEXT = 7, CF_DIB = 8, CF_UNICODETEXT = 13, CF_HDROP = 15;

// Class long indices.
constexpr int GCLP_MENUNAME = -8;
constexpr int GCLP_HBRBACKGROUND = -10;
constexpr int GCLP_HCURSOR = -12;
constexpr int GCLP_HICON = -14;
constexpr int GCLP_HMODULE = -16;
constexpr int GCL_CBWNDEXTRA = -18;
constexpr int GCL_CBCLSEXTRA = -20;
constexpr int GCLP_WNDPROC = -24;
constexpr int GCL_STYLE = -26;
constexpr int GCW_ATOM = -32;
constexpr int GCLP_HICONSM = -34;
constexpr int GCL_HBRBACKGROUND = GCLP_HBRBACKGROUND;
constexpr int GCL_HCURSOR = GCLP_HCURSOR;
constexpr int GCL_HICON = GCLP_HICON;

// Window long indices.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;

// PeekMessage options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// SendMessageTimeout options.
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
constexpr UINT SMTO_NOTIMEOUTIFNOTHUNG = 0x0008;

// Timer periods are clamped into this range.
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// Error codes of this module not in WinTypes.h.
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_INVALID_INDEX = 1413;

struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};
using LPMSG = MSG*;

struct CREATESTRUCT
{
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Icon, cursor and brush are kept as opaque handles for the window manager.
struct WNDCLASS
{
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

struct WNDCLASSEX
{
    UINT cbSize = sizeof(WNDCLASSEX);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

// Window classes. Names are compared without regard to ASCII case and are process-wide (the
// instance handle is kept but does not take part in the lookup). A class name may be given
// as MAKEINTATOM(atom).
ATOM RegisterClass(const WNDCLASS* wc);
ATOM RegisterClassEx(const WNDCLASSEX* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// The returned name pointers stay valid while the class is registered.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* out);
BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR className, WNDCLASSEX* out);

// The class of a window: its fields by GCL_/GCLP_ index (or an offset into the class's extra
// bytes). A change is seen by every window of the class, as on the platform.
ULONG_PTR GetClassLongPtr(HWND hwnd, int index);
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value);
DWORD GetClassLong(HWND hwnd, int index);
DWORD SetClassLong(HWND hwnd, int index, LONG value);
// Copies the class name (cut to size - 1 bytes) and answers its length.
int GetClassName(HWND hwnd, LPSTR buffer, int size);

// Windows. A window belongs to the thread that created it; its children must belong to the
// same thread.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance,
                          param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// The parent of a child window, the owner of a popup, null otherwise.
HWND GetParent(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);

int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
BOOL SetWindowText(HWND hwnd, LPCSTR text);
// Top-level windows of this process (message-only windows are not searched), then the windows
// other programs published when platform/ipc is loaded (detail::ForeignWindowHooks); either
// argument may be null to match any. Both compare without regard to ASCII case.
HWND FindWindow(LPCSTR className, LPCSTR windowName);

// Messages.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Returns FALSE on failure or time-out (GetLastError tells ERROR_TIMEOUT); the message stays
// queued for the window when the time-out passes.
LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           DWORD_PTR* result);
// Same thread: handled at once; other thread: queued as a sent message without waiting.
BOOL SendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InSendMessage();
BOOL ReplyMessage(LRESULT result);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Retrieval order: sent messages are handled (never returned), watched descriptors that are
// ready get their callbacks, then posted messages in FIFO order, then WM_QUIT, then due timers.
// hwnd null: every message of the thread; (HWND)-1: thread messages only. WM_QUIT passes every
// filter. GetMessage returns 0 on WM_QUIT and -1 on a bad argument.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits until something arrives that the thread has not looked at yet.
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

// Timers. Window timers must be set and killed by the window's thread. A timer overdue by
// several periods fires once and is then rescheduled from the time it fired.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR idEvent);

namespace detail {

// System timers: like SetTimer and KillTimer, but they arrive as WM_SYSTIMER, so that loops
// that restart work on every message (a framework's idle rounds) can pass them over. The
// caret's blink is one. Their ids are apart from those of ordinary timers.
constexpr UINT WM_SYSTIMER = 0x0118;
UINT_PTR SetSystemTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, TIMERPROC proc);
BOOL KillSystemTimer(HWND hwnd, UINT_PTR idEvent);

// Called with 0, 1, 2, ... when the thread's queue is empty and GetMessage or WaitMessage is
// about to block; the calls stop when the hook answers false, and start again from 0 after
// the next message. The hook is not re-entered. Null removes it.
void SetIdleHook(std::function<bool(LONG count)> hook);

// Watches fd on the calling thread's message wait; onReady(revents) runs from the thread's
// message loop while the descriptor is ready (before posted messages are taken), never nested
// inside itself. Watching an fd again replaces events and callback. A descriptor reported as
// invalid (POLLNVAL) is unwatched after its callback.
bool WatchFd(int fd, short events, std::function<void(short revents)> onReady);
bool UnwatchFd(int fd);

// SendMessageTimeout to a window of this process for a message whose lParam points into
// payload, a copy the caller made for it: the message holds the payload while it stays queued,
// so a window that takes it after the time-out passed still reads it whole (platform/ipc's copy
// of another program's WM_COPYDATA, whose sender has given up by then).
LRESULT SendMessageTimeoutHolding(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                  UINT timeoutMs, DWORD_PTR* result, std::shared_ptr<const void> payload);

// For the window manager: a record attached to each window, and hooks around a window's life.
struct WindowHooks
{
    // After the handle exists, before WM_NCCREATE; false aborts the creation (no messages).
    // The hook may settle the position and size in the structure (CW_USEDEFAULT).
    std::function<bool(HWND, CREATESTRUCT&)> created;
    // After WM_NCCREATE succeeded, before WM_CREATE.
    std::function<void(HWND, CREATESTRUCT&)> nonClientCreated;
    // After WM_CREATE succeeded, before CreateWindowEx returns; the window may be destroyed
    // inside (CreateWindowEx then fails).
    std::function<void(HWND, const CREATESTRUCT&)> createFinished;
    // At the start of DestroyWindow, before WM_DESTROY.
    std::function<void(HWND)> destroying;
    // After WM_NCDESTROY, or when the window's thread ended; the handle is already stale.
    std::function<void(HWND)> destroyed;
};
void SetWindowHooks(WindowHooks hooks);
// Told of every change of a window's style (the window manager keeps a copy, and what depends
// on the visibility and clipping styles); called after the change, with no lock of the core held.
using StyleChangedHook = void (*)(HWND hwnd);
void SetStyleChangedHook(StyleChangedHook hook);
// Moves a window under another parent (a child) or owner (otherwise) for destruction order
// and GetParent; null parent: a top-level window without owner.
bool SetWindowParentLink(HWND hwnd, HWND parent, bool child);

// The window manager's default handling: DefWindowProc calls the hook when one is set, and the
// hook calls CoreDefWindowProc for what it leaves to the message core.
using DefWindowProcHook = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SetDefWindowProcHook(DefWindowProcHook hook);
LRESULT CoreDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// TranslateMessage calls this hook when one is set (the keyboard is the window manager's).
using TranslateMessageHook = BOOL (*)(const MSG* msg);
void SetTranslateMessageHook(TranslateMessageHook hook);

// Messages made on demand for the calling thread (input, WM_PAINT): asked after posted messages
// and WM_QUIT, before timers, with the caller's filter. It fills out and answers true when it
// has a message that matches; remove tells whether the caller takes it.
using MessageSource = bool (*)(HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out);
void SetMessageSource(MessageSource source);
// Tells a thread's message wait that the message source may have something new for it.
void WakeThread(DWORD threadId);
bool SetWindowExtension(HWND hwnd, std::shared_ptr<void> extension);
std::shared_ptr<void> GetWindowExtension(HWND hwnd);

// Windows of other programs, for platform/ipc (the message core knows nothing of other
// programs): their handles carry kForeignWindowTag, which no handle of the message core
// carries. FindWindow asks find when no window of this process matches; IsWindow, SendMessage,
// SendMessageTimeout and PostMessage hand a handle with the tag to the matching hook. Without
// hooks such a handle is an invalid window. The hooks must stay valid while installed; null
// removes them.
constexpr uintptr_t kForeignWindowTag = uintptr_t(1) << 62;
struct ForeignWindowHooks
{
    HWND (*find)(LPCSTR className, LPCSTR windowName) = nullptr;
    BOOL (*isWindow)(HWND hwnd) = nullptr;
    LRESULT (*send)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
    LRESULT (*sendTimeout)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           DWORD_PTR* result) = nullptr;
    BOOL (*post)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
};
void SetForeignWindowHooks(const ForeignWindowHooks* hooks);

} // namespace detail
} // namespace win
