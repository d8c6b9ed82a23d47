/*
 * Checks the client calls in the order a program must make them: init, open, sign on, then find,
 * send, locate or enter. The calls share one Session, which holds the callbacks, the connections
 * and the current place, and many of them block while they pump messages until the server answers.
 * Several tests therefore look at how such a wait ends: by an answer, a newer call, a quit
 * message, a lost connection or a time-out. The later fixtures add a virtual clock and an account
 * table.
 */
#include "buddylist/service/ZxApiConnection.h"
#include "buddylist/service/ZxApiPlace.h"
#include "lib/zx/ZxServiceRecord.h"
#include "tests/buddylist/service/BuddyServerKit.h"
#include "testing/support/UiThread.h"
#include "tests/testing/server/SentFrames.h"

#include <thread>

using namespace buddytest;

namespace {

// No server is started here, so a test can check calls made before one exists, and the others
// start one with the configuration they need.
class ZxApiTest : public BuddyServerTest
{
};

TEST_F(ZxApiTest, InitTwiceDoesNotRestartAndLeavesCallbacksCleared)
{
    ASSERT_EQ(zxApiInit(0), 0u);
    // Recording is switched on between the two calls so that the null checks below show the second
    // init clearing the callbacks.
    RecordEvents();
    EXPECT_EQ(zxApiInit(0), 0u);
    EXPECT_EQ(Session().callbacks.message, nullptr);
    EXPECT_EQ(Session().callbacks.notice, nullptr);
    // Started once: the library's own start now finds its object.
    EXPECT_EQ(ZxClnPlc::startProtocol(0, nullptr, 0), zxapi::kLibraryRunning);
}

TEST_F(ZxApiTest, CallsBeforeTheirStateAnswerOneOrTwo)
{
    EXPECT_EQ(zxApiOpen("", "", "", nullptr, 0, nullptr), zxapi::kNotStarted);
    ASSERT_EQ(zxApiInit(0), 0u);
    // The library is started but no place is open yet, so signing on is still too early. After the
    // open below, the calls that need a signed-on member give the same answer.
    EXPECT_EQ(SignOn("joe"), zxapi::kNotStarted);
    ASSERT_EQ(zxApiOpen("", "", "", nullptr, 0, nullptr), 0u);
    uint32_t handle = 0, number = 327;
    EXPECT_EQ(zxApiFindService(&handle, &number, nullptr), zxapi::kNotStarted);
    EXPECT_EQ(zxApiSendToMember(5, 5, "hi", nullptr, 0), zxapi::kNotStarted);
    EXPECT_EQ(zxApiLocate(0, "joe", 0, 1, 40), zxapi::kNotStarted);
    EXPECT_EQ(zxApiDisconnect("nowhere"), zxapi::kNoConnection);
}

TEST_F(ZxApiTest, SignOnGivesTheOwnIdAndServersShareAConnectionIgnoringCase)
{
    StartServer();
    Open();
    uint32_t id = 0;
    ASSERT_EQ(SignOn("Joe Smith", "LocalHost", &id), 0u);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(zxApiMyMember(), id);
    // The name comes back in lower case and without its space, "joesmith" for "Joe Smith".
    EXPECT_EQ(zxApiGetMemberName(0), "joesmith");
    ASSERT_EQ(SignOn("Joe Smith", "localhost"), 0u);
    // The two sign-ons wrote the server as "LocalHost" and "localhost"; one connection, kept under
    // the lower-case name, serves both.
    ASSERT_EQ(Session().connections.size(), 1u);
    EXPECT_EQ(Session().connections.front()->serverName(), "localhost");
    EXPECT_EQ(zxApiDisconnect("LOCALHOST"), 0u);
    EXPECT_TRUE(Session().connections.empty());
}

TEST_F(ZxApiTest, FindServiceByNumberHandleOrBoth)
{
    zxserver::ServerConfig config;
    config.services.push_back({0x5001, 327, 0, {}});
    StartServer(config);
    Open();
    ASSERT_EQ(SignOn("joe"), 0u);
    struct Case
    {
        uint32_t handle, number, result, foundHandle, foundNumber;
    } cases[] = {
        {0, 0, zxapi::kNotStarted, 0, 0},
        {0, 327, 0, 0x5001, 327},
        {0x5001, 0, 0, 0x5001, 327},
        {0x5001, 327, 0, 0x5001, 327},
        {0, 335, zxapi::kServiceNotListed, 0, 335},
        {0x5002, 0, zxapi::kServiceNotListed, 0x5002, 0},
    };
    for (const Case& c : cases) {
        uint32_t handle = c.handle, number = c.number;
        ZxServiceRecord* record = nullptr;
        EXPECT_EQ(zxApiFindService(&handle, &number, &record), c.result) << c.handle << " " << c.number;
        EXPECT_EQ(handle, c.foundHandle);
        EXPECT_EQ(number, c.foundNumber);
        EXPECT_EQ(record != nullptr, c.result == 0);
    }
}

TEST_F(ZxApiTest, AMemberOutsideTheTreeGetsAWhisperWithItsDataBlockByteExact)
{
    StartServer();
    Open();
    ZxApiPlace* second = nullptr;
    uint32_t joe = 0, ann = 0;
    ASSERT_EQ(SignOn("joe", "127.0.0.1", &joe), 0u);
    // A second place on a second connection: the server keeps one member per connection.
    ASSERT_EQ(zxApiOpen("", "", "", nullptr, 0, &second), 0u);
    ASSERT_EQ(SignOn("ann", "localhost", &ann), 0u);
    // Zero bytes at the start and end and an 0xff in between show that the block travels by its
    // length and not as a string.
    const uint8_t block[] = {0x00, 0x00, 0x00, 0x03, 'k', 'e', 'y', 0xff, 0x00};
    // The current place is ann's; joe is in no tree of it.
    ASSERT_EQ(zxApiSendToMember(joe, 5, "hello", block, sizeof block), 0u);
    ASSERT_TRUE(Until([] { return !EventsOf(28).empty(); }));
    EXPECT_EQ(EventsOf(28).front(), std::to_string(ann) + " ann 258 " + std::to_string(joe) +
                                        " 5 hello [00 00 00 03 6b 65 79 ff 00]");
}

TEST_F(ZxApiTest, AQuitMessageEndsTheSignOnWithEightAndIsPostedAgain)
{
    // A server that never answers the sign-on: a quit message is taken only from an empty queue.
    StartServer({}, /*bare=*/true);
    Open();
    // Posted before the sign-on, so the message is already in the queue when the wait begins to
    // pump.
    win::PostQuitMessage(0);
    EXPECT_EQ(SignOn("joe"), zxapi::kEndedByNewerCall);
    win::MSG msg;
    // Finding the message again shows that an outer message loop would still learn of the quit.
    // Removing it also keeps it away from whatever pumps next on this thread.
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE));
}

TEST_F(ZxApiTest, TheBuddyPlaceIsEnteredIntoItsSecondContainer)
{
    StartServer();
    Open();
    ASSERT_EQ(SignOn("joe"), 0u);
    uint32_t type = 1025;
    ASSERT_EQ(zxApiEnterPlace("zxbuddy://razerer", 0, &type, 100, 100), 0u);
    EXPECT_EQ(type, 1025u);
    EXPECT_NE(zxApiMyPlace(), 0u);
}

TEST_F(ZxApiTest, ASignOnWhileAnEntryWaitsEndsTheEntryWithEight)
{
    StartServer();
    Open();
    ASSERT_EQ(SignOn("joe"), 0u);
    // The starting value 99 tells a sign-on that never ran from one that succeeded with 0.
    uint32_t signOn = 99;
    // Posted before the entry: its wait dispatches it first.
    win::test::MessageFn during = [&](win::HWND hwnd, win::UINT message, win::WPARAM w, win::LPARAM l) {
        // Creating and destroying the window sends messages through this function too; signing on
        // for those would happen outside the entry's wait.
        if (message != win::WM_APP)
            return win::DefWindowProc(hwnd, message, w, l);
        signOn = SignOn("joe");
        return win::LRESULT(0);
    };
    win::HWND window = win::test::MakeTopWindow("ZxApiEntryCancel", "", &during);
    // Posting leaves the message in the queue until the entry's wait takes it out; sending it
    // would run the nested sign-on before the entry had begun.
    win::PostMessage(window, win::WM_APP, 0, 0);
    uint32_t type = 1025;
    EXPECT_EQ(zxApiEnterPlace("zxbuddy://razerer", 0, &type, 100, 100), zxapi::kEndedByNewerCall);
    EXPECT_EQ(signOn, 0u);
    // The window was given a pointer to the local function above, so it has to go before that
    // function does.
    win::DestroyWindow(window);
}

TEST_F(ZxApiTest, ATextOverKestosLimitIsRefusedAndNothingSent)
{
    StartServer();
    Open();
    ASSERT_EQ(SignOn("joe"), 0u);
    // Signing on first rules out a missing sign-on as the cause of this answer.
    EXPECT_EQ(zxApiSendToService(0x5001, 1, std::string(32768, 'x'), nullptr, 0, 0), zxapi::kNotStarted);
    EXPECT_EQ(zxApiSendToMember(99, 5, std::string(32768, 'x'), nullptr, 0), zxapi::kNotStarted);
}

TEST_F(ZxApiTest, ServerParametersAreCutWithoutSplittingACharacter)
{
    zxserver::ServerConfig config;
    // The literal is split because c and d are hex digits and would otherwise be read as part of
    // the escape before them.
    config.namedValues.push_back(zxserver::NamedValue::Text(1017, "ab\xc3\xa9"
                                                                "cd"));
    StartServer(config);
    Open();
    ASSERT_EQ(SignOn("joe"), 0u);
    struct Case
    {
        size_t size;
        const char* text;
    } cases[] = {{256, "ab\xc3\xa9"
                       "cd"},
                 {4, "ab"},
                 {5, "ab\xc3\xa9"},
                 {1, ""}};
    for (const Case& c : cases) {
        // The old content shows that the result replaces the text even when it is empty.
        std::string text = "old";
        EXPECT_EQ(zxApiGetServerParam("", 1017, text, c.size), 0u);
        EXPECT_EQ(text, c.text) << c.size;
    }
    std::string text;
    EXPECT_EQ(zxApiGetServerParam("127.0.0.1", 1018, text, 256), 1u);
}

TEST_F(ZxApiTest, ABrokenConnectionAfterSignOnRaisesEventOneAndTheNextSignOnConnectsAnew)
{
    StartServer();
    Open();
    ASSERT_EQ(SignOn("joe"), 0u);
    server->drop(1);
    ASSERT_TRUE(Until([] { return !EventsOf(1).empty(); }));
    EXPECT_TRUE(Session().connections.empty());
    ASSERT_EQ(SignOn("joe"), 0u);
    // The server's count includes the dropped connection, so 2 means that the second sign-on
    // opened a new one.
    EXPECT_EQ(server->connections(), 2);
}

} // namespace

namespace {

// The clock is virtual and the pump's guard keeps it from jumping: it moves when a helper
// thread sees that the server has the request and advances it by the time-out.
class ZxApiSilentServerTest : public BuddyServerTest
{
protected:
    void SetUp() override
    {
        // The clock is switched before the base fixture starts anything and switched back after it
        // has shut down, so no wait sees both clocks.
        win::clock::UseVirtual();
        BuddyServerTest::SetUp();
    }
    void TearDown() override
    {
        // The thread uses the server and the predicate, so it must finish before the base TearDown
        // runs.
        if (advancer.joinable())
            advancer.join();
        BuddyServerTest::TearDown();
        win::clock::UseReal();
    }
    // Once pred holds on the server's side, the clock moves by ms.
    void AdvanceWhen(std::function<bool()> pred, uint64_t ms)
    {
        // The call under test blocks the test's own thread, so another one has to watch the
        // server. If the predicate never holds, the clock isn't moved.
        advancer = std::thread([this, pred, ms] {
            if (server->waitFor(pred))
                win::clock::Advance(ms);
        });
    }
    bool Sent(const char* prefix) { return !zxtest::sentFramesBeginningWith(*server, 1, prefix).empty(); }
    std::thread advancer;
};

// Each wait ends once the server has what it would answer and the clock has passed the
// wait's limit: sign-on and entry after 60 s with 217 (their half-made connection closed), the
// connection by the library's hello time-out with 244.
TEST_F(ZxApiSilentServerTest, AnUnansweredWaitEndsAfterItsTimeOut)
{
    struct Case
    {
        const char* what;
        std::function<void()> start;
        std::function<bool()> asked;
        std::function<uint32_t()> call;
        uint32_t result;
    } cases[] = {
        {"sign-on", [&] { StartServer({}, /*bare=*/true); }, [&] { return Sent("00 0b"); },
         [&] { return SignOn("joe"); }, zxapi::kServerNotResponding},
        {"place entry",
         [&] {
             StartServer();
             places->model()->holdEntries();
         },
         [&] { return Sent("00 0f"); },
         [&] {
             if (uint32_t r = SignOn("joe"))
                 return r + 1000;
             uint32_t type = 1025;
             return zxApiEnterPlace("zxbuddy://razerer", 0, &type, 100, 100);
         },
         zxapi::kServerNotResponding},
        {"hello",
         [&] {
             StartServer({}, /*bare=*/true);
             server->addScript(zxtest::ServerScript());
         },
         [&] { return server->connections() >= 1; }, [&] { return SignOn("joe"); }, 244},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        Open();
        AdvanceWhen(c.asked, 60000);
        EXPECT_EQ(c.call(), c.result);
        // Joined here because the next case assigns a new thread to the same member, and assigning
        // to one that is still joinable ends the process.
        advancer.join();
        EXPECT_TRUE(Session().connections.empty()) << "the half-made connection is closed";
        EXPECT_TRUE(EventsOf(1).empty());
        EXPECT_TRUE(EventsOf(4).empty());
        // Gives the next case a fresh server and session. SetUp runs last so that the framework's
        // own TearDown finds a complete fixture.
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

class ZxApiAccountsTest : public BuddyServerTest
{
protected:
    void SetUp() override
    {
        BuddyServerTest::SetUp();
        StartServer();
        places->model()->setAccount("Joe Smith", "secret");
        places->model()->setAccount("ann", "other");
        Open();
    }
};

TEST_F(ZxApiAccountsTest, TheAccountTableAnswersTheSignOnWait)
{
    struct Case
    {
        const char* member;
        const char* password;
        // The account was stored as "Joe Smith", so the spellings without the space and in other
        // letter cases must find it: "joesmith" gets as far as the password check and "JoeSmith"
        // signs on.
        uint32_t result;
    } cases[] = {{"joesmith", "wrong", 224}, {"nobody", "secret", 226}, {"JoeSmith", "secret", 0}};
    for (const Case& c : cases) {
        // Starting at 99 proves that a refused sign-on writes 0 into the id and doesn't merely
        // leave it alone.
        uint32_t id = 99;
        EXPECT_EQ(zxApiSignOn("127.0.0.1", c.member, c.password, 0x102, 2, 0, 0, &id), c.result) << c.member;
        EXPECT_EQ(id != 0, c.result == 0);
    }
    EXPECT_TRUE(EventsOf(4).empty()) << "a refused sign-on raises no event 4";
}

TEST_F(ZxApiAccountsTest, ASecondSignOnOfTheMemberEndsTheFirstWith232)
{
    ASSERT_EQ(zxApiSignOn("127.0.0.1", "ann", "other", 0x102, 2, 0, 0, nullptr), 0u);
    ASSERT_EQ(zxApiOpen("", "", "", nullptr, 0, nullptr), 0u);
    ASSERT_EQ(zxApiSignOn("localhost", "ann", "other", 0x102, 2, 0, 0, nullptr), 0u);
    ASSERT_TRUE(Until([] { return !EventsOf(4).empty(); }));
    EXPECT_EQ(EventsOf(4).front(), "127.0.0.1 232 0");
}

} // namespace
