// The chat window's directory channel: the records the directory program sends, copied, posted
// and handled on the window's own thread, answered only to the directory program's window, and
// the place and action links it hands over read by the link parsers alone.

#include "client/browser/links/CUrlCommand.h"
#include "client/browser/links/DirectoryChannel.h"
#include "client/browser/links/IActionPlace.h"
#include "client/browser/links/IDirectorySite.h"
#include "platform/ipc/HandoverRecord.h"
#include "platform/ipc/ProgramWindowRoute.h"
#include "lib/tmbl/TmblBuffer.h"
#include "platform/base/Clock.h"
#include "platform/ipc/Ipc.h"
#include "testing/support/Deadline.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/ReportPipe.h"
#include "testing/support/TempFolder.h"
#include "testing/support/UiThread.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace directorytest {
namespace {

std::string Hex(uint32_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", code);
    return text;
}

struct RecordingActionPlace : IActionPlace
{
    bool IsOnStage() override { return true; }
    std::string GetPlaceName() override { return "Hall"; }
    void Say(uint16_t kind, const std::string& text, const TmblBuffer&) override
    {
        calls.push_back("say " + std::to_string(kind) + " " + text);
    }
    void Whisper(uint32_t target, const std::string& text, const TmblBuffer&) override
    {
        calls.push_back("whisper " + std::to_string(target) + " " + text);
    }
    uint32_t SendRequest(const std::string& text, uint32_t, uint32_t, uint32_t) override
    {
        calls.push_back("request " + text);
        return kRequestNumber;
    }
    uint32_t FindEventService() override { return 900; }
    void SendToService(uint32_t, uint32_t, uint16_t, const std::string&, const TmblBuffer&) override {}
    void ShowMessageBox(unsigned) override {}
    void PostMessageBox(unsigned id, const std::string&) override
    {
        calls.push_back("box " + std::to_string(id));
    }
    void PostInfoBox(unsigned id, const std::string& text) override
    {
        calls.push_back("info " + std::to_string(id) + " " + text);
    }

    static constexpr uint32_t kRequestNumber = 17;
    std::vector<std::string> calls;
};

// Records what the channel asks of the application; answers go on to the directory program's
// window as the application sends them when forward is set.
struct RecordingDirectorySite : IDirectorySite
{
    void SendToDirectory(uint32_t code, const std::string& text) override
    {
        calls.push_back(Hex(code) + " '" + text + "'");
        if (!forward)
            return;
        if (win::HWND window = programwindows::Find("ZXDirectory")) {
            HandoverRecord record(code, text);
            programwindows::Send(window, nullptr, record);
        }
    }
    std::string GetDirectoryHome() override { return home; }
    std::string GetMemberDirectoryAddress() override { return "http://members.example/find"; }
    std::string GetNickname() override { return nickname; }
    std::string GetPlaceName() override { return placeName; }
    void NoteVisitedAddress(const std::string& address) override { calls.push_back("visited " + address); }
    void RunUrlCommand(const PlaceCommand& command, int flag) override
    {
        calls.push_back("run place '" + command.place + "' community '" + command.community + "' flag " +
                        std::to_string(flag));
    }
    void NotifyDirectory() override { calls.push_back("notify"); }
    PlaceAddressContext GetPlaceAddressContext() override
    {
        PlaceAddressContext context;
        context.servers.defaultServer = "default.example";
        context.serverListPath = "/nonexistent/zxserver.hst";
        return context;
    }
    IActionPlace& ActionPlace() override { return place; }

    std::string home = "http://Dir.Example.com:8080/home/";
    std::string nickname = "a b&c";
    std::string placeName = "x=y";
    bool forward = false;
    RecordingActionPlace place;
    std::vector<std::string> calls;
};

class DirectoryChannelTest : public ::testing::Test
{
protected:
    std::vector<std::string> Handle(uint32_t code, const std::string& text)
    {
        site.calls.clear();
        channel.Handle(code, text + std::string(1, '\0'));
        return site.calls;
    }

    // A window of the class that hands its records to the channel, as the chat window does.
    win::HWND MakeChannelWindow(const char* className)
    {
        return win::test::MakeTopWindow(className, "", &m_proc);
    }

    RecordingDirectorySite site;
    DirectoryChannel channel{site};

private:
    win::test::MessageFn m_proc = [this](win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                         win::LPARAM lParam) -> win::LRESULT {
        if (message == win::WM_COPYDATA)
            return channel.OnCopyData(hwnd, wParam, reinterpret_cast<const win::COPYDATASTRUCT*>(lParam));
        if (message == DirectoryChannel::kWmDirectoryRecord)
            return channel.OnRecordMessage(wParam, lParam);
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    };
};

// The directory program's stand-in, started in another process with a rendezvous folder of the
// test's own (whatever tests before it left in the environment); it does not outlive the test.
class FakeDirectoryProgram
{
public:
    FakeDirectoryProgram()
    {
        if (const char* before = std::getenv("XDG_RUNTIME_DIR"))
            m_before = before;
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1);
    }
    ~FakeDirectoryProgram()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_before)
            ::setenv("XDG_RUNTIME_DIR", m_before->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    FakeDirectoryProgram(const FakeDirectoryProgram&) = delete;
    FakeDirectoryProgram& operator=(const FakeDirectoryProgram&) = delete;

    // Starts it and waits until its window is published.
    ::testing::AssertionResult Start()
    {
        const char* argv[] = {ZX_FAKE_DIRECTORY, nullptr};
        if (posix_spawn(&m_pid, ZX_FAKE_DIRECTORY, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return ::testing::AssertionFailure() << "cannot start " << ZX_FAKE_DIRECTORY;
        m_reports.CloseWriteEnd();
        std::string said;
        for (std::string line = m_reports.ReadLine(); line != "ready"; line = m_reports.ReadLine()) {
            if (line.empty())
                return ::testing::AssertionFailure() << "the directory program did not start: " << said;
            said += line + "; ";
        }
        return ::testing::AssertionSuccess();
    }

    // Its next report line; meanwhile this thread's messages are handled, the program's own sends
    // to this thread's windows among them.
    std::string NextLine()
    {
        const auto deadline = win::test::DeadlineAfter(std::chrono::seconds(20));
        while (!m_reports.Readable(10)) {
            win::test::PumpPending();
            if (std::chrono::steady_clock::now() > deadline)
                return "(no line)";
        }
        return m_reports.ReadLine();
    }

    // Waits for its end; true when it exited with 0.
    bool EndsWell()
    {
        int status = 0;
        const bool ended = ::waitpid(m_pid, &status, 0) == m_pid;
        m_pid = 0;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    win::test::TempFolder m_runtime{"zxdirectory"};
    std::optional<std::string> m_before;
    win::test::ReportPipe m_reports;
    pid_t m_pid = 0;
};

// The home page asked for again is answered "shown" and keeps the reference counter; every other
// address gets the home address with the next reference number.
TEST_F(DirectoryChannelTest, ShowHomeAnswersByTheSamePageRule)
{
    struct Case
    {
        const char* text;
        const char* answer;
    };
    const Case cases[] = {
        {"http://dir.example.com/home", "0x608 ''"},
        {"HTTP://DIR.EXAMPLE.COM:80/home/", "0x608 ''"},
        {" \t\r\nhttp://dir.example.com:8080/home", "0x608 ''"},
        {"http://dir.example.com/Home", "0x607 'http://Dir.Example.com:8080/home/?ref=0'"},
        {"http://dir.example.com:81/home", "0x607 'http://Dir.Example.com:8080/home/?ref=1'"},
        {"http://dir.example.com/home//", "0x607 'http://Dir.Example.com:8080/home/?ref=2'"},
        {"http://dir.example.com/home", "0x608 ''"},
        {"", "0x607 'http://Dir.Example.com:8080/home/?ref=3'"},
        {"https://dir.example.com/home", "0x607 'http://Dir.Example.com:8080/home/?ref=4'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Handle(DirectoryChannel::kShowHome, c.text), std::vector<std::string>{c.answer}) << c.text;
    EXPECT_EQ(channel.GetReferenceCounter(), 5);

    struct Pair
    {
        const char* first;
        const char* second;
        bool same;
    };
    for (const Pair& p :
         {Pair{"Http://H:8080", "http://h/", true}, Pair{"http://h:8080/a/", "http://h:80/a", true},
          Pair{"http://h:808/a", "http://h/a", false}, Pair{"page/", "page", true},
          Pair{"Page", "page", false}, Pair{"http://h/a?Q=1", "http://H/a?Q=1/", true}})
        EXPECT_EQ(IsSamePage(p.first, p.second), p.same) << p.first << " | " << p.second;
}

// A followed link is noted, then read as a place address, else as an action link, else handed
// back for the directory program to open itself.
TEST_F(DirectoryChannelTest, FollowedLinksGoOnlyThroughTheLinkParsers)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> calls;
        std::vector<std::string> placeCalls;
        uint32_t pending;
    };
    const Case cases[] = {
        {"zx:///?place=http://h/r.htm",
         {"visited zx:///?place=http://h/r.htm", "0x60a 'zx:///?place=http://h/r.htm'",
          "run place 'http://h/r.htm' community '' flag 0", "notify"},
         {},
         0},
        {" ZXM://x/?actn=1&msg=Hi+all",
         {"visited ZXM://x/?actn=1&msg=Hi+all", "0x60a 'ZXM://x/?actn=1&msg=Hi+all'"},
         {"say 5 Hi all"},
         0},
        {"ZXM://x/?actn=3&guestName=Ann&msg=Q&answer=A",
         {"visited ZXM://x/?actn=3&guestName=Ann&msg=Q&answer=A",
          "0x60a 'ZXM://x/?actn=3&guestName=Ann&msg=Q&answer=A'"},
         {"request Ann"},
         1},
        {"ZXM://x/?msg=no+action",
         {"visited ZXM://x/?msg=no+action", "0x60a 'ZXM://x/?msg=no+action'"},
         {},
         1},
        {"http://h/page.htm; rm -rf ~",
         {"visited http://h/page.htm; rm -rf ~", "0x609 'http://h/page.htm; rm -rf ~'"},
         {},
         1},
        {"", {"visited ", "0x609 ''"}, {}, 1},
    };
    for (const Case& c : cases) {
        site.place.calls.clear();
        EXPECT_EQ(Handle(DirectoryChannel::kLinkFollowed, c.text), c.calls) << c.text;
        EXPECT_EQ(site.place.calls, c.placeCalls) << c.text;
        EXPECT_EQ(channel.GetPendingCount(), c.pending) << c.text;
    }

    // The waiting command is completed by the reply to its request, once.
    site.place.calls.clear();
    TmblList members{0};
    EXPECT_FALSE(channel.CompletePending(RecordingActionPlace::kRequestNumber + 1, members));
    EXPECT_EQ(channel.GetPendingCount(), 1u);
    // Nobody of that name was found: the command says so and ends.
    EXPECT_TRUE(channel.CompletePending(RecordingActionPlace::kRequestNumber, members));
    EXPECT_EQ(site.place.calls, std::vector<std::string>{"info 208 Ann"});
    EXPECT_EQ(channel.GetPendingCount(), 0u);
    EXPECT_FALSE(channel.CompletePending(RecordingActionPlace::kRequestNumber, members));
}

TEST_F(DirectoryChannelTest, AddressMemberSearchAndCommandLine)
{
    struct Case
    {
        uint32_t code;
        std::string nickname;
        std::string placeName;
        std::string text;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0x612, "", "", "  http://h/a b", {"0x607 'http://h/a b'"}},
        {0x613,
         "a b&c",
         "x=y",
         "ignored",
         {"0x607 'http://members.example/find?nickname=a+b%26c&place=x%3Dy'"}},
        {0x613,
         "#%+\x01",
         "Caf\xc3\xa9 \x7f",
         "",
         {"0x607 'http://members.example/find?nickname=%23%25%2B%01&place=Caf%C3%A9+%7F'"}},
        {0x14E1,
         "",
         "",
         "Community=localhost Place=Main",
         {"run place 'Main' community 'default.example' flag 1"}},
        {0x14E1, "", "", "zx:///?place=Lobby%20One", {"run place 'Lobby One' community '' flag 1"}},
        {0x600, "", "", "zx:///?place=Lobby", {}},
        {0, "", "", "", {}},
        {0x60A, "", "", "x", {}},
    };
    for (const Case& c : cases) {
        site.nickname = c.nickname;
        site.placeName = c.placeName;
        EXPECT_EQ(Handle(c.code, c.text), c.calls) << Hex(c.code) << " " << c.text;
    }
    // Text past a zero byte is not part of it; without one the whole block is.
    site.calls.clear();
    channel.Handle(0x612, std::string("ab\0cd", 5));
    channel.Handle(0x612, "ab");
    EXPECT_EQ(site.calls, (std::vector<std::string>{"0x607 'ab'", "0x607 'ab'"}));
}

// Records are copied when they arrive and handled when the window reaches the posted message,
// whatever their code and size; the copy is freed then (the sanitizer build checks). A 0x50A that
// another program posts is ignored.
TEST_F(DirectoryChannelTest, RecordsAreCopiedPostedHandledAndFreed)
{
    win::HWND window = MakeChannelWindow("ZxDirectoryChannelTest");
    ASSERT_NE(window, nullptr);

    std::string big(win::kMaxCopyDataBytes, 'x');
    big.front() = ' ';
    std::string unknown = "zx:///?place=Lobby";
    struct Sent
    {
        uint32_t code;
        std::string* block;
    };
    std::string empty;
    for (Sent s : {Sent{0x612, &big}, Sent{0x7777, &unknown}, Sent{0x612, &empty}, Sent{0x610, nullptr}}) {
        win::COPYDATASTRUCT cds;
        cds.dwData = s.code;
        cds.cbData = s.block ? static_cast<win::DWORD>(s.block->size()) : 0;
        cds.lpData = s.block && !s.block->empty() ? s.block->data() : nullptr;
        EXPECT_EQ(win::SendMessage(window, win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&cds)), 1);
    }
    EXPECT_EQ(win::SendMessage(window, win::WM_COPYDATA, 0, 0), 0);
    // Nothing is handled before the window's loop reaches the copies.
    EXPECT_TRUE(site.calls.empty());
    EXPECT_EQ(channel.GetWaitingCount(), 4u);
    win::PostMessage(window, DirectoryChannel::kWmDirectoryRecord, 0, 0x1234);
    win::test::PumpPending();
    EXPECT_EQ(channel.GetWaitingCount(), 0u);
    EXPECT_EQ(site.calls, (std::vector<std::string>{"0x607 '" + big.substr(1) + "'", "0x607 ''",
                                                    "0x607 'http://Dir.Example.com:8080/home/?ref=0'"}));
    win::DestroyWindow(window);
}

// The answers reach the directory program in another process as records of the code and the text
// with its terminating zero.
TEST_F(DirectoryChannelTest, AnswersReachTheDirectoryProgram)
{
    FakeDirectoryProgram directory;
    ASSERT_TRUE(directory.Start());

    site.forward = true;
    site.home = "http://dir.example/home";
    struct Case
    {
        uint32_t code;
        const char* text;
        const char* record;
    };
    const Case cases[] = {
        {0x610, "http://DIR.example:8080/home/", "copydata 1544 1 \\x00"},
        {0x610, "http://dir.example/other", "copydata 1543 30 http://dir.example/home?ref=0\\x00"},
        {0x611, "zx:///?place=Lobby", "copydata 1546 19 zx:///?place=Lobby\\x00"},
        {0x611, "http://h/p", "copydata 1545 11 http://h/p\\x00"},
        {0x613, "", "copydata 1543 57 http://members.example/find?nickname=a+b%26c&place=x%3Dy\\x00"},
    };
    for (const Case& c : cases) {
        Handle(c.code, c.text);
        EXPECT_EQ(directory.NextLine(), c.record) << Hex(c.code) << " " << c.text;
    }
    // 0x600 tells it the client ends: it quits.
    HandoverRecord ends(0x600, std::string());
    programwindows::Send(programwindows::Find("ZXDirectory"), nullptr, ends);
    EXPECT_EQ(directory.NextLine(), "copydata 1536 1 \\x00");
    EXPECT_TRUE(directory.EndsWell());
}

// The directory program's records reach the channel through a window published as "ZXFrame", as
// the chat window publishes itself; each is handled once the program's send has returned, and the
// answer goes back to the program.
TEST_F(DirectoryChannelTest, RecordsOfTheDirectoryProgramAreHandledAndAnswered)
{
    FakeDirectoryProgram directory;
    ASSERT_TRUE(directory.Start());
    win::HWND frame = MakeChannelWindow("ZXFrame");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(win::PublishProgramWindow(frame));
    site.forward = true;
    site.home = "http://dir.example/home";

    // Asks the program to send "CODE TEXT" (the text with its zero) or "CODE" (an empty block).
    auto ask = [&](const std::string& request) {
        win::COPYDATASTRUCT cds{};
        cds.dwData = 0x7F00;
        cds.cbData = static_cast<win::DWORD>(request.size());
        cds.lpData = const_cast<char*>(request.data());
        return win::SendProgramMessage(programwindows::Find("ZXDirectory"), win::WM_COPYDATA,
                                       reinterpret_cast<win::WPARAM>(frame),
                                       reinterpret_cast<win::LPARAM>(&cds)) == 1;
    };
    struct Case
    {
        const char* request;
        std::vector<std::string> calls;   // what the channel asked of the application
        std::vector<std::string> reports; // the program's reports after the request's own
    };
    // clang-format off
    const Case cases[] = {
        {"0x610 http://DIR.example:8080/home/", {"0x608 ''"},
         {"sent 1552 1", "copydata 1544 1 \\x00"}},
        {"0x610 http://dir.example/other", {"0x607 'http://dir.example/home?ref=0'"},
         {"sent 1552 1", "copydata 1543 30 http://dir.example/home?ref=0\\x00"}},
        {"0x611 zx:///?place=Lobby",
         {"visited zx:///?place=Lobby", "0x60a 'zx:///?place=Lobby'",
          "run place 'Lobby' community '' flag 0", "notify"},
         {"sent 1553 1", "copydata 1546 19 zx:///?place=Lobby\\x00"}},
        {"0x611 http://h/p; rm -rf ~", {"visited http://h/p; rm -rf ~", "0x609 'http://h/p; rm -rf ~'"},
         {"sent 1553 1", "copydata 1545 21 http://h/p; rm -rf ~\\x00"}},
        {"0x612 http://h/a", {"0x607 'http://h/a'"},
         {"sent 1554 1", "copydata 1543 11 http://h/a\\x00"}},
        {"0x613", {"0x607 'http://members.example/find?nickname=a+b%26c&place=x%3Dy'"},
         {"sent 1555 1", "copydata 1543 57 http://members.example/find?nickname=a+b%26c&place=x%3Dy\\x00"}},
        {"0x14e1 zx:///?place=Lobby%20One", {"run place 'Lobby One' community '' flag 1"},
         {"sent 5345 1"}},
        {"0x7777 zx:///?place=Lobby", {}, {"sent 30583 1"}},
        {"0x612", {"0x607 ''"}, {"sent 1554 1", "copydata 1543 1 \\x00"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        site.calls.clear();
        const std::string request = c.request;
        ASSERT_TRUE(ask(request)) << request;
        EXPECT_EQ(directory.NextLine(), "copydata 32512 " + std::to_string(request.size()) + " " + request);
        // The answer may overtake the program's note of its finished send.
        std::multiset<std::string> reported;
        for (size_t i = 0; i < c.reports.size(); ++i)
            reported.insert(directory.NextLine());
        EXPECT_EQ(reported, std::multiset<std::string>(c.reports.begin(), c.reports.end())) << request;
        // A record without an answer is posted before the program's send returns, but its note of
        // the send can be read before the record's turn comes: let it come.
        win::test::PumpPending();
        EXPECT_EQ(site.calls, c.calls) << request;
        EXPECT_EQ(channel.GetWaitingCount(), 0u) << request;
    }
    // Only the other address advanced the reference counter.
    EXPECT_EQ(channel.GetReferenceCounter(), 1);
    win::DestroyWindow(frame);
}

} // namespace
} // namespace directorytest
