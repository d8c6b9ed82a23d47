// The notification-area icon: the recording hook, the tip's cut, and the icon as a
// StatusNotifierItem on a private session bus with a small watcher standing in for the desktop's
// notification host.

#include "platform/shell/TrayIcon.h"

#include "platform/base/Utf8.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/Deadline.h"
#include "tests/platform/shell/SessionBusKit.h"
#include "tests/platform/user/core/UserCoreTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace win;

namespace traytest {

// Record asks for this message and Pump looks for it; from WM_USER on, numbers are left to a
// window's own use, so no system message can be taken for it.
constexpr UINT kCallback = WM_USER + 1;

// A 2 x 2 icon of four known colours, all opaque.
HICON MakeIcon(uint32_t first)
{
    // Colours are 0x00RRGGBB with the top byte left 0; the all-zero mask is what makes the pixels
    // opaque, and the item is expected to show them with alpha 0xFF.
    const uint32_t colours[4] = {first, 0x00FF0000, 0x0000FF00, 0x000000FF};
    const uint8_t mask[8] = {};
    ICONINFO info;
    info.hbmColor = CreateBitmap(2, 2, 1, 32, colours);
    info.hbmMask = CreateBitmap(2, 2, 1, 1, mask);
    HICON icon = CreateIconIndirect(&info);
    // The bitmaps go here while the icon is read later, so the icon has to hold its own copy of
    // the pixels.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

NOTIFYICONDATA Record(HWND window, HICON icon, std::string_view tip)
{
    NOTIFYICONDATA data;
    data.hWnd = window;
    // Window and id together name the icon; Pump and the questions about its place use the same
    // 101.
    data.uID = 101;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallback;
    data.hIcon = icon;
    // The tip goes through the cut, so a longer text reaches Shell_NotifyIcon with at most 127
    // bytes.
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
        // A hook stays set beyond the test body, and the one set below refers to that test's local
        // variables, so it has to be taken off before the next test.
        SetShellTrayHook(nullptr);
        SetShellTrayRectHook(nullptr);
    }
    // The callback messages that reached the window: their mouse messages.
    std::vector<LPARAM> Pump()
    {
        // wParam carries the icon's id and lParam the mouse message. The window's queue is
        // emptied, so the next call reports just what came since.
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
    // The limit falls in the middle of a character in the fourth case: 126 letters and two bytes
    // make 128, byte 127 is the first half of the character, and so both halves are dropped. In
    // the last case the character ends exactly at 125 + 2 = 127, and the letter after it goes.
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
        // Filled with other characters first, so that a tip written without its closing zero is
        // not hidden by memory that was zero already.
        std::memset(data.szTip, 'x', sizeof data.szTip);
        SetNotifyIconTip(data, c.tip);
        EXPECT_EQ(std::string(data.szTip), c.kept) << c.tip.size();
    }
}

TEST_F(TrayIconTest, HookSeesEveryCallAndAnswersForTheBus)
{
    std::vector<std::pair<DWORD, std::string>> calls;
    // No bus is started here: the hook's answer becomes the call's result. Turning down just
    // NIM_DELETE shows that the value is passed through and not made up.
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
    // The hook would say true to NIM_ADD, so the false comes from the missing record itself.
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, nullptr));
}

TEST_F(TrayIconTest, AddingFailsWithoutANotificationHost)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Running()) << "dbus-daemon (scripts/setup installs it)";
    // watcher tells whether the watcher's name is taken, host what is answered when asked for a
    // running host. FakeWatcher's constructor takes the two in the opposite order.
    const struct
    {
        const char* what;
        bool watcher;
        bool host;
    } cases[] = {{"no watcher on the bus", false, false}, {"a watcher without a host", true, false}};
    for (const auto& c : cases) {
        // Built anew in each round and gone at its end, so the first round's connection plays no
        // part in the second.
        FakeWatcher watcher(bus.Address(), c.host, c.watcher);
        NOTIFYICONDATA data = Record(window, nullptr, "tip");
        EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << c.what;
        EXPECT_TRUE(watcher.Registered().empty()) << c.what;
        EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &data)) << c.what << ": nothing shown to change";
    }
    // The daemon still runs, but without its address in the environment there is no bus to find.
    // The destructor of bus sets the variable back to what it was.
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
    // Two calls to add, one registration: the refused call must not reach the watcher.
    ASSERT_EQ(watcher.Registered().size(), 1u);
    const std::string item = watcher.Registered()[0];
    EXPECT_EQ(item.rfind("org.kde.StatusNotifierItem-", 0), 0u) << item;

    ItemView view = watcher.Ask(item);
    // Record cut the 130 bytes to 127 before the item was made; title and tip both carry that
    // text.
    EXPECT_EQ(view.title, std::string(127, 't'));
    EXPECT_EQ(view.tip, std::string(127, 't'));
    EXPECT_EQ(view.iconWidth, 2);
    EXPECT_EQ(view.iconHeight, 2);
    // ARGB, most significant byte first, row by row.
    const std::vector<uint8_t> firstBytes{0xFF, 0x10, 0x20, 0x30, 0xFF, 0xFF, 0x00, 0x00,
                                          0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF};
    // The first pixel, 0x00102030, becomes FF 10 20 30; four pixels of four bytes make 16.
    EXPECT_EQ(view.iconBytes, firstBytes);

    NOTIFYICONDATA change = Record(window, second, "second");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &change));
    // The signals arrive on the watcher's thread, so they are waited for; after that the item is
    // asked again for its new contents.
    EXPECT_TRUE(watcher.AwaitSignal("NewIcon", 1));
    EXPECT_TRUE(watcher.AwaitSignal("NewToolTip", 1));
    view = watcher.Ask(item);
    EXPECT_EQ(view.tip, "second");
    // Fatal, because the next check takes the first four bytes without looking whether they are
    // there.
    ASSERT_EQ(view.iconBytes.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(view.iconBytes.begin(), view.iconBytes.begin() + 4),
              (std::vector<uint8_t>{0xFF, 0xA0, 0xB0, 0xC0}));

    RECT at{};
    EXPECT_FALSE(Shell_NotifyIconGetRect(window, 101, &at)) << "no place told yet";
    // The three methods come out as a left double click, a right button up and a middle button up,
    // in the order they were sent. The first alone carries a place.
    ASSERT_TRUE(watcher.Click(item, "Activate", 900, 750));
    ASSERT_TRUE(watcher.Click(item, "ContextMenu", 0, 0));
    ASSERT_TRUE(watcher.Click(item, "SecondaryActivate", 0, 0));
    EXPECT_EQ(Pump(), (std::vector<LPARAM>{WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_MBUTTONUP}));
    // Asked after the two clicks at (0, 0), so the place 900, 750 has to have survived them.
    ASSERT_TRUE(Shell_NotifyIconGetRect(window, 101, &at));
    EXPECT_EQ(at.left, 900);
    EXPECT_EQ(at.top, 750) << "a click at (0, 0) tells no place";

    // The first record will do although the icon has been changed since: window and id are what
    // find it.
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
    EXPECT_TRUE(watcher.AwaitSignal("gone:" + item, 1)) << "the host sees the icon go";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &data));
    DestroyIcon(first);
    DestroyIcon(second);
}

// A call whose arguments are not the documented ones is no host's: it gets an error and never
// reaches the program as a click.
TEST_F(TrayIconTest, CallsWithOtherArgumentsThanTheDocumentedOnesAreRefusedAndNeverClick)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Running()) << "dbus-daemon (scripts/setup installs it)";
    FakeWatcher watcher(bus.Address(), true);
    HICON icon = MakeIcon(0x00102030);
    NOTIFYICONDATA data = Record(window, icon, "tip");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    ASSERT_EQ(watcher.Registered().size(), 1u);
    const std::string item = watcher.Registered()[0];
    // The longer argument lists begin with the right ones and go on with one too many, so a check
    // that reads just what it needs would let them pass.
    struct Case
    {
        const char* interface;
        const char* member;
        const char* arguments; // i: an integer, s: a text, b: a truth value
        const char* error;     // null: a result
    } cases[] = {
        {kItemInterface, "Activate", "ii", nullptr},
        {kItemInterface, "Activate", "iis", DBUS_ERROR_INVALID_ARGS},
        {kItemInterface, "ContextMenu", "iii", DBUS_ERROR_INVALID_ARGS},
        {kItemInterface, "Scroll", "is", nullptr},
        {kItemInterface, "Scroll", "ib", DBUS_ERROR_INVALID_ARGS},
        {kItemInterface, "Scroll", "", DBUS_ERROR_INVALID_ARGS},
        {"org.freedesktop.DBus.Properties", "Get", "ss", nullptr},
        {"org.freedesktop.DBus.Properties", "Get", "sss", DBUS_ERROR_UNKNOWN_PROPERTY},
        {"org.freedesktop.DBus.Properties", "GetAll", "si", DBUS_ERROR_UNKNOWN_PROPERTY},
        {"org.freedesktop.DBus.Introspectable", "Introspect", "s", DBUS_ERROR_INVALID_ARGS},
        {kItemInterface, "Quit", "", DBUS_ERROR_UNKNOWN_METHOD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + "(" + c.arguments + ")");
        DBusMessage* call = dbus_message_new_method_call(item.c_str(), "/StatusNotifierItem", c.interface, c.member);
        DBusMessageIter iter;
        dbus_message_iter_init_append(call, &iter);
        // Texts are handed out in this order: "ss" sends the item interface and Title, and "sss"
        // adds the third. Scroll takes its direction, "vertical", straight from index 2.
        const char* texts[] = {kItemInterface, "Title", "vertical"};
        int nextText = 0;
        for (const char* a = c.arguments; *a; ++a) {
            dbus_int32_t number = 7;
            dbus_bool_t truth = TRUE;
            if (*a == 'i')
                dbus_message_iter_append_basic(&iter, DBUS_TYPE_INT32, &number);
            else if (*a == 'b')
                dbus_message_iter_append_basic(&iter, DBUS_TYPE_BOOLEAN, &truth);
            else
                dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING,
                                               &texts[std::string(c.member) == "Scroll" ? 2 : nextText++]);
        }
        // Call releases the message, so it is not unreferenced here.
        EXPECT_EQ(watcher.Call(call), c.error ? c.error : "");
        // The queue is emptied in each round, so a message counts for the call that caused it.
        // Activate(ii) is the one row that expects 1; the Scroll that succeeds expects 0.
        EXPECT_EQ(Pump().size(), std::string(c.member) == "Activate" && !c.error ? 1u : 0u);
    }
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
    DestroyIcon(icon);
}

} // namespace traytest

namespace traytest {

TEST_F(TrayIconTest, WhenTheWatcherLeavesTheIconIsForgottenAndANewHostTakesItAgain)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Running()) << "dbus-daemon (scripts/setup installs it)";
    // Holds no name and is a connection of its own, so it goes on hearing the bus when the watcher
    // is destroyed.
    FakeWatcher observer(bus.Address(), false, false);
    // On the heap so that it can be ended in the middle of the test.
    auto watcher = std::make_unique<FakeWatcher>(bus.Address(), true);
    NOTIFYICONDATA data = Record(window, nullptr, "tip");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    const std::string item = watcher->Registered().at(0);
    NOTIFYICONDATA probe = data;
    // Without flags the change alters nothing, and its result alone tells whether the icon is
    // still known.
    probe.uFlags = 0;
    EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &probe)) << "still shown";

    watcher.reset();
    // Two waits are needed: this one shows that the bus has let the name go, the next that the
    // item has been told. A check right after the reset could still find the icon shown.
    ASSERT_TRUE(observer.AwaitSignal(std::string("gone:") + kWatcher, 1));
    // The bus told the item before it passes on this later question.
    ASSERT_TRUE(observer.RoundTrip(item));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &probe)) << "no host shows it";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &data)) << "forgotten";
    EXPECT_TRUE(observer.AwaitSignal("gone:" + item, 1)) << "off the bus";

    FakeWatcher next(bus.Address(), true);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    // This watcher's list starts empty, so the one entry comes from adding the same record again.
    EXPECT_EQ(next.Registered().size(), 1u);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
}

// The watcher Debian ships (status-notifier-watcher) in place of the test's own: it refuses the
// icon until a host registers, then lists it, and drops it when it goes.
TEST_F(TrayIconTest, ARealWatcherTakesTheIconOnceAHostRuns)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Running()) << "dbus-daemon (scripts/setup installs it)";
    // Neither takes the watcher's name nor is a host yet: the name is left to the program started
    // below.
    FakeWatcher host(bus.Address(), false, false);
    pid_t watcherPid = 0;
    char* argv[] = {const_cast<char*>("status-notifier-watcher"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The program finds the private bus through environ, where PrivateBus has put the address.
    ASSERT_EQ(posix_spawnp(&watcherPid, "status-notifier-watcher", &actions, nullptr, argv, environ), 0)
        << "status-notifier-watcher (scripts/setup installs it)";
    posix_spawn_file_actions_destroy(&actions);
    // The watcher may have taken the name already or be about to. The rule for NameOwnerChanged
    // went out before this question on the same connection, so a name taken after a "no" is still
    // heard of as a signal.
    ASSERT_TRUE(host.HasOwner(kWatcher) || host.AwaitSignal(std::string("owned:") + kWatcher, 1));

    // The icon is made in place, so data.hIcon is the handle that has to be destroyed at the end.
    NOTIFYICONDATA data = Record(window, MakeIcon(0x00102030), "kesto");
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << "a watcher without a host";
    ASSERT_TRUE(host.RegisterAsHost());
    // The same record again: the refused call must have left nothing behind, or this one would
    // count as a second icon.
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    std::vector<std::string> items = host.WatchersItems();
    ASSERT_EQ(items.size(), 1u);
    // Listed by bus name, with the object's path after it by some watchers.
    const std::string item = items[0].substr(0, items[0].find('/'));
    EXPECT_EQ(host.Ask(item).tip, "kesto");

    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
    // The list is read after the signal, as the watcher may still hold the item when the delete
    // returns.
    EXPECT_TRUE(host.AwaitSignal("StatusNotifierItemUnregistered", 1));
    EXPECT_TRUE(host.WatchersItems().empty());
    DestroyIcon(data.hIcon);
    // Ended and waited for while the bus still runs, so that no process is left behind.
    kill(watcherPid, SIGTERM);
    waitpid(watcherPid, nullptr, 0);
}

} // namespace traytest
