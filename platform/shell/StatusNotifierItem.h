#pragma once
// One notification-area icon on the session bus: its own connection, named
// "org.kde.StatusNotifierItem-<pid>-<n>", serving /StatusNotifierItem and registered with the
// watcher. A thread of its own answers the host, so a host's question never waits for the
// program's message loop; clicks are posted to the program's window.

#include "platform/base/WinTypes.h"
#include "platform/user/core/WinUser.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct DBusConnection;
struct DBusMessage;
struct DBusMessageIter;

namespace win::shell {

// An icon's picture as the bus carries it: width, height, ARGB32 pixels in network byte order.
struct IconPixmap
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> argb;
};

// The picture of an icon handle; empty for none.
IconPixmap PixmapOfIcon(HICON icon);

class StatusNotifierItem
{
public:
    ~StatusNotifierItem();

    // Connected, serving and registered with a watcher that has a host; null otherwise.
    static std::unique_ptr<StatusNotifierItem> Register(HWND window, UINT id, UINT callbackMessage,
                                                        IconPixmap icon, std::string tip);

    void SetCallback(HWND window, UINT callbackMessage);
    void SetIcon(IconPixmap icon);
    void SetTip(std::string tip);
    // Where the host last said the member clicked.
    std::optional<POINT> LastClick() const;
    // The watcher left the bus after the icon registered: no host shows it any more.
    bool WatcherGone() const { return m_watcherGone; }
    // One message for the item's path, on the dispatcher thread: a DBusHandlerResult.
    int Handle(DBusMessage* message);

private:
    StatusNotifierItem() = default;
    void Post(UINT mouseMessage, int x, int y);
    // The property's value as a variant; under m_lock.
    void AppendValue(DBusMessageIter* iter, const char* name) const;
    void EmitSignal(const char* name);
    bool HostRegistered();

    DBusConnection* m_connection = nullptr;
    std::string m_busName;
    std::thread m_dispatcher;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_watcherGone{false};

    mutable std::mutex m_lock; // what the dispatcher reads
    HWND m_window = nullptr;
    UINT m_id = 0;
    UINT m_callbackMessage = 0;
    IconPixmap m_icon;
    std::string m_tip;
    std::optional<POINT> m_lastClick;
};

} // namespace win::shell
