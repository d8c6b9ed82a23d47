// The link's routes of all service data, with recording clients and a manager that logs what the
// service does to it.

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/presence/CBLProtClient.h"
#include "buddylist/presence/IServiceClients.h"
#include "buddylist/service/CServiceRoutes.h"
#include "platform/base/Trace.h"
#include "platform/profile/Profile.h"
#include "tests/buddylist/core/SettingsFixture.h"
#include "tests/buddylist/presence/PresenceKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Feeds service data, ready, lost and error events into CServiceRoutes and checks who is told
// what. LoggedManager and Clients write to one shared log, so a case compares the lines and their
// order in a single step. SetServiceUp also runs the real manager's code, which keeps IsServiceUp
// meaningful, while OnServiceError is just logged. The second fixture uses real stored settings to
// check what a new password does to memory, to the secret store and to the trace.
class LoggedManager : public CBuddyManager
{
public:
    LoggedManager(IBuddyPanel& panel, std::vector<std::string>& log) : CBuddyManager(panel), m_log(log) {}
    void SetServiceUp(bool up) override
    {
        m_log.push_back(std::string("service up ") + (up ? "1" : "0"));
        CBuddyManager::SetServiceUp(up);
    }
    void OnServiceError(uint16_t code) override { m_log.push_back("service error " + std::to_string(code)); }

private:
    std::vector<std::string>& m_log;
};

// Stands in for both service clients at once. The two Receive overloads differ in their third
// parameter, text for the list store and raw bytes for conferences, and the prefix of the log line
// tells which one was called.
class Clients : public IListStoreReceiver, public IConferenceReceiver
{
public:
    explicit Clients(std::vector<std::string>& log) : m_log(log) {}
    void Receive(uint32_t handle, uint8_t code, const std::string& text, uint32_t extra) override
    {
        m_log.push_back("list store " + std::to_string(handle) + " " + std::to_string(code) + " " + text +
                        " " + std::to_string(extra));
    }
    void Enable(bool enabled) override
    {
        m_log.push_back(std::string("list store enabled ") + (enabled ? "1" : "0"));
    }
    void Receive(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length,
                 uint32_t extra) override
    {
        // The bytes carry no terminating zero, so the string is built from pointer and length.
        m_log.push_back("conference " + std::to_string(handle) + " " + std::to_string(code) + " " +
                        std::string(reinterpret_cast<const char*>(bytes), length) + " " +
                        std::to_string(extra));
    }
    void SetAvailable(bool available) override
    {
        m_log.push_back(std::string("conference available ") + (available ? "1" : "0"));
    }

private:
    std::vector<std::string>& m_log;
};

class DispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.AttachSettings(&settings);
        client.Attach(&manager, nullptr);
        // The client enters its own routes first; the two recording receivers are then set for 335
        // and 334.
        client.RouteServices(routes);
        // The cast picks which of the two interfaces of the one object is registered for the
        // service.
        routes.Set(335, static_cast<IListStoreReceiver*>(&clients));
        routes.Set(334, static_cast<IConferenceReceiver*>(&clients));
        // A known starting value, so that the end of the test can tell whether any event touched
        // the password.
        settings.SetPassword("old");
        settings.SetShowSignOn(1);
    }
    // Sends data with fixed values, handle 5 and extra 7, which come back in the expected log
    // lines. Text and bytes differ, so a line also shows which of them a client was given.
    void Data(uint16_t number, uint16_t code, const std::string& text, const std::string& bytes = "ab")
    {
        routes.Data(5, number, code, text, reinterpret_cast<const uint8_t*>(bytes.data()),
                    static_cast<uint32_t>(bytes.size()), 7);
    }

    // Declared before the manager and the clients, which hold references to it; members are
    // destroyed in reverse order, so the log outlives both.
    std::vector<std::string> log;
    presencetest::PresencePanel panel;
    CSettings settings;
    LoggedManager manager{panel, log};
    Clients clients{log};
    CBLProtClient client;
    CServiceRoutes routes;
};

TEST_F(DispatchTest, EachServiceReachesItsClient)
{
    // The events run in this order on one client and one manager. Code 0x1203 reaches the
    // conference client as 3, since its code is a uint8_t and keeps the low byte. An empty
    // expected list means that neither the manager nor a receiver may log anything.
    struct Case
    {
        const char* what;
        std::function<void()> event;
        std::vector<std::string> expected;
    } cases[] = {
        {"327 hello", [&] { Data(327, 'h', ""); }, {"service up 1"}},
        {"327 unknown code", [&] { Data(327, 'z', ""); }, {}},
        {"334 with the code's low byte", [&] { Data(334, 0x1203, "t"); }, {"conference 5 3 ab 7"}},
        {"335", [&] { Data(335, 3, "the list"); }, {"list store 5 3 the list 7"}},
        {"289 code 8", [&] { Data(289, 8, "n3w"); }, {}},
        {"330", [&] { Data(330, 2, "x"); }, {}},
        {"ready 327", [&] { routes.Ready(5, 327); }, {}},
        {"ready 334", [&] { routes.Ready(5, 334); }, {"conference available 1"}},
        {"ready 335", [&] { routes.Ready(5, 335); }, {"list store enabled 1"}},
        {"lost 327", [&] { routes.Lost(5, 327); }, {"service up 0"}},
        {"lost 334", [&] { routes.Lost(5, 334); }, {"conference available 0"}},
        {"lost 335", [&] { routes.Lost(5, 335); }, {"list store enabled 0"}},
        {"error",
         [&] { client.DispatchServiceError("127.0.0.1", 232); },
         {"service up 0", "service error 232"}},
    };
    for (const Case& c : cases) {
        // Each case is compared with its own lines alone; the state of the client and the manager
        // carries on to the next.
        log.clear();
        c.event();
        EXPECT_EQ(log, c.expected) << c.what;
    }
    // The handle stays known after the service was lost and after the error.
    EXPECT_EQ(client.ServiceID(), 5u);
    EXPECT_FALSE(manager.IsServiceUp()) << "the error marked the service down";
    EXPECT_EQ(settings.GetPassword(), "old") << "only code 9 of 289 is a new password";
}

// Passwords are compared with EXPECT_TRUE, never printed.
class NewPasswordTest : public kestotest::SettingsFixture
{
};

TEST_F(NewPasswordTest, ItReplacesThePasswordAndIsStoredOnlyWhileTheMemberKeepsIt)
{
    std::vector<std::string> traced;
    // Collects the trace lines of both turns, to be searched for the password at the end.
    win::trace::SetCallback([&](std::string_view line) { traced.emplace_back(line); });
    for (int32_t showSignOn : {0, 1}) {
        SCOPED_TRACE(showSignOn);
        kestotest::LoadedSettings settings(program.path());
        settings.SetLastName("joe");
        settings.SetPassword("old");
        settings.SetShowSignOn(showSignOn);
        // Stores the sign-on with the old password first, so the check below sees what the new one
        // changes.
        settings.SaveSignOn();
        presencetest::PresencePanel panel;
        CBuddyManager manager(panel);
        manager.AttachSettings(&settings);
        CBLProtClient client;
        client.Attach(&manager, nullptr);
        CServiceRoutes routes;
        client.RouteServices(routes);
        const std::string password = "n3w";
        // The new password comes in the text; there are no bytes, hence the null pointer with
        // length 0.
        routes.Data(5, 289, 9, password, nullptr, 0, 0);
        EXPECT_TRUE(settings.GetPassword() == password);
        const auto stored = win::secrets::Get("kesto/joe/Password");
        // Both turns use the same key, so a new password left there by the first turn would fail
        // the second one.
        EXPECT_EQ(stored.has_value() && *stored == password, showSignOn == 0);
    }
    // The callback refers to the local vector, so it has to be taken out before the test returns.
    win::trace::ResetToEnvironment();
    for (const std::string& line : traced)
        EXPECT_TRUE(line.find("n3w") == std::string::npos);
}

} // namespace
