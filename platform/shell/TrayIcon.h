#pragma once
// The notification-area icon: a program shows an icon with a tip and hears of the member's clicks
// on it as a message of its own choosing, sent to one of its windows (wParam the icon's id,
// lParam the mouse message: WM_LBUTTONDBLCLK for an activation, WM_RBUTTONUP for the context
// menu, WM_MBUTTONUP for the secondary activation).
//
// The icon is a StatusNotifierItem on the session bus. Adding one fails when no notification host
// runs (no session bus, no watcher, or a watcher without a host): nothing could show it, so the
// program must keep another way back to its window.
//
// Tests replace the bus with a hook that sees every call and answers in its place.

#include "platform/base/WinTypes.h"
#include "platform/user/core/WinUser.h"

#include <functional>
#include <string_view>

namespace win {

constexpr DWORD NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2;
constexpr UINT NIF_MESSAGE = 0x1, NIF_ICON = 0x2, NIF_TIP = 0x4;

struct NOTIFYICONDATA
{
    DWORD cbSize = sizeof(NOTIFYICONDATA);
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = nullptr;
    char szTip[128] = {};
};

// Adds, changes or removes the icon of (hWnd, uID). Changing or removing an icon that is not
// shown fails, and so does changing one whose notification host has gone (the icon is then
// forgotten; NIM_MODIFY without flags asks only whether it still shows).
BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data);

// The icon's place on the screen as the host last told it (with a click); FALSE while it has not.
BOOL Shell_NotifyIconGetRect(HWND hWnd, UINT uID, RECT* rect);

// Copies a tip into the record's field: at most 127 bytes, never splitting a character.
void SetNotifyIconTip(NOTIFYICONDATA& data, std::string_view tip);

// Test hook: when set, every Shell_NotifyIcon call goes to the hook instead of the bus, and its
// answer is the call's. Null restores the bus.
using ShellTrayHook = std::function<BOOL(DWORD message, const NOTIFYICONDATA& data)>;
void SetShellTrayHook(ShellTrayHook hook);
// Test hook for Shell_NotifyIconGetRect, likewise.
using ShellTrayRectHook = std::function<BOOL(HWND hWnd, UINT uID, RECT* rect)>;
void SetShellTrayRectHook(ShellTrayRectHook hook);

} // namespace win
