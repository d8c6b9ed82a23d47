/*
 * Gives tray icon tests both the bus and the other side of the conversation, over real D-Bus
 * connections. PrivateBus comes first: it starts the daemon and publishes its address, which the
 * test then hands to FakeWatcher. A FakeWatcher uses one connection from two threads: its own
 * thread dispatches registrations and signals into lists under a lock, while the test's thread
 * sends blocking questions and reads the lists. What an item sends can therefore show up a little
 * later, and AwaitSignal is there to wait for it. Watchers have to be destroyed before the bus
 * they are connected to.
 */
#pragma once
// A session bus of a test's own (dbus-daemon started for it) and a small watcher standing in for
// the desktop's notification host: it takes registrations, tells whether a host runs, hears the
// items' signals, and asks items as a host does.

#include "testing/support/Deadline.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace traytest {

constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";

// A session bus of the test's own: dbus-daemon started for it, its address in the environment
// while it runs.
class PrivateBus
{
public:
    PrivateBus()
    {
        int fds[2];
        // A plain pipe, without close-on-exec: the daemon has to inherit the write end, whose
        // number it is told on its command line.
        if (pipe(fds) != 0)
            return;
        const std::string printTo = "--print-address=" + std::to_string(fds[1]);
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"), const_cast<char*>("--nopidfile"),
                        const_cast<char*>(printTo.c_str()), nullptr};
        m_pid = fork();
        if (m_pid == 0) {
            // It ends with the process that started it, even one that crashed; its output (a
            // lower descriptor limit when not root) stays out of the test's.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            close(fds[0]);
            execvp("dbus-daemon", argv);
            // A child that could not start the daemon must not run the test program's exit
            // handlers or flush its copied output buffers, as exit would.
            _exit(127);
        }
        // 0 marks that there is no daemon. A -1 left here would pass the checks below and have the
        // destructor signal every process within reach.
        if (m_pid < 0)
            m_pid = 0;
        // With the parent's write end closed, the loop below meets end of file if the daemon dies
        // without printing an address; otherwise it would wait forever.
        close(fds[1]);
        char c;
        while (m_pid && read(fds[0], &c, 1) == 1 && c != '\n')
            m_address += c;
        close(fds[0]);
        // No value in m_previous stands for a variable that was not set, so the destructor can
        // tell that from an empty one and unset it again.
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
    // An empty address means that the pipe, the fork or the daemon's start failed; tests check
    // this before anything else.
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
    // With ownName false the connection listens and asks without being the watcher, so another
    // FakeWatcher or a real program can hold the name beside it.
    FakeWatcher(const std::string& address, bool hostRegistered, bool ownName = true)
        : m_hostRegistered(hostRegistered)
    {
        // The test's thread and m_thread share the connection, so libdbus has to have its locks
        // before the connection is made.
        dbus_threads_init_default();
        // A private connection gives each watcher its own identity on the bus even within one
        // process, and its owner may close it, which is not allowed for a shared one. Opening by
        // address does not introduce it to the bus; dbus_bus_register does, and must come before
        // names are requested.
        m_connection = dbus_connection_open_private(address.c_str(), nullptr);
        if (!m_connection || !dbus_bus_register(m_connection, nullptr))
            return;
        // A bus that ends while a watcher is connected must not take the test process with it.
        dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
        if (ownName)
            dbus_bus_request_name(m_connection, kWatcher, DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr);
        const DBusObjectPathVTable table{nullptr, &FakeWatcher::OnMessage, nullptr, nullptr, nullptr, nullptr};
        dbus_connection_register_object_path(m_connection, "/StatusNotifierWatcher", &table, this);
        // Broadcast signals reach just those connections that asked for them. With a null error
        // the rule is sent without waiting for an answer, but the bus takes a connection's
        // messages in order, so a later question on this connection is answered with the rules in
        // force.
        dbus_bus_add_match(m_connection, "type='signal',interface='org.kde.StatusNotifierItem'", nullptr);
        dbus_bus_add_match(m_connection, "type='signal',interface='org.kde.StatusNotifierWatcher'", nullptr);
        dbus_bus_add_match(m_connection, "type='signal',interface='org.freedesktop.DBus',member='NameOwnerChanged'",
                           nullptr);
        dbus_connection_add_filter(m_connection, &FakeWatcher::OnSignal, this, nullptr);
        // Started last: messages that came in earlier wait in the queue, so none is dispatched
        // before its handler is in place. The 20 ms limit bounds how long the loop waits before it
        // looks at m_stop again; it also ends when the connection is lost.
        m_thread = std::thread([this] {
            while (!m_stop && dbus_connection_read_write_dispatch(m_connection, 20)) {
            }
        });
    }
    ~FakeWatcher()
    {
        // The thread has to be done with the connection before it is closed, and a private
        // connection must be closed before its last reference goes. The thread is not joinable
        // when the constructor gave up early.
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
        // Returns a copy, as the other thread may append while the caller reads.
        std::lock_guard<std::mutex> guard(m_lock);
        return m_registered;
    }
    // Waits (up to a generous bound) until the item has sent `count` signals named `name`.
    bool AwaitSignal(const std::string& name, int count)
    {
        // Signals are kept from the start and not removed, so one that came before the call counts
        // at once, and waiting for a second one of the same name takes a count of 2.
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
        // The process id tells hosts of different test processes apart. A second call on the same
        // connection is told it already owns the name, which is not the answer wanted below, and
        // returns false.
        const std::string name = "org.kde.StatusNotifierHost-" + std::to_string(getpid());
        if (dbus_bus_request_name(m_connection, name.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            return false;
        DBusMessage* call =
            dbus_message_new_method_call(kWatcher, "/StatusNotifierWatcher", kWatcher, "RegisterStatusNotifierHost");
        const char* p = name.c_str();
        dbus_message_append_args(call, DBUS_TYPE_STRING, &p, DBUS_TYPE_INVALID);
        // An error answer and no answer within 5000 ms both come back as null.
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
        // The answer is a variant holding an array of strings: the first step goes into the
        // variant, the second into the array. With an empty array the type is not a string, and
        // the loop does not run.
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
        // Without an answer the view keeps its defaults, so the caller sees empty texts and a
        // picture of 0 x 0.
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
                // The tool tip is a structure of icon name, pictures, title and text; after two
                // steps the iterator stands on the title.
                dbus_message_iter_recurse(&value, &tip);
                dbus_message_iter_next(&tip); // icon name
                dbus_message_iter_next(&tip); // icon pictures
                view.tip = String(&tip);
            } else if (std::strcmp(name, "IconPixmap") == 0) {
                DBusMessageIter pictures, picture, bytes;
                dbus_message_iter_recurse(&value, &pictures);
                // An empty list has no picture to enter; width and height then stay 0.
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
                // data points into the message, so the bytes are copied before the reply is
                // released.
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

    // A call of the caller's making (taken over); the error's name, or "" for a result.
    std::string Call(DBusMessage* call)
    {
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_connection, call, 5000, &error);
        dbus_message_unref(call);
        // Copied here because dbus_error_free releases the text that error.name points to.
        const std::string name = reply ? "" : error.name ? error.name : "no answer";
        if (reply)
            dbus_message_unref(reply);
        dbus_error_free(&error);
        return name;
    }

private:
    static std::string String(DBusMessageIter* iter)
    {
        // A value of another type gives "", since get_basic would write something into s that is
        // not a pointer to text.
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
                // Recorded before the answer is sent, so whoever has received the answer finds the
                // name in Registered. A call without a text argument is recorded as "" and still
                // counts.
                watcher->m_registered.push_back(name ? name : "");
            }
            reply = dbus_message_new_method_return(message);
        } else if (dbus_message_is_method_call(message, "org.freedesktop.DBus.Properties", "Get")) {
            // The property's name is not looked at: whatever is asked for is answered with the
            // host flag, as a variant holding a boolean.
            reply = dbus_message_new_method_return(message);
            DBusMessageIter iter, variant;
            dbus_message_iter_init_append(reply, &iter);
            dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "b", &variant);
            dbus_bool_t host = watcher->m_hostRegistered;
            dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &host);
            dbus_message_iter_close_container(&iter, &variant);
        }
        // For a call left unhandled libdbus sends an unknown-method error itself, so the caller
        // does not have to wait for its timeout.
        if (!reply)
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        dbus_connection_send(connection, reply, nullptr);
        dbus_message_unref(reply);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    // A filter sees a message before the object path's handler does, so method calls have to be
    // passed on as not yet handled; otherwise OnMessage would not get them.
    static DBusHandlerResult OnSignal(DBusConnection*, DBusMessage* message, void* self)
    {
        auto* watcher = static_cast<FakeWatcher*>(self);
        std::string seen;
        // An empty new owner means the name is free: a change of X from ":1.7" to "" is recorded
        // as "gone:X", while a handover from one owner to another counts as "owned:X".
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
    // Set before m_thread starts and not changed afterwards, so OnMessage reads it without the
    // lock.
    bool m_hostRegistered;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // Guards m_registered and m_signals, which m_thread fills and the test's thread reads.
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_registered;
    std::vector<std::string> m_signals;
};

} // namespace traytest
