/*
 * Keeps one table of shown icons, keyed by window and id, behind a single mutex. Shell_NotifyIcon
 * turns each request into a change of that table: adding registers a bus item, modifying updates
 * it, and erasing the entry destroys the item. Shell_NotifyIconGetRect looks in the same table for
 * the item's last click. A hook, when set, takes the call before the table is searched, so icons
 * added through a hook never appear in it.
 */
#include "platform/shell/TrayIcon.h"

#include "platform/base/Kernel.h"
#include "platform/base/Utf8.h"
#include "platform/shell/StatusNotifierItem.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace win {

namespace {

struct TrayState
{
    // Guards the hooks and the map; the bus path holds it for the whole call, including
    // registration and destruction of an item.
    std::mutex lock;
    ShellTrayHook hook;
    ShellTrayRectHook rectHook;
    std::map<std::pair<HWND, UINT>, std::unique_ptr<shell::StatusNotifierItem>> items;
};

// Never destroyed: an icon still shown at exit goes with the process's bus connection.
TrayState& TrayTable()
{
    static auto* state = new TrayState;
    return *state;
}

// The field may fill all 128 bytes without a terminator, so the search for its end is bounded. The
// cut at 127 bytes then applies the same limit as SetNotifyIconTip.
std::string TipOf(const NOTIFYICONDATA& data)
{
    std::string_view field(data.szTip, strnlen(data.szTip, sizeof data.szTip));
    return std::string(field.substr(0, CutUtf8(field, sizeof data.szTip - 1)));
}

} // namespace

void SetNotifyIconTip(NOTIFYICONDATA& data, std::string_view tip)
{
    CopyTextCut(tip, data.szTip, int(sizeof data.szTip));
}

void SetShellTrayHook(ShellTrayHook hook)
{
    std::lock_guard<std::mutex> guard(TrayTable().lock);
    TrayTable().hook = std::move(hook);
}

void SetShellTrayRectHook(ShellTrayRectHook hook)
{
    std::lock_guard<std::mutex> guard(TrayTable().lock);
    TrayTable().rectHook = std::move(hook);
}

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data)
{
    // A larger cbSize is accepted; a smaller one would mean fields read below may not be there.
    if (!data || data->cbSize < sizeof(NOTIFYICONDATA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    TrayState& state = TrayTable();
    std::unique_lock<std::mutex> guard(state.lock);
    if (state.hook) {
        // The hook is copied and the lock released before the call, so a hook may itself call
        // Shell_NotifyIcon or replace the hook without deadlocking on the mutex.
        ShellTrayHook hook = state.hook;
        guard.unlock();
        return hook(message, *data);
    }
    const auto key = std::make_pair(data->hWnd, data->uID);
    auto found = state.items.find(key);
    switch (message) {
    case NIM_ADD: {
        // A second add for the same window and id fails and leaves the first icon as it was.
        if (found != state.items.end())
            return FALSE;
        auto item = shell::StatusNotifierItem::Register(
            data->hWnd, data->uID, (data->uFlags & NIF_MESSAGE) ? data->uCallbackMessage : 0,
            (data->uFlags & NIF_ICON) ? shell::PixmapOfIcon(data->hIcon) : shell::IconPixmap{},
            (data->uFlags & NIF_TIP) ? TipOf(*data) : std::string());
        if (!item)
            return FALSE;
        // Only a registered item enters the table, so a failed add leaves no entry and can be
        // tried again.
        state.items.emplace(key, std::move(item));
        return TRUE;
    }
    case NIM_MODIFY:
        if (found == state.items.end())
            return FALSE;
        if (found->second->WatcherGone()) {
            // Nothing shows the icon now; a later NIM_ADD finds whichever host runs then.
            state.items.erase(found);
            return FALSE;
        }
        // Fields whose flag is not set keep their earlier value in the item.
        if (data->uFlags & NIF_MESSAGE)
            found->second->SetCallback(data->hWnd, data->uCallbackMessage);
        if (data->uFlags & NIF_ICON)
            found->second->SetIcon(shell::PixmapOfIcon(data->hIcon));
        if (data->uFlags & NIF_TIP)
            found->second->SetTip(TipOf(*data));
        return TRUE;
    case NIM_DELETE:
        if (found == state.items.end())
            return FALSE;
        state.items.erase(found);
        return TRUE;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

BOOL Shell_NotifyIconGetRect(HWND hWnd, UINT uID, RECT* rect)
{
    if (!rect)
        return FALSE;
    TrayState& state = TrayTable();
    std::unique_lock<std::mutex> guard(state.lock);
    if (state.rectHook) {
        ShellTrayRectHook hook = state.rectHook;
        guard.unlock();
        return hook(hWnd, uID, rect);
    }
    auto found = state.items.find(std::make_pair(hWnd, uID));
    if (found == state.items.end())
        return FALSE;
    // Until a click has been reported the call fails and leaves rect untouched. A click at (100,
    // 20) gives {100, 20, 101, 21}, right and bottom being exclusive.
    std::optional<POINT> click = found->second->LastClick();
    if (!click)
        return FALSE;
    // The host tells a point; the icon is taken as the one pixel there.
    *rect = RECT{click->x, click->y, click->x + 1, click->y + 1};
    return TRUE;
}

} // namespace win
