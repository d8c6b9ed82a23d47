// The tray icon's item on a private session bus, sent messages of any kind, interface, member and
// arguments by another program on the bus, as a host or anyone else could. Only the documented
// calls with their documented arguments are answered with a result (a click passed on to the
// program's window, a scroll taken and ignored, a known property, the description); every other
// call gets an error, and nothing but those clicks ever reaches the window.
//
// Each input ends with the item's thread at rest, waiting for the bus again (by then it has let go
// of everything it took for the input) and with nothing left unread on the sender's connection,
// so that libFuzzer's leak check, run on any input that allocated more than it freed and given up
// after a thousand such runs, runs for a true leak only and all run long, instead of on a good part
// of the inputs whose answer came before the item's thread was done.
#include "fuzz/PieceInput.h"
#include "platform/shell/StatusNotifierItem.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/platform/shell/SessionBusKit.h"

#include <dbus/dbus.h>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr win::UINT kCallback = win::WM_USER + 1;
constexpr win::UINT kIconId = 101;
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
constexpr char kIntrospectable[] = "org.freedesktop.DBus.Introspectable";
constexpr char kPeer[] = "org.freedesktop.DBus.Peer";
constexpr const char* kInterfaces[] = {traytest::kItemInterface, kProperties, kIntrospectable, kPeer,
                                       traytest::kWatcher, "org.example.Other", nullptr};
constexpr const char* kMembers[] = {"Activate", "SecondaryActivate", "ContextMenu", "Scroll", "Get", "GetAll",
                                    "Set", "Introspect", "Ping", "ProvideXdgActivationToken", "Quit"};
constexpr const char* kPropertyNames[] = {"Category", "Id",         "Title",   "Status",    "WindowId",
                                          "IconName", "IconPixmap", "ToolTip", "ItemIsMenu", "Menu"};
struct Click
{
    const char* member;
    win::LPARAM mouse;
} constexpr kClicks[] = {{"Activate", win::WM_LBUTTONDBLCLK},
                         {"SecondaryActivate", win::WM_MBUTTONUP},
                         {"ContextMenu", win::WM_RBUTTONUP}};

// The process's threads, by id.
std::set<long> Threads()
{
    std::set<long> ids;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* task = readdir(tasks))
            if (task->d_name[0] != '.')
                ids.insert(std::strtol(task->d_name, nullptr, 10));
        closedir(tasks);
    }
    return ids;
}

// The text of a small file of /proc, read without the heap (it is read between the counts of
// allocations).
bool ReadProc(const char* path, char (&text)[512])
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    text[n > 0 ? n : 0] = 0;
    return n > 0;
}

// Whether the thread sleeps in poll: the item's thread waits there for the bus between messages
// (a poll that only asks whether the socket can take a reply does not sleep).
bool SleepsInPoll(long thread)
{
    char path[64], stat[512], call[512];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/stat", thread);
    if (!ReadProc(path, stat))
        return true; // gone: nothing left to wait for
    const char* afterName = std::strrchr(stat, ')');
    if (!afterName || afterName[1] != ' ' || afterName[2] != 'S')
        return false;
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/syscall", thread);
    if (!ReadProc(path, call))
        return true;
    const long number = std::strtol(call, nullptr, 10);
    return number == SYS_poll || number == SYS_ppoll;
}

struct Kit
{
    Kit()
    {
        if (!bus.Running())
            std::abort(); // dbus-daemon (scripts/setup installs it)
        win::WNDCLASS wc{};
        wc.lpfnWndProc = win::DefWindowProc;
        wc.lpszClassName = "TrayItemFuzz";
        win::RegisterClass(&wc);
        window = win::CreateWindow("TrayItemFuzz", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr, nullptr, nullptr);
        const std::set<long> before = Threads();
        item = win::shell::StatusNotifierItem::Register(window, kIconId, kCallback, {}, "tip");
        if (!item || watcher.Registered().empty())
            std::abort();
        // The one thread the item started: the one that answers the bus.
        for (long thread : Threads())
            if (!before.contains(thread))
                itemThread = thread;
        if (!itemThread)
            std::abort();
        name = watcher.Registered().front();
        sender = dbus_connection_open_private(bus.Address().c_str(), nullptr);
        if (!sender || !dbus_bus_register(sender, nullptr))
            std::abort();
        dbus_connection_set_exit_on_disconnect(sender, FALSE);
    }
    ~Kit()
    {
        dbus_connection_close(sender);
        dbus_connection_unref(sender);
        item.reset();
        win::DestroyWindow(window);
    }
    traytest::PrivateBus bus;
    traytest::FakeWatcher watcher{bus.Address(), true};
    win::HWND window = nullptr;
    std::unique_ptr<win::shell::StatusNotifierItem> item;
    std::string name;
    DBusConnection* sender = nullptr;
    long itemThread = 0;

    // Until the item's thread waits for the bus again, for a second at most (a machine that busy
    // only costs a leak check).
    void WaitForTheItemToRest() const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!SleepsInPoll(itemThread) && std::chrono::steady_clock::now() < until)
            sched_yield();
    }
};

// Ended at exit, which stops the bus's daemon.
Kit& TheKit()
{
    static Kit kit;
    return kit;
}

// A text the bus carries: printable ASCII only (the library refuses other strings outright).
std::string Printable(std::string text)
{
    for (char& c : text)
        if (c < 0x20 || c > 0x7e)
            c = '.';
    return text;
}

// The message's arguments: strings, integers and the other basic kinds, as the input says.
void AppendArguments(DBusMessage* message, PieceInput& in)
{
    DBusMessageIter iter;
    dbus_message_iter_init_append(message, &iter);
    for (int count = in.byte() % 5; count > 0; --count) {
        const uint8_t kind = in.byte();
        switch (kind % 6) {
        case 0: {
            dbus_int32_t v = dbus_int32_t(in.number());
            dbus_message_iter_append_basic(&iter, DBUS_TYPE_INT32, &v);
            break;
        }
        case 1: {
            // The documented texts most of the time, so that known properties come up.
            const std::string text = kind & 0x80 ? Printable(in.text())
                                     : kind & 0x40 ? kPropertyNames[in.byte() % 10]
                                                   : traytest::kItemInterface;
            const char* p = text.c_str();
            dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &p);
            break;
        }
        case 2: {
            dbus_uint32_t v = in.number();
            dbus_message_iter_append_basic(&iter, DBUS_TYPE_UINT32, &v);
            break;
        }
        case 3: {
            dbus_bool_t v = in.byte() & 1;
            dbus_message_iter_append_basic(&iter, DBUS_TYPE_BOOLEAN, &v);
            break;
        }
        case 4: {
            unsigned char v = in.byte();
            dbus_message_iter_append_basic(&iter, DBUS_TYPE_BYTE, &v);
            break;
        }
        default: {
            double v = double(int32_t(in.number()));
            dbus_message_iter_append_basic(&iter, DBUS_TYPE_DOUBLE, &v);
            break;
        }
        }
    }
}

// What the item must answer with a result: the documented calls with their arguments. A call
// without an interface is taken as the one its member names.
bool Documented(const char* interface, const std::string& member, DBusMessage* message)
{
    auto is = [&](const char* i, const char* m) { return (!interface || std::strcmp(interface, i) == 0) && member == m; };
    const std::string signature = dbus_message_get_signature(message);
    for (const Click& click : kClicks)
        if (is(traytest::kItemInterface, click.member))
            return signature == "ii";
    if (is(traytest::kItemInterface, "Scroll"))
        return signature == "is";
    if (is(kIntrospectable, "Introspect"))
        return signature.empty();
    const char* asked = nullptr;
    const char* property = nullptr;
    if (is(kProperties, "GetAll"))
        return signature == "s" && dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &asked, DBUS_TYPE_INVALID) &&
               std::strcmp(asked, traytest::kItemInterface) == 0;
    if (is(kProperties, "Get")) {
        if (signature != "ss" || !dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &asked, DBUS_TYPE_STRING,
                                                        &property, DBUS_TYPE_INVALID) ||
            std::strcmp(asked, traytest::kItemInterface) != 0)
            return false;
        for (const char* known : kPropertyNames)
            if (std::strcmp(known, property) == 0 && std::strcmp(known, "Menu") != 0)
                return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Kit& kit = TheKit();
    PieceInput in(data, size);
    const uint8_t shape = in.byte();
    const char* interface = kInterfaces[(shape >> 1) % 7];
    const uint8_t pick = in.byte();
    std::string member = kMembers[pick % 11];
    if (pick >= 240) { // a member of any letters
        member.clear();
        for (char c : in.text())
            member.push_back(char('a' + static_cast<unsigned char>(c) % 26));
        if (member.empty())
            member = "x";
    }
    const bool signal = shape & 1;
    DBusMessage* message =
        signal ? dbus_message_new_signal("/StatusNotifierItem", interface ? interface : traytest::kItemInterface,
                                         member.c_str())
               : dbus_message_new_method_call(kit.name.c_str(), "/StatusNotifierItem", interface, member.c_str());
    if (signal)
        dbus_message_set_destination(message, kit.name.c_str());
    AppendArguments(message, in);
    const bool documented = !signal && Documented(interface, member, message);

    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = nullptr;
    if (signal) {
        // A signal has no answer: a question after it, answered after it, tells it was handled.
        dbus_connection_send(kit.sender, message, nullptr);
        DBusMessage* ask = dbus_message_new_method_call(kit.name.c_str(), "/StatusNotifierItem", kIntrospectable,
                                                        "Introspect");
        reply = dbus_connection_send_with_reply_and_block(kit.sender, ask, 10000, &error);
        dbus_message_unref(ask);
    } else {
        reply = dbus_connection_send_with_reply_and_block(kit.sender, message, 10000, &error);
    }
    dbus_message_unref(message);
    kit.WaitForTheItemToRest();
    // What else came goes: the library answers even a signal of the peer interface with an error,
    // which would wait unread for the rest of the run.
    while (DBusMessage* stray = dbus_connection_pop_message(kit.sender))
        dbus_message_unref(stray);
    const bool answered = reply != nullptr;
    const bool failed = dbus_error_is_set(&error);
    if (reply)
        dbus_message_unref(reply);
    dbus_error_free(&error);
    // Every call is answered, with an error unless it is documented (the bus's own peer calls
    // answer for the library).
    if (!answered && !failed)
        __builtin_trap();
    if (!signal && (!interface || std::strcmp(interface, kPeer) != 0) && answered != documented)
        __builtin_trap();

    // A click reaches the window for a documented click only, once.
    int clicks = 0;
    win::MSG msg;
    while (win::PeekMessage(&msg, kit.window, 0, 0, win::PM_REMOVE)) {
        bool expected = false;
        for (const Click& click : kClicks)
            expected = expected || (documented && member == click.member && msg.lParam == click.mouse);
        if (msg.message != kCallback || msg.wParam != kIconId || !expected || ++clicks > 1)
            __builtin_trap();
    }
    return 0;
}
