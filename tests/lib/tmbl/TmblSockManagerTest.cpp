/*
 * Sends window messages and timer ticks to the socket manager and reads from a log which
 * registered socket received which call. Most tests register a FakeSocket, whose handle is just a
 * number, so they can choose its slot, its dead flag and its pending lookup without a network.
 * post delivers a message through the manager's window and advance moves the clock. The manager is
 * one shared instance, so a test that depends on its start or on its count of registrations resets
 * it first.
 */
#include "lib/tmbl/TmblSockManager.h"

#include "platform/base/Trace.h"
#include "tests/lib/tmbl/TmblNetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A registered socket with a handle of the test's choosing that records what reaches it.
class FakeSocket : public TmblSocketBase
{
public:
    FakeSocket(win::SOCKET handle, std::vector<std::string>& log, bool dead = false)
        : TmblSocketBase(false, false), m_log(log), m_dead(dead)
    {
        m_handle = handle;
    }
    // The log line comes before the handle is cleared, because it names the number.
    ~FakeSocket() override
    {
        m_log.push_back("deleted " + std::to_string(m_handle));
        m_handle = win::INVALID_SOCKET; // not a real socket: nothing to close
    }
    bool isDead() const override { return m_dead; }
    win::HANDLE lookupHandle() const override { return m_lookup; }
    void onReadEvent() override { m_log.push_back("read " + std::to_string(m_handle)); }
    void onWriteEvent() override { m_log.push_back("write " + std::to_string(m_handle)); }
    void onCloseEvent(uint32_t code) override { m_log.push_back("close " + std::to_string(code)); }
    void hostLookupDone(bool ok, uint32_t code) override
    {
        m_log.push_back("lookup " + std::to_string(m_handle) + " " + std::to_string(ok) + " " +
                        std::to_string(code));
    }
    void selectTick() override { m_log.push_back("tick " + std::to_string(m_handle)); }
    void SendKeep() override { m_log.push_back("keep " + std::to_string(m_handle)); }
    // Puts the socket back to waiting for TMBL_WM_START. After add it takes events at once, which
    // the other tests rely on.
    void clearStarted() { m_started = 0; }

    // A reference, so the log must outlive the socket, whose destructor still writes to it.
    std::vector<std::string>& m_log;
    bool m_dead;
    // Null while no lookup is pending. The fake never clears it when a result arrives.
    win::HANDLE m_lookup = nullptr;
};

class TmblSockManagerTest : public TmblNetTest
{
protected:
    TmblSockManager& manager = TmblSockManager::instance();
    std::vector<std::string> log;

    void post(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
    {
        // SendMessage returns only after the window has handled the message, so the log can be
        // checked on the next line.
        win::SendMessage(manager.window(), message, wParam, lParam);
    }
};

TEST_F(TmblSockManagerTest, StartRegistersItsClassOnce)
{
    // The other tests use the manager without starting it, so it is already running here. Without
    // the reset this start would change nothing, just like the start with Other below.
    manager.reset();
    manager.start("");
    EXPECT_EQ(manager.className(), "TmblSock");
    win::HWND first = manager.window();
    ASSERT_NE(first, nullptr);
    manager.start("Other");
    EXPECT_EQ(manager.window(), first);
    EXPECT_EQ(manager.className(), "TmblSock");
    EXPECT_TRUE(manager.keepAliveTimerRunning());
    EXPECT_TRUE(manager.selectTimerRunning());

    // The setting must be in the file before the manager starts again, since that is when it
    // decides which timers to run.
    home.writeDebugIni("QSM_SELECT_TIMER=0\n");
    manager.reset();
    manager.start("Tmbl32Sock");
    EXPECT_EQ(manager.className(), "Tmbl32Sock");
    EXPECT_FALSE(manager.selectTimerRunning());
    EXPECT_TRUE(manager.keepAliveTimerRunning());
}

// The slot is the handle modulo 1024: 1029 - 1024 = 5. Within a slot the full handle is compared,
// so 2053 lands in slot 5 too and still finds nothing.
TEST_F(TmblSockManagerTest, HandlesThatDifferBy1024ShareASlot)
{
    auto* a = new FakeSocket(5, log);
    auto* b = new FakeSocket(5 + 1024, log);
    ASSERT_EQ(manager.add(a), 0u);
    ASSERT_EQ(manager.add(b), 0u);
    // One more than the highest slot in use, not the number of sockets: slot 5 gives 6.
    EXPECT_EQ(manager.usedBuckets(), 6u);
    EXPECT_EQ(manager.find(5), a);
    EXPECT_EQ(manager.find(1029), b);
    EXPECT_EQ(manager.find(2053), nullptr);
    EXPECT_EQ(manager.add(nullptr), 1u);
}

TEST_F(TmblSockManagerTest, SixthRegistrationReapsTheDead)
{
    // Starts the count of registrations afresh, so that the sixth add below is the one that reaps.
    manager.reset();
    manager.start("TmblTest");
    manager.add(new FakeSocket(3, log));
    manager.add(new FakeSocket(900, log, true));
    manager.add(new FakeSocket(900 + 1024, log));
    manager.add(new FakeSocket(1000, log, true));
    manager.add(new FakeSocket(20, log));
    // Slot 1000 is the highest, and 1924 shares slot 900. The dead sockets stay registered until
    // the reap.
    EXPECT_EQ(manager.usedBuckets(), 1001u);
    EXPECT_TRUE(log.empty());
    manager.add(new FakeSocket(7, log));
    EXPECT_EQ(log, (std::vector<std::string>{"deleted 900", "deleted 1000"}));
    EXPECT_FALSE(manager.bucketInUse(1000)); // emptied slots are freed
    EXPECT_TRUE(manager.bucketInUse(900));   // 1924 still lives there
    // With slot 1000 empty the highest is 900, so the bound shrinks to 901.
    EXPECT_EQ(manager.usedBuckets(), 901u);
}

TEST_F(TmblSockManagerTest, EventsWaitForTheStartMessage)
{
    auto* s = new FakeSocket(44, log);
    manager.add(s);
    // A handle number can be reused after a close, so events for it are dropped until its start
    // message has come through.
    s->clearStarted();
    post(TMBL_WM_SOCKET, 44, win::WSAMAKESELECTREPLY(win::FD_READ, 0));
    EXPECT_TRUE(log.empty()); // an event queued for an earlier socket of this handle
    post(TMBL_WM_START, 44, 0);
    post(TMBL_WM_SOCKET, 44, win::WSAMAKESELECTREPLY(win::FD_READ, 0));
    post(TMBL_WM_SOCKET, 44, win::WSAMAKESELECTREPLY(win::FD_ACCEPT, 0));
    post(TMBL_WM_SOCKET, 44, win::WSAMAKESELECTREPLY(win::FD_WRITE, 0));
    post(TMBL_WM_SOCKET, 45, win::WSAMAKESELECTREPLY(win::FD_READ, 0)); // nobody: dropped
    EXPECT_EQ(log, (std::vector<std::string>{"read 44", "read 44", "write 44"}));
}

// The Winsock error of a connect or close event is turned into the code that onCloseEvent gets. A
// connect event without an error calls nothing.
TEST_F(TmblSockManagerTest, ConnectAndCloseEventsBecomeCloseCodes)
{
    manager.add(new FakeSocket(8, log));
    struct Case
    {
        int event;
        int error;
        int lastError;
        const char* expected; // null: ignored
    };
    const Case cases[] = {
        {win::FD_CONNECT, 0, 0, nullptr},
        {win::FD_CONNECT, win::WSAECONNREFUSED, 0, "close 43"},
        {win::FD_CONNECT, win::WSAETIMEDOUT, 0, "close 45"},
        {win::FD_CLOSE, 0, 0, "close 41"}, // error 0: the thread's last error, unlisted: 41
        {win::FD_CLOSE, 0, win::WSAECONNRESET, "close 44"},
        {win::FD_CLOSE, win::WSAECONNABORTED, 0, "close 42"},
        {win::FD_OOB, 0, 0, nullptr},
        {64, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        log.clear();
        // Set for every row, because a close event with error 0 reads it and a value left by an
        // earlier row would change the result.
        win::WSASetLastError(c.lastError);
        post(TMBL_WM_SOCKET, 8, win::WSAMAKESELECTREPLY(win::WORD(c.event), win::WORD(c.error)));
        if (c.expected) {
            EXPECT_EQ(log, std::vector<std::string>{c.expected}) << c.event << " " << c.error;
        } else {
            EXPECT_TRUE(log.empty()) << c.event << " " << c.error;
        }
    }
}

TEST_F(TmblSockManagerTest, LookupResultGoesToTheFirstSocketThatWaitsForIt)
{
    auto* a = new FakeSocket(9, log);
    auto* b = new FakeSocket(10, log);
    // Both wait for lookup 77, so only the order of the search decides who gets the result.
    a->m_lookup = reinterpret_cast<win::HANDLE>(77);
    b->m_lookup = reinterpret_cast<win::HANDLE>(77);
    manager.add(a);
    manager.add(b);
    post(TMBL_WM_HOSTLOOKUP, 77, win::WSAMAKEASYNCREPLY(100, 0));
    post(TMBL_WM_HOSTLOOKUP, 77, win::WSAMAKEASYNCREPLY(0, win::WSAHOST_NOT_FOUND));
    post(TMBL_WM_HOSTLOOKUP, 78, win::WSAMAKEASYNCREPLY(0, 0));
    // Socket 9 gets both results because the fake keeps its lookup handle after the first. Not
    // found becomes code 31, and the result for 78 is dropped because no socket waits for it.
    EXPECT_EQ(log, (std::vector<std::string>{"lookup 9 1 0", "lookup 9 0 31"}));
}

TEST_F(TmblSockManagerTest, MessagesArriveAgainLaterWhileABlockingCallRuns)
{
    manager.add(new FakeSocket(12, log));
    win::net::Faults f;
    // While a blocking call is reported as running, the manager puts the message off and does not
    // call the socket.
    f.blocking = true;
    win::net::SetFaults(f);
    post(TMBL_WM_SOCKET, 12, win::WSAMAKESELECTREPLY(win::FD_READ, 0));
    EXPECT_TRUE(log.empty());
    // Cleared before the pump runs, or the message would be put off once more.
    win::net::ClearFaults();
    pump->settle();
    EXPECT_EQ(log, std::vector<std::string>{"read 12"});
}

TEST_F(TmblSockManagerTest, TimersTickEverySocket)
{
    manager.add(new FakeSocket(30, log));
    manager.add(new FakeSocket(31, log, true));
    advance(15000);
    // Being dead does not stop the ticks; only a reap takes a socket out.
    EXPECT_EQ(log, (std::vector<std::string>{"tick 30", "tick 31"}));
    log.clear();
    // 15 + 45 = 60 seconds, when the keep-alive tick is due. The 45 seconds cover three select
    // periods and still give one tick per socket, because the clock moves in one step.
    advance(45000); // the keep-alive tick, then a reap
    EXPECT_EQ(log, (std::vector<std::string>{"tick 30", "tick 31", "keep 30", "keep 31", "deleted 31"}));
}

TEST_F(TmblSockManagerTest, NewConnectionRestartsTheSocketLayerOnlyWhenNoneHoldsAHandle)
{
    home.writeDebugIni("QSM_DEBUG=1\n");
    // Trace channels are set from the debug file, so this call must follow the write.
    tmblInitTraceChannels();
    std::vector<std::string> lines;
    win::trace::SetCallback([&](std::string_view line) { lines.emplace_back(line); });
    // Each start of the socket layer traces its version line once, so counting these lines counts
    // the starts.
    auto startups = [&] {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(": Winsock version: ") != std::string::npos;
        return n;
    };
    SocketRecord* r;
    make(r); // nothing registered holds a handle: the layer starts again
    EXPECT_EQ(startups(), 1);
    make(r); // the first one holds its handle now
    EXPECT_EQ(startups(), 1);
    // 257 is 1 * 256 + 1, Winsock's way of writing version 1.1.
    auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Winsock version: 257") != std::string::npos;
    });
    ASSERT_NE(at, lines.end());
    // Makes sure that at[1] to at[3] exist before they are read.
    ASSERT_LT(at + 3, lines.end());
    EXPECT_NE(at[1].find(": Description:     "), std::string::npos);
    EXPECT_NE(at[2].find(": Status:          Running"), std::string::npos);
    EXPECT_NE(at[3].find(": Max sockets:     32767"), std::string::npos);
    // The callback refers to the local lines, so it must be gone before the function ends.
    win::trace::SetNone();
    // Emptying the file and reading it again keeps tracing from staying on for later tests.
    home.writeDebugIni("");
    tmblInitTraceChannels();
}

} // namespace
