// The notification-area icon: the recording hook, the tip's cut, and the icon as a
// StatusNotifierItem on a private session bus with a small watcher written here standing in for
// the desktop's notification host.

#include "platform/shell/TrayIcon.h"

#include "platform/base/Utf8.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/Deadline.h"
#include "tests/platform/user/core/UserCoreTestSupport.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using namespace win;

namespace traytest {

constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr UINT kCallback = WM_USER + 1;

// A session bus of the test's own: dbus-daemon started for it, its address in the environment
// while it runs.
class PrivateBus
{
public:
    PrivateBus()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string printTo = "--print-address=" + std::to_string(fds[1]);
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"), const_cast<char*>("--nopidfile"),
                        const_cast<char*>(printTo.c_str()), nullptr};
        // Its complaints (a lower descriptor limit when not root) stay out of the test's output.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "dbus-daemon", &actions, nullptr, argv, environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char c;
        while (m_pid && read(fds[0], &c, 1) == 1 && c != '\n')
            m_address += c;
        close(fds[0]);
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            m_previous = old;
        setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
    }
    ~PrivateBus()
    {
        if (m_previous)
            setenv("DBUS_SESSION_BUS_ADDRESS", m_previous->c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (m_pid) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Running() const { return !m_address.empty(); }
    const std::string& Address() const { return m_address; }

private:
    pid_t m_pid = 0;
    std::string m_address;
    std::optional<std::string> m_previous;
};

// What a host learns of one item.
struct ItemView
{
    std::string title;
    std::string tip;
    int iconWidth = 0, iconHeight = 0;
    std::vector<uint8_t> iconBytes;
};

// The watcher a notification host keeps: it takes registrations, tells whether a host runs,
// hears the items' signals, and asks items as a host does.
class FakeWatcher
{
public:
    FakeWatcher(const std::string& address, bool hostRegistered, bool ownName = true)
        : m_hostRegistered(hostRegistered)
    {
        dbus_threads_init_default();
        m_connection = dbus_connection_open_private(address.c_str(), nullptr);
        if (!m_connection || !dbus_bus_register(m_connection, nullptr))
            return;
        dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
        if (ownName)
            dbus_bus_request_name(m_connection, kWatcher, DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr);
        const DBusObjectPathVTable table{nullptr, &FakeWatcher::OnMessage, nullptr, nullptr, nullptr, nullptr};
        dbus_connection_register_object_path(m_connection, "/StatusNotifierWatcher", &table, this);
        dbus_bus_add_match(m_connection, "type='signal',interface='org.kde.StatusNotifierItem'", nullptr);
        dbus_bus_add_match(m_connection, "type='signal',interface='org.kde.StatusNotifierWatcher'", nullptr);
        dbus_bus_add_match(m_connection, "type='signal',interface='org.freedesktop.DBus',member='NameOwnerChanged'",
                           nullptr);
        dbus_connection_add_filter(m_connection, &FakeWatcher::OnSignal, this, nullptr);
        m_thread = std::thread([this] {
            while (!m_stop && dbus_connection_read_write_dispatch(m_connection, 20)) {
            }
        });
    }
    ~FakeWatcher()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_connection) {
            dbus_connection_close(m_connection);
            dbus_connection_unref(m_connection);
        }
    }

    std::vector<std::string> Registered()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_registered;
    }
    // Waits (up to a generous bound) until the item has sent `count` signals named `name`.
    bool AwaitSignal(const std::string& name, int count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, win::test::Scaled(std::chrono::seconds(10)), [&] {
            return std::count(m_signals.begin(), m_signals.end(), name) >= count;
        });
    }

    bool HasOwner(const std::string& name) { return dbus_bus_name_has_owner(m_connection, name.c_str(), nullptr); }
    // Takes a host's name and registers it with the watcher on the bus, as a notification host
    // does; true when the watcher answered.
    bool RegisterAsHost()
    {
        const std::string name = "org.kde.StatusNotifierHost-" + std::to_string(getpid());
        if (dbus_bus_request_name(m_connection, name.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            return false;
        DBusMessage* call =
            dbus_message_new_method_call(kWatcher, "/StatusNotifierWatcher", kWatcher, "RegisterStatusNotifierHost");
        const char* p = name.c_str();
        dbus_message_append_args(call, DBUS_TYPE_STRING, &p, DBUS_TYPE_INVALID);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_connection, call, 5000, nullptr);
        dbus_message_unref(call);
        if (reply)
            dbus_message_unref(reply);
        return reply != nullptr;
    }
    // The items the watcher on the bus lists.
    std::vector<std::string> WatchersItems()
    {
        std::vector<std::string> items;
        DBusMessage* call = dbus_message_new_method_call(kWatcher, "/StatusNotifierWatcher",
                                                         "org.freedesktop.DBus.Properties", "Get");
        const char* interface = kWatcher;
        const char* property = "RegisteredStatusNotifierItems";
        dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_connection, call, 5000, nullptr);
        dbus_message_unref(call);
        if (!reply)
            return items;
        DBusMessageIter iter, variant, array;
        dbus_message_iter_init(reply, &iter);
        dbus_message_iter_recurse(&iter, &variant);
        dbus_message_iter_recurse(&variant, &array);
        for (; dbus_message_iter_get_arg_type(&array) == DBUS_TYPE_STRING; dbus_message_iter_next(&array))
            items.push_back(String(&array));
        dbus_message_unref(reply);
        return items;
    }

    ItemView Ask(const std::string& item)
    {
        ItemView view;
        DBusMessage* call = dbus_message_new_method_call(item.c_str(), "/StatusNotifierItem",
                                                         "org.freedesktop.DBus.Properties", "GetAll");
        const char* interface = kItemInterface;
        dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_connection, call, 5000, nullptr);
        dbus_message_unref(call);
        if (!reply)
            return view;
        DBusMessageIter iter, dict;
        dbus_message_iter_init(reply, &iter);
        dbus_message_iter_recurse(&iter, &dict);
        for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
            DBusMessageIter entry, value;
            dbus_message_iter_recurse(&dict, &entry);
            const char* name = nullptr;
            dbus_message_iter_get_basic(&entry, &name);
            dbus_message_iter_next(&entry);
            dbus_message_iter_recurse(&entry, &value);
            if (std::strcmp(name, "Title") == 0)
                view.title = String(&value);
            else if (std::strcmp(name, "ToolTip") == 0) {
                DBusMessageIter tip;
                dbus_message_iter_recurse(&value, &tip);
                dbus_message_iter_next(&tip); // icon name
                dbus_message_iter_next(&tip); // icon pictures
                view.tip = String(&tip);
            } else if (std::strcmp(name, "IconPixmap") == 0) {
                DBusMessageIter pictures, picture, bytes;
                dbus_message_iter_recurse(&value, &pictures);
                if (dbus_message_iter_get_arg_type(&pictures) != DBUS_TYPE_STRUCT)
                    continue;
                dbus_message_iter_recurse(&pictures, &picture);
                dbus_message_iter_get_basic(&picture, &view.iconWidth);
                dbus_message_iter_next(&picture);
                dbus_message_iter_get_basic(&picture, &view.iconHeight);
                dbus_message_iter_next(&picture);
                dbus_message_iter_recurse(&picture, &bytes);
                const uint8_t* data = nullptr;
                int n = 0;
                dbus_message_iter_get_fixed_array(&bytes, &data, &n);
                view.iconBytes.assign(data, data + n);
            }
        }
        dbus_message_unref(reply);
        return view;
    }
    // A question the item answers after whatever the bus sent it before (true when it did).
    bool RoundTrip(const std::string& item)
    {
        DBusMessage* call = dbus_message_new_method_call(item.c_str(), "/StatusNotifierItem",
                                                         "org.freedesktop.DBus.Introspectable", "Introspect");
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_connection, call, 5000, nullptr);
        dbus_message_unref(call);
        if (reply)
            dbus_message_unref(reply);
        return reply != nullptr;
    }
    // A click as the host reports it; true when the item answered.
    bool Click(const std::string& item, const char* method, int x, int y)
    {
        DBusMessage* call = dbus_message_new_method_call(item.c_str(), "/StatusNotifierItem", kItemInterface, method);
        dbus_int32_t px = x, py = y;
        dbus_message_append_args(call, DBUS_TYPE_INT32, &px, DBUS_TYPE_INT32, &py, DBUS_TYPE_INVALID);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_connection, call, 5000, nullptr);
        dbus_message_unref(call);
        if (reply)
            dbus_message_unref(reply);
        return reply != nullptr;
    }

private:
    static std::string String(DBusMessageIter* iter)
    {
        const char* s = "";
        if (dbus_message_iter_get_arg_type(iter) == DBUS_TYPE_STRING)
            dbus_message_iter_get_basic(iter, &s);
        return s;
    }
    static DBusHandlerResult OnMessage(DBusConnection* connection, DBusMessage* message, void* self)
    {
        auto* watcher = static_cast<FakeWatcher*>(self);
        DBusMessage* reply = nullptr;
        if (dbus_message_is_method_call(message, kWatcher, "RegisterStatusNotifierItem")) {
            const char* name = nullptr;
            dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
            {
                std::lock_guard<std::mutex> guard(watcher->m_lock);
                watcher->m_registered.push_back(name ? name : "");
            }
            reply = dbus_message_new_method_return(message);
        } else if (dbus_message_is_method_call(message, "org.freedesktop.DBus.Properties", "Get")) {
            reply = dbus_message_new_method_return(message);
            DBusMessageIter iter, variant;
            dbus_message_iter_init_append(reply, &iter);
            dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "b", &variant);
            dbus_bool_t host = watcher->m_hostRegistered;
            dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &host);
            dbus_message_iter_close_container(&iter, &variant);
        }
        if (!reply)
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        dbus_connection_send(connection, reply, nullptr);
        dbus_message_unref(reply);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    static DBusHandlerResult OnSignal(DBusConnection*, DBusMessage* message, void* self)
    {
        auto* watcher = static_cast<FakeWatcher*>(self);
        std::string seen;
        const char *name = nullptr, *oldOwner = nullptr, *newOwner = nullptr;
        if (dbus_message_is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged")) {
            // A name that lost its owner is recorded as "gone:<name>", one that got one as
            // "owned:<name>".
            if (dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &oldOwner,
                                      DBUS_TYPE_STRING, &newOwner, DBUS_TYPE_INVALID))
                seen = std::string(*newOwner ? "owned:" : "gone:") + name;
        } else if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL &&
                   (dbus_message_has_interface(message, kItemInterface) ||
                    dbus_message_has_interface(message, kWatcher)))
            seen = dbus_message_get_member(message);
        if (seen.empty())
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        {
            std::lock_guard<std::mutex> guard(watcher->m_lock);
            watcher->m_signals.push_back(seen);
        }
        watcher->m_changed.notify_all();
        return DBUS_HANDLER_RESULT_HANDLED;
    }

    DBusConnection* m_connection = nullptr;
    bool m_hostRegistered;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_registered;
    std::vector<std::string> m_signals;
};

// A 2 x 2 icon of four known colours, all opaque.
HICON MakeIcon(uint32_t first)
{
    const uint32_t colours[4] = {first, 0x00FF0000, 0x0000FF00, 0x000000FF};
    const uint8_t mask[8] = {};
    ICONINFO info;
    info.hbmColor = CreateBitmap(2, 2, 1, 32, colours);
    info.hbmMask = CreateBitmap(2, 2, 1, 1, mask);
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

NOTIFYICONDATA Record(HWND window, HICON icon, std::string_view tip)
{
    NOTIFYICONDATA data;
    data.hWnd = window;
    data.uID = 101;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallback;
    data.hIcon = icon;
    SetNotifyIconTip(data, tip);
    return data;
}

class TrayIconTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = win::test::MakeWindow(&handler);
        ASSERT_TRUE(window);
    }
    void TearDown() override
    {
        DestroyWindow(window);
        SetShellTrayHook(nullptr);
        SetShellTrayRectHook(nullptr);
    }
    // The callback messages that reached the window: their mouse messages.
    std::vector<LPARAM> Pump()
    {
        std::vector<LPARAM> mouse;
        MSG m;
        while (PeekMessage(&m, window, 0, 0, PM_REMOVE))
            if (m.message == kCallback && m.wParam == 101)
                mouse.push_back(m.lParam);
        return mouse;
    }

    win::test::Handler handler;
    HWND window = nullptr;
};

TEST_F(TrayIconTest, TipKeepsAtMost127BytesWithoutSplittingACharacter)
{
    const std::string e = "\xC3\xA9"; // two bytes
    const struct
    {
        std::string tip;
        std::string kept;
    } cases[] = {
        {"Double-click", "Double-click"},
        {std::string(127, 'a'), std::string(127, 'a')},
        {std::string(128, 'a'), std::string(127, 'a')},
        {std::string(126, 'a') + e, std::string(126, 'a')},
        {std::string(125, 'a') + e + "b", std::string(125, 'a') + e},
    };
    for (const auto& c : cases) {
        NOTIFYICONDATA data;
        std::memset(data.szTip, 'x', sizeof data.szTip);
        SetNotifyIconTip(data, c.tip);
        EXPECT_EQ(std::string(data.szTip), c.kept) << c.tip.size();
    }
}

TEST_F(TrayIconTest, HookSeesEveryCallAndAnswersForTheBus)
{
    std::vector<std::pair<DWORD, std::string>> calls;
    SetShellTrayHook([&](DWORD message, const NOTIFYICONDATA& data) {
        calls.emplace_back(message, data.szTip);
        return message != NIM_DELETE;
    });
    NOTIFYICONDATA data = Record(window, nullptr, "tip");
    EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &data));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &data));
    const std::vector<std::pair<DWORD, std::string>> expected{{NIM_ADD, "tip"}, {NIM_MODIFY, "tip"}, {NIM_DELETE, "tip"}};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, nullptr));
}

TEST_F(TrayIconTest, AddingFailsWithoutANotificationHost)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Running()) << "dbus-daemon (scripts/setup installs it)";
    const struct
    {
        const char* what;
        bool watcher;
        bool host;
    } cases[] = {{"no watcher on the bus", false, false}, {"a watcher without a host", true, false}};
    for (const auto& c : cases) {
        FakeWatcher watcher(bus.Address(), c.host, c.watcher);
        NOTIFYICONDATA data = Record(window, nullptr, "tip");
        EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << c.what;
        EXPECT_TRUE(watcher.Registered().empty()) << c.what;
        EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &data)) << c.what << ": nothing shown to change";
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    NOTIFYICONDATA data = Record(window, nullptr, "tip");
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << "no session bus";
}

TEST_F(TrayIconTest, ItemRegistersWithItsIconAndTipFollowsChangesAndPassesClicksOn)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Running()) << "dbus-daemon (scripts/setup installs it)";
    FakeWatcher watcher(bus.Address(), true);
    HICON first = MakeIcon(0x00102030), second = MakeIcon(0x00A0B0C0);
    NOTIFYICONDATA data = Record(window, first, std::string(130, 't'));
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << "one icon per window and id";
    ASSERT_EQ(watcher.Registered().size(), 1u);
    const std::string item = watcher.Registered()[0];
    EXPECT_EQ(item.rfind("org.kde.StatusNotifierItem-", 0), 0u) << item;

    ItemView view = watcher.Ask(item);
    EXPECT_EQ(view.title, std::string(127, 't'));
    EXPECT_EQ(view.tip, std::string(127, 't'));
    EXPECT_EQ(view.iconWidth, 2);
    EXPECT_EQ(view.iconHeight, 2);
    // ARGB, most significant byte first, row by row.
    const std::vector<uint8_t> firstBytes{0xFF, 0x10, 0x20, 0x30, 0xFF, 0xFF, 0x00, 0x00,
                                          0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF};
    EXPECT_EQ(view.iconBytes, firstBytes);

    NOTIFYICONDATA change = Record(window, second, "second");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &change));
    EXPECT_TRUE(watcher.AwaitSignal("NewIcon", 1));
    EXPECT_TRUE(watcher.AwaitSignal("NewToolTip", 1));
    view = watcher.Ask(item);
    EXPECT_EQ(view.tip, "second");
    ASSERT_EQ(view.iconBytes.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(view.iconBytes.begin(), view.iconBytes.begin() + 4),
              (std::vector<uint8_t>{0xFF, 0xA0, 0xB0, 0xC0}));

    RECT at{};
    EXPECT_FALSE(Shell_NotifyIconGetRect(window, 101, &at)) << "no place told yet";
    ASSERT_TRUE(watcher.Click(item, "Activate", 900, 750));
    ASSERT_TRUE(watcher.Click(item, "ContextMenu", 0, 0));
    ASSERT_TRUE(watcher.Click(item, "SecondaryActivate", 0, 0));
    EXPECT_EQ(Pump(), (std::vector<LPARAM>{WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_MBUTTONUP}));
    ASSERT_TRUE(Shell_NotifyIconGetRect(window, 101, &at));
    EXPECT_EQ(at.left, 900);
    EXPECT_EQ(at.top, 750) << "a click at (0, 0) tells no place";

    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
    EXPECT_TRUE(watcher.AwaitSignal("gone:" + item, 1)) << "the host sees the icon go";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &data));
    DestroyIcon(first);
    DestroyIcon(second);
}

} // namespace traytest

namespace traytest {

TEST_F(TrayIconTest, WhenTheWatcherLeavesTheIconIsForgottenAndANewHostTakesItAgain)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Running()) << "dbus-daemon (scripts/setup installs it)";
    FakeWatcher observer(bus.Address(), false, false);
    auto watcher = std::make_unique<FakeWatcher>(bus.Address(), true);
    NOTIFYICONDATA data = Record(window, nullptr, "tip");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    const std::string item = watcher->Registered().at(0);
    NOTIFYICONDATA probe = data;
    probe.uFlags = 0;
    EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &probe)) << "still shown";

    watcher.reset();
    ASSERT_TRUE(observer.AwaitSignal(std::string("gone:") + kWatcher, 1));
    // The bus told the item before it passes on this later question.
    ASSERT_TRUE(observer.RoundTrip(item));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &probe)) << "no host shows it";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &data)) << "forgotten";
    EXPECT_TRUE(observer.AwaitSignal("gone:" + item, 1)) << "off the bus";

    FakeWatcher next(bus.Address(), true);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    EXPECT_EQ(next.Registered().size(), 1u);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
}

// The watcher Debian ships (status-notifier-watcher) in place of the test's own: it refuses the
// icon until a host registers, then lists it, and drops it when it goes.
TEST_F(TrayIconTest, ARealWatcherTakesTheIconOnceAHostRuns)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Running()) << "dbus-daemon (scripts/setup installs it)";
    FakeWatcher host(bus.Address(), false, false);
    pid_t watcherPid = 0;
    char* argv[] = {const_cast<char*>("status-notifier-watcher"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawnp(&watcherPid, "status-notifier-watcher", &actions, nullptr, argv, environ), 0)
        << "status-notifier-watcher (scripts/setup installs it)";
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_TRUE(host.HasOwner(kWatcher) || host.AwaitSignal(std::string("owned:") + kWatcher, 1));

    NOTIFYICONDATA data = Record(window, MakeIcon(0x00102030), "kesto");
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << "a watcher without a host";
    ASSERT_TRUE(host.RegisterAsHost());
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    std::vector<std::string> items = host.WatchersItems();
    ASSERT_EQ(items.size(), 1u);
    // Listed by bus name, with the object's path after it by some watchers.
    const std::string item = items[0].substr(0, items[0].find('/'));
    EXPECT_EQ(host.Ask(item).tip, "kesto");

    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
    EXPECT_TRUE(host.AwaitSignal("StatusNotifierItemUnregistered", 1));
    EXPECT_TRUE(host.WatchersItems().empty());
    DestroyIcon(data.hIcon);
    kill(watcherPid, SIGTERM);
    waitpid(watcherPid, nullptr, 0);
}

} // namespace traytest
