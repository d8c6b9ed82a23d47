// The web-browser control against a real headless Chromium: pages from the loopback HTTP peer
// and from local files, the events of a load in their order, navigations a page starts (and
// their cancellation, which must leave no trace), the members, the pixels, and the hazards.
// Every wait is for the control's events, pumped on this thread; nothing waits for time.

#include "platform/browser/Browser.h"

#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/gdi/Png.h"
#include "platform/shell/Shell.h"
#include "platform/user/wm/Presenter.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/ProcessTree.h"
#include "testing/support/TempFolder.h"
#include "testing/support/UiThread.h"
#include "tests/platform/browser/BrowserHost.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <iterator>
#include <thread>
#include <utility>

namespace win::browser {
namespace {

using win::test::BrowserEvent;

// The control calls its sinks straight from the pipe's watch, which posts no message, and the
// peer and the reaper change state on threads of their own: a tick makes the loop look again.
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 20000)
{
    const UINT_PTR tick = SetTimer(nullptr, 0, 10, win::test::NoTimerProc);
    const bool ok = win::test::PumpUntil(pred, timeoutMs);
    KillTimer(nullptr, tick);
    return ok;
}

// The processes of Chromium's tree: the one we started and every descendant of it.
std::vector<pid_t> ProcessTree(pid_t root)
{
    std::vector<pid_t> tree = {root};
    for (size_t i = 0; i < tree.size(); ++i) {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            std::getline(stat, line);
            const size_t close = line.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream rest(line.substr(close + 2));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            if (parent == tree[i] && state != 'Z')
                tree.push_back(pid_t(std::stol(name)));
        }
    }
    return tree;
}

// Whether the process still runs (a zombie waiting for its parent does not).
bool Alive(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// The socket inodes of every listening TCP socket of the machine.
std::set<std::string> ListeningSockets()
{
    std::set<std::string> inodes;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line); // the heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            if (state == "0A")
                inodes.insert("socket:[" + inode + "]");
        }
    }
    return inodes;
}

// The renderers of the running Chromium.
size_t Renderers()
{
    size_t count = 0;
    for (const test::TreeProcess& process : test::DescendantsOf(pid_t(test::ChromiumProcessId()))) {
        const std::string line = test::ReadWholeFile("/proc/" + std::to_string(process.pid) + "/cmdline");
        count += line.find("--type=renderer") != std::string::npos;
    }
    return count;
}

class ChromiumWebBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ChromiumAvailable())
            GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
        ASSERT_NE(m_peer.Port(), 0);
    }
    void TearDown() override
    {
        m_host.Close();
        ShutdownChromium();
        SetChromiumProgram("");
        SetMessageBoxScript(nullptr);
    }

    void Page(const std::string& path, const std::string& html, const std::string& cacheControl = "no-store")
    {
        m_peer.Set(path, {200, html, true, false, "text/html", cacheControl});
    }

    // Pumps until the sink saw an event that matches.
    bool WaitFor(DISPID id, const std::string& firstArg = {})
    {
        return PumpUntil([&] {
            for (const BrowserEvent& e : m_host.sink->events) {
                if (e.id == id && (firstArg.empty() || (!e.args.empty() && e.args[0] == firstArg)))
                    return true;
            }
            return false;
        });
    }

    // Navigates and waits for the load's end; the events so far are dropped first.
    bool Load(const std::string& url, std::optional<SHORT> flags = std::nullopt)
    {
        m_host.sink->events.clear();
        return m_host.Navigate(url, flags) == S_OK && WaitFor(DISPID_DOWNLOADCOMPLETE);
    }

    // The fixtures' links are blue blocks at the page's top left: clicked by the mouse where the
    // window shows one, once it does.
    void ClickTheLink()
    {
        ASSERT_TRUE(PumpUntil([&] {
            HDC dc = GetDC(m_host.window);
            const COLORREF c = GetPixel(dc, 50, 50);
            ReleaseDC(m_host.window, dc);
            return c == RGB(0, 0, 255);
        }));
        POINT at{50, 50};
        ClientToScreen(m_host.window, &at);
        wm::InjectMouseMove(at);
        wm::InjectMouseButton(wm::MouseButton::Left, true, at);
        wm::InjectMouseButton(wm::MouseButton::Left, false, at);
    }

    std::vector<DISPID> Ids() const
    {
        std::vector<DISPID> ids;
        for (const BrowserEvent& e : m_host.sink->events)
            ids.push_back(e.id);
        return ids;
    }

    test::LocalHttpPeer m_peer;
    test::BrowserHost m_host;
};

TEST_F(ChromiumWebBrowserTest, LoadRaisesItsEventsInOrderAndTheMembersAnswerThePage)
{
    Page("/titled.htm", "<title>Titled page</title><p>hello");
    Page("/untitled.htm", "<p>no title here");
    ASSERT_EQ(m_host.Open(), S_OK);

    const std::string titled = m_peer.Url("/titled.htm");
    ASSERT_TRUE(Load(titled));
    const std::vector<BrowserEvent> expected = {
        {DISPID_BEFORENAVIGATE2, {titled, "0", "", "?", "", "go"}},
        {DISPID_DOWNLOADBEGIN, {}},
        {DISPID_PROGRESSCHANGE, {"0", "100"}},
        {DISPID_NAVIGATECOMPLETE2, {titled}},
        {DISPID_TITLECHANGE, {"Titled page"}},
        {DISPID_PROGRESSCHANGE, {"-1", "100"}},
        {DISPID_DOWNLOADCOMPLETE, {}},
    };
    EXPECT_EQ(m_host.sink->events, expected);
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONURL), titled);
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "Titled page");

    const std::string untitled = m_peer.Url("/untitled.htm");
    ASSERT_TRUE(Load(untitled));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), untitled);
    EXPECT_EQ(m_host.sink->Only({DISPID_TITLECHANGE}), (std::vector<BrowserEvent>{{DISPID_TITLECHANGE, {untitled}}}));

    // A local page the core writes into the home folder loads the same way.
    test::TempHome home{"zx-browser-home"};
    std::ofstream(home.path() + "/blank.htm") << "<html><title>Blank</title></html>";
    const std::string local = "file://" + home.path() + "/blank.htm";
    ASSERT_TRUE(Load(local, navOwnPage));
    EXPECT_EQ(Ids(), (std::vector<DISPID>{DISPID_BEFORENAVIGATE2, DISPID_DOWNLOADBEGIN, DISPID_PROGRESSCHANGE,
                                          DISPID_NAVIGATECOMPLETE2, DISPID_TITLECHANGE, DISPID_PROGRESSCHANGE,
                                          DISPID_DOWNLOADCOMPLETE}));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONURL), local);
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "Blank");
}

TEST_F(ChromiumWebBrowserTest, DataAddressShowsItsPageAndCancelledNavigateChangesNothing)
{
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load("data:text/html,<title>In memory</title>x", navOwnPage));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "In memory");

    Page("/never.htm", "<title>never</title>");
    m_host.sink->events.clear();
    m_host.sink->cancel = [](DISPID, const std::string&) { return true; };
    EXPECT_EQ(m_host.Navigate(m_peer.Url("/never.htm")), S_OK);
    EXPECT_EQ(Ids(), std::vector<DISPID>{DISPID_BEFORENAVIGATE2});
    m_host.sink->cancel = nullptr;
    // A load after it proves the cancelled one left nothing behind.
    ASSERT_TRUE(Load("data:text/html,<title>After</title>y", navOwnPage));
    EXPECT_EQ(m_peer.RequestCount("/never.htm"), 0u);
    EXPECT_EQ(m_host.sink->Only({DISPID_NAVIGATECOMPLETE2}).size(), 1u);
}

// Nothing of the suite's own addresses ever loads in the control, even where no sink claims
// them; above all Chromium's unseen prompt for outside programs must never take the page's input.
TEST_F(ChromiumWebBrowserTest, OwnSchemesNobodyClaimsLoadNothingAndLeaveThePageClickable)
{
    ASSERT_EQ(m_host.Open(), S_OK);
    Page("/own.htm", "<title>own</title><a href='zx://room/Lobby' style='position:absolute;left:0;top:0;"
                     "width:200px;height:100px;display:block;background:#0000ff'>go</a>");
    const std::string page = m_peer.Url("/own.htm");
    ASSERT_TRUE(Load(page));
    m_host.sink->events.clear();
    EXPECT_EQ(m_host.Navigate("zxs://service/list"), S_OK);
    EXPECT_EQ(Ids(), std::vector<DISPID>{DISPID_BEFORENAVIGATE2});
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        m_host.sink->events.clear();
        ClickTheLink();
        ASSERT_TRUE(WaitFor(DISPID_FRAMEBEFORENAVIGATE, "zx://room/Lobby"));
        EXPECT_EQ(m_host.sink->Only({DISPID_FRAMEBEFORENAVIGATE, DISPID_BEFORENAVIGATE2}).size(), 1u);
    }
    ASSERT_TRUE(Load(m_peer.Url("/own.htm")));
    EXPECT_EQ(m_host.sink->Only({DISPID_FRAMEBEFORENAVIGATE, DISPID_BEFORENAVIGATE2}).size(), 1u);
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONURL), page);
}

TEST_F(ChromiumWebBrowserTest, AnAddressNobodyAnswersFailsUnderItsOwnAddress)
{
    Page("/page.htm", "<title>page</title>");
    ASSERT_EQ(m_host.Open(), S_OK);
    const std::string closed = "http://127.0.0.1:" + std::to_string(test::LocalHttpPeer::ClosedPort()) + "/gone.htm";
    ASSERT_TRUE(Load(closed));
    // Reported as failed, never as reached, and without the error page's title.
    EXPECT_EQ(m_host.sink->Only({DISPID_NAVIGATECOMPLETE2, DISPID_NAVIGATEERROR, DISPID_TITLECHANGE}),
              (std::vector<BrowserEvent>{
                  {DISPID_NAVIGATEERROR, {closed, "", std::to_string(INET_E_RESOURCE_NOT_FOUND)}}}));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONURL), closed);
    // The next page that loads is reached and named as ever.
    ASSERT_TRUE(Load(m_peer.Url("/page.htm")));
    EXPECT_EQ(m_host.sink->Only({DISPID_NAVIGATECOMPLETE2, DISPID_NAVIGATEERROR, DISPID_TITLECHANGE}),
              (std::vector<BrowserEvent>{{DISPID_NAVIGATECOMPLETE2, {m_peer.Url("/page.htm")}},
                                         {DISPID_TITLECHANGE, {"page"}}}));
}

TEST_F(ChromiumWebBrowserTest, NoReadFromCacheReachesThePeerForThatLoadOnly)
{
    Page("/cached.htm", "<title>cached</title>", "max-age=3600");
    Page("/other.htm", "<title>other</title>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/cached.htm")));
    ASSERT_TRUE(Load(m_peer.Url("/other.htm")));
    ASSERT_TRUE(Load(m_peer.Url("/cached.htm")));
    EXPECT_EQ(m_peer.RequestCount("/cached.htm"), 1u) << "the second load comes from the cache";
    ASSERT_TRUE(Load(m_peer.Url("/other.htm")));
    ASSERT_TRUE(Load(m_peer.Url("/cached.htm"), navNoReadFromCache));
    EXPECT_EQ(m_peer.RequestCount("/cached.htm"), 2u);
    ASSERT_TRUE(Load(m_peer.Url("/other.htm")));
    ASSERT_TRUE(Load(m_peer.Url("/cached.htm")));
    EXPECT_EQ(m_peer.RequestCount("/cached.htm"), 2u) << "the bypass held for one load only";
}

TEST_F(ChromiumWebBrowserTest, RefreshReloadsAndStopEndsAHeldLoad)
{
    Page("/page.htm", "<title>page</title>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/page.htm")));
    m_host.sink->events.clear();
    EXPECT_EQ(m_host.Call(DISPID_REFRESH), S_OK);
    ASSERT_TRUE(WaitFor(DISPID_DOWNLOADCOMPLETE));
    EXPECT_EQ(m_peer.RequestCount("/page.htm"), 2u);

    test::LocalHttpPeer::Answer held{200, "<title>slow</title>", true, false, "text/html", "no-store", true};
    m_peer.Set("/slow.htm", held);
    m_host.sink->events.clear();
    ASSERT_EQ(m_host.Navigate(m_peer.Url("/slow.htm")), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return m_peer.RequestCount("/slow.htm") == 1; }));
    EXPECT_EQ(m_host.Call(DISPID_STOP), S_OK);
    ASSERT_TRUE(WaitFor(DISPID_DOWNLOADCOMPLETE));
    EXPECT_FALSE(m_host.sink->Saw(DISPID_NAVIGATECOMPLETE2));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONURL), m_peer.Url("/page.htm"));
    m_peer.Release("/slow.htm");
}

// The program names its own pages by their files' paths: a path loads that file, and the control
// reports it by its file address.
TEST_F(ChromiumWebBrowserTest, ALocalFilesPathLoadsThatFile)
{
    const test::TempHome home{"zx-browser-pages"};
    const std::string folder = home.path() + "/local pages %";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/blank page.htm";
    std::ofstream(path) << "<title>local</title>";
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(path, navOwnPage));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "local");
    const std::string address = m_host.Get(DISPID_LOCATIONURL);
    EXPECT_EQ(address.rfind("file://", 0), 0u) << address;
    EXPECT_NE(address.find("/local%20pages%20%25/blank%20page.htm"), std::string::npos) << address;
}

// An address from outside the program loads only as a web page: a script address never, a local
// page, data: and about: only as the program's own page, and a page only inside the home folder.
// A refused address raises nothing and leaves the page as it was.
TEST_F(ChromiumWebBrowserTest, NavigateLoadsOnlyWebPagesButForTheProgramsOwnPages)
{
    const test::TempHome home{"zx-browser-own"};
    std::ofstream(home.path() + "/own.htm") << "<title>own</title>";
    std::ofstream(home.path() + "/secrets.txt") << "<title>secret</title>";
    std::ofstream(home.path() + "/kivrooms.ini") << "<title>settings</title>";
    std::filesystem::create_directories(home.path() + "/own.htm.d");
    std::ofstream(home.path() + "/own.htm.d/x") << "<title>x</title>";
    const test::TempFolder elsewhere{"zx-browser-elsewhere"};
    std::ofstream(elsewhere.path() + "/secret.htm") << "<title>secret</title>";
    Page("/start.htm", "<title>start</title>");
    ASSERT_EQ(m_host.Open(), S_OK);
    const std::string start = m_peer.Url("/start.htm");
    ASSERT_TRUE(Load(start));
    struct Case
    {
        std::string address;
        std::optional<SHORT> flags;
    };
    const Case refused[] = {
        {"javascript:document.title='ran'", std::nullopt},
        {"javascript:document.title='ran'", navOwnPage},
        {"JavaScript:document.title='ran'", navOwnPage},
        {"file://" + home.path() + "/own.htm", std::nullopt},
        {home.path() + "/own.htm", std::nullopt},
        {"data:text/html,<title>ran</title>", std::nullopt},
        {"about:blank", std::nullopt},
        {elsewhere.path() + "/secret.htm", navOwnPage},
        {"file://" + elsewhere.path() + "/secret.htm", navOwnPage},
        {home.path() + "/../" + std::filesystem::path(elsewhere.path()).filename().string() + "/secret.htm",
         navOwnPage},
        {home.path() + "/%2e%2e/x.htm", navOwnPage},
        // The home folder's other files are no pages of the program's, its secret store above all.
        {home.path() + "/secrets.txt", navOwnPage},
        {"file://" + home.path() + "/secrets.txt", navOwnPage},
        {home.path() + "/kivrooms.ini", navOwnPage},
        {home.path() + "/own.htm.d/x", navOwnPage},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.address);
        m_host.sink->events.clear();
        EXPECT_EQ(m_host.Navigate(c.address, c.flags), E_INVALIDARG);
        EXPECT_EQ(Ids(), std::vector<DISPID>{});
    }
    ASSERT_TRUE(Load(home.path() + "/own.htm", navOwnPage));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "own");
    EXPECT_EQ(m_host.sink->Only({DISPID_BEFORENAVIGATE2})[0].args[1], "0") << "the flag is the program's own";
    ASSERT_TRUE(Load(start));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "start") << "no refused address ran in the page";
}

// A sink may refresh from inside the "before" event of a page's own navigation, as the service
// frame's view does: the navigation it lets go on still loads, and one it cancels leaves the
// page reloaded.
TEST_F(ChromiumWebBrowserTest, ARefreshAskedBeforeAPagesNavigationNeverUndoesIt)
{
    // Each page leaves for the next one once, as a link followed would.
    const std::string leaving = "<title>leaving</title><script>if (!sessionStorage[location.pathname]) { "
                                "sessionStorage[location.pathname] = 1; "
                                "setTimeout(() => location.href = '/next.htm', 50); }</script>";
    Page("/next.htm", "<title>next</title>");
    ASSERT_EQ(m_host.Open(), S_OK);
    struct Case
    {
        const char* page;
        bool cancel;
        const char* reached;
        size_t pageRequests;
    };
    for (const Case& c : {Case{"/goes.htm", false, "/next.htm", 1}, Case{"/stays.htm", true, "/stays.htm", 2}}) {
        SCOPED_TRACE(c.page);
        Page(c.page, leaving);
        m_host.sink->cancel = [&](DISPID, const std::string& url) {
            if (url != m_peer.Url("/next.htm"))
                return false;
            m_host.Call(DISPID_REFRESH);
            return c.cancel;
        };
        ASSERT_TRUE(Load(m_peer.Url(c.page)));
        EXPECT_TRUE(PumpUntil([&] {
            return m_host.Get(DISPID_LOCATIONURL) == m_peer.Url(c.reached) &&
                   m_peer.RequestCount(c.page) == c.pageRequests;
        })) << m_host.Get(DISPID_LOCATIONURL) << ", " << m_peer.RequestCount(c.page) << " requests";
        m_host.sink->cancel = nullptr;
    }
}

// Navigations a page starts, in the main frame and in a frame, by every means a page has, to
// web addresses and to the suite's own schemes: each reaches the sink once, before anything of
// it loads, and a cancelled one leaves no request and no change of location behind.
TEST_F(ChromiumWebBrowserTest, EveryNavigationAPageStartsIsAskedFirstAndCancelledWithoutTrace)
{
    enum class How
    {
        MouseOnLink,
        FormSubmit,
        ScriptLocation,
        LinkInFrame,
        LinkInFrameOfOtherHost,
    };
    const std::string web = m_peer.Url("/target.htm?ZXURL=1");
    const std::string targets[] = {web, "zx://room/Lobby", "zxs://service/list", "ZXM://member/Ann",
                                   "zxmsg://message/1"};
    auto starter = [](How how, const std::string& target) -> std::string {
        switch (how) {
        case How::MouseOnLink:
            return "<a href='" + target + "' style='position:absolute;left:0;top:0;width:200px;height:100px;"
                   "display:block;background:#0000ff'>go</a>";
        case How::FormSubmit:
            return "<form action='" + target + "' method='post'></form>"
                   "<script>onload = () => document.forms[0].submit()</script>";
        case How::ScriptLocation: return "<script>onload = () => { location.href = '" + target + "' }</script>";
        default:
            return "<a id='l' href='" + target + "'>go</a>"
                   "<script>onload = () => document.getElementById('l').click()</script>";
        }
    };
    const How hows[] = {How::MouseOnLink, How::FormSubmit, How::ScriptLocation, How::LinkInFrame,
                        How::LinkInFrameOfOtherHost};
    ASSERT_EQ(m_host.Open(), S_OK);
    Page("/done.htm", "<title>done</title>");
    int row = 0;
    for (How how : hows) {
        for (const std::string& target : targets) {
            SCOPED_TRACE(std::to_string(int(how)) + " " + target);
            const std::string path = "/page" + std::to_string(++row) + ".htm";
            const bool inFrame = how == How::LinkInFrame || how == How::LinkInFrameOfOtherHost;
            std::string frameUrl;
            if (inFrame) {
                Page("/inner" + std::to_string(row) + ".htm", starter(how, target));
                frameUrl = m_peer.Url("/inner" + std::to_string(row) + ".htm");
                if (how == How::LinkInFrameOfOtherHost)
                    frameUrl.replace(frameUrl.find("127.0.0.1"), 9, "localhost");
                Page(path, "<title>outer</title><iframe src='" + frameUrl + "'></iframe>");
            } else {
                Page(path, "<title>page</title>" + starter(how, target));
            }
            const std::string page = m_peer.Url(path);
            // Chromium writes a scheme in lower case ("ZXM://" arrives as "zxm://").
            auto isTarget = [&](const std::string& url) {
                return url.size() >= target.size() && EqualsNoCase(std::string_view(url).substr(0, target.size()), target);
            };
            auto asked = [&](const BrowserEvent& e) {
                return (e.id == DISPID_BEFORENAVIGATE2 || e.id == DISPID_FRAMEBEFORENAVIGATE) && isTarget(e.args[0]);
            };
            m_host.sink->cancel = [&](DISPID, const std::string& url) { return isTarget(url); };
            ASSERT_TRUE(Load(page));
            auto anyAsked = [&] {
                return std::any_of(m_host.sink->events.begin(), m_host.sink->events.end(), asked);
            };
            if (how == How::MouseOnLink) {
                // A click that comes before Chromium can route it to the link is lost (seen on a
                // busy machine right after its start): a member clicks again, and so does the test.
                for (int attempt = 0; attempt < 4; ++attempt) {
                    ClickTheLink();
                    if (PumpUntil(anyAsked, 5000))
                        break;
                }
            }
            ASSERT_TRUE(PumpUntil(anyAsked));
            EXPECT_EQ(m_host.Get(DISPID_LOCATIONURL), page);
            std::vector<BrowserEvent> seen = m_host.sink->events;
            // A load after it: what the cancelled navigation would have sent is in the log by then.
            ASSERT_TRUE(Load(m_peer.Url("/done.htm")));
            seen.insert(seen.end(), m_host.sink->events.begin(), m_host.sink->events.end());
            std::vector<BrowserEvent> before;
            std::copy_if(seen.begin(), seen.end(), std::back_inserter(before), asked);
            ASSERT_EQ(before.size(), 1u);
            // The suite's links, and the loads of frames, come with the origin of the frame that
            // started them: only a link the member clicked names one, with the click's flag.
            const bool ownScheme = target != web;
            EXPECT_EQ(before[0].id, inFrame || ownScheme ? DISPID_FRAMEBEFORENAVIGATE : DISPID_BEFORENAVIGATE2);
            if (ownScheme) {
                const bool clicked = how == How::MouseOnLink;
                EXPECT_EQ(before[0].args[1], clicked ? std::to_string(navMemberClicked) : "0");
                EXPECT_EQ(before[0].args.back(), clicked ? m_peer.Url("") : "");
            } else if (inFrame) {
                EXPECT_EQ(before[0].args.back(), "") << "a script's click names no frame";
            }
            EXPECT_EQ(m_peer.RequestCount("/target.htm?ZXURL=1"), 0u);
        }
    }

    // Not cancelled, a link loads.
    m_host.sink->cancel = nullptr;
    Page("/target.htm?ZXURL=1", "<title>target</title>");
    Page("/last.htm", "<title>last</title>" + starter(How::ScriptLocation, web));
    ASSERT_TRUE(Load(m_peer.Url("/last.htm")));
    ASSERT_TRUE(WaitFor(DISPID_NAVIGATECOMPLETE2, web));
    EXPECT_EQ(m_peer.RequestCount("/target.htm?ZXURL=1"), 1u);
}

// Pixels: the page's coloured blocks arrive in the control's window from the screencast; a
// sibling window over the control keeps its own pixels while the page repaints beneath it; the
// page's viewport follows the control's size.
TEST_F(ChromiumWebBrowserTest, PageRendersIntoTheWindowAroundSiblingsAndFollowsItsSize)
{
    auto blocks = [](const char* top, const char* bottom) {
        return std::string("<style>body{margin:0} div{position:absolute}</style>"
                           "<div style='left:0;top:0;width:160px;height:120px;background:") + top +
               "'></div><div style='left:160px;top:0;width:160px;height:120px;background:#00ff00'></div>"
               "<div style='left:0;top:120px;width:320px;height:120px;background:" + bottom + "'></div>";
    };
    Page("/blocks.htm", blocks("#ff0000", "#0000ff"));
    Page("/swapped.htm", blocks("#0000ff", "#ff0000"));
    Page("/width.htm", "<script>document.title = innerWidth + 'x' + innerHeight</script>");
    ASSERT_EQ(m_host.Open(), S_OK);

    struct Sample
    {
        POINT at;
        COLORREF colour;
    };
    auto shows = [&](std::initializer_list<Sample> samples) {
        HDC dc = GetDC(m_host.window);
        bool all = true;
        for (const Sample& s : samples) {
            const COLORREF c = GetPixel(dc, s.at.x, s.at.y);
            // A little room for the edges' smoothing.
            all = all && std::abs(int(GetRValue(c)) - int(GetRValue(s.colour))) < 8 &&
                  std::abs(int(GetGValue(c)) - int(GetGValue(s.colour))) < 8 &&
                  std::abs(int(GetBValue(c)) - int(GetBValue(s.colour))) < 8;
        }
        ReleaseDC(m_host.window, dc);
        return all;
    };
    ASSERT_TRUE(Load(m_peer.Url("/blocks.htm")));
    ASSERT_TRUE(PumpUntil([&] {
        return shows({{{80, 60}, RGB(255, 0, 0)}, {{240, 60}, RGB(0, 255, 0)}, {{160, 200}, RGB(0, 0, 255)}});
    }));
    const std::string picture = ::testing::TempDir() + "browser-blocks.png";
    HDC dc = GetDC(m_host.window);
    EXPECT_TRUE(gdi::SavePng(dc, picture)) << picture;
    ReleaseDC(m_host.window, dc);

    // A sibling over the control, as the room's avatars are.
    test::MessageFn paintMagenta = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != WM_PAINT)
            return DefWindowProc(hwnd, message, wParam, lParam);
        PAINTSTRUCT ps;
        HDC paint = BeginPaint(hwnd, &ps);
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(paint, &r, magenta);
        DeleteObject(magenta);
        EndPaint(hwnd, &ps);
        return 0;
    };
    WNDCLASS wc;
    wc.lpfnWndProc = test::FnProc;
    wc.lpszClassName = "ZxBrowserTestSibling";
    RegisterClass(&wc);
    HWND sibling = CreateWindowEx(0, "ZxBrowserTestSibling", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 60,
                                  40, 40, 40, m_host.frame, nullptr, nullptr, &paintMagenta);
    SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(Load(m_peer.Url("/swapped.htm")));
    ASSERT_TRUE(PumpUntil([&] { return shows({{{20, 20}, RGB(0, 0, 255)}, {{160, 200}, RGB(255, 0, 0)}}); }));
    // The top-level window's one surface holds both: the page's frames drew around the sibling.
    HDC siblingDc = GetDC(sibling);
    EXPECT_EQ(GetPixel(siblingDc, 20, 20), RGB(255, 0, 255)) << "the sibling keeps its pixels";
    ReleaseDC(sibling, siblingDc);
    DestroyWindow(sibling);

    SetWindowPos(m_host.window, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(Load(m_peer.Url("/width.htm")));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "200x150");

    // Grown again, the window shows the page at its full size, not the smaller window's frames.
    SetWindowPos(m_host.window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(Load(m_peer.Url("/blocks.htm")));
    EXPECT_TRUE(PumpUntil([&] {
        return shows({{{80, 60}, RGB(255, 0, 0)}, {{300, 100}, RGB(0, 255, 0)}, {{300, 220}, RGB(0, 0, 255)}});
    }));
}

// New windows: the sink sees the address first (and may claim it), then NewWindow; what nobody
// cancelled opens in the user's browser, and only when the user clicked for it.
TEST_F(ChromiumWebBrowserTest, NewWindowsAreAskedAndOpenOutsideOnlyForAClick)
{
    std::vector<std::vector<std::string>> spawned;
    SetShellSpawnHook([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return DWORD(0);
    });
    const std::string web = m_peer.Url("/elsewhere.htm");
    auto blankLink = [](const std::string& target) {
        return "<a target='_blank' href='" + target +
               "' style='position:absolute;left:0;top:0;width:200px;height:100px;display:block;"
               "background:#0000ff'>go</a>";
    };
    Page("/own.htm", blankLink("zx://room/Lobby"));
    Page("/web.htm", blankLink(web));
    const std::string scripted = m_peer.Url("/scripted.htm");
    Page("/scripted.htm", "<title>scripted</title>");
    Page("/script.htm", "<script>setTimeout(() => { for (let i = 0; i < 5; ++i) window.open('" + scripted +
                            "'); document.title = 'opened'; }, 0)</script>");
    ASSERT_EQ(m_host.Open(), S_OK);

    m_host.sink->cancel = [](DISPID id, const std::string& url) {
        return id == DISPID_FRAMEBEFORENAVIGATE && url.rfind("zx://", 0) == 0;
    };
    ASSERT_TRUE(Load(m_peer.Url("/own.htm")));
    m_host.sink->events.clear();
    ClickTheLink();
    ASSERT_TRUE(WaitFor(DISPID_FRAMEBEFORENAVIGATE, "zx://room/Lobby"));
    ASSERT_TRUE(Load(m_peer.Url("/web.htm")));
    auto sinceLoad = m_host.sink->events.size();
    ClickTheLink();
    ASSERT_TRUE(WaitFor(DISPID_NEWWINDOW, web));
    std::vector<DISPID> ids;
    for (size_t i = sinceLoad; i < m_host.sink->events.size(); ++i)
        if (m_host.sink->events[i].id != DISPID_STATUSTEXTCHANGE) // the mouse passing the link
            ids.push_back(m_host.sink->events[i].id);
    EXPECT_EQ(ids, (std::vector<DISPID>{DISPID_BEFORENAVIGATE2, DISPID_NEWWINDOW}));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].back(), web);

    ASSERT_TRUE(Load(m_peer.Url("/script.htm")));
    ASSERT_TRUE(PumpUntil([&] { return m_host.Get(DISPID_LOCATIONNAME) == "opened" || m_host.sink->Saw(DISPID_NEWWINDOW); }));
    // The windows the script asked for are all reported, none opens.
    ASSERT_TRUE(Load("data:text/html,<title>after</title>", navOwnPage));
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(m_peer.RequestCount("/scripted.htm"), 0u) << "the unseen window's page loaded nothing";
    SetShellSpawnHook(nullptr);
}

TEST_F(ChromiumWebBrowserTest, AKilledChromiumIsReplacedAtTheNextNavigate)
{
    ASSERT_EQ(m_host.Open(), S_OK);
    const DWORD first = test::ChromiumProcessId();
    const std::string profile = test::ChromiumProfileFolder();
    struct stat st{};
    ASSERT_EQ(stat(profile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(kill(pid_t(first), SIGKILL), 0);
    ASSERT_TRUE(PumpUntil([] { return !test::ChromiumRunning(); }));
    ASSERT_TRUE(Load("data:text/html,<title>again</title>", navOwnPage));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "again");
    EXPECT_NE(test::ChromiumProcessId(), first);
    const std::string second = test::ChromiumProfileFolder();
    ShutdownChromium();
    EXPECT_NE(stat(profile.c_str(), &st), 0) << "the dead one's profile is gone";
    EXPECT_NE(stat(second.c_str(), &st), 0) << "the profile is removed at exit";
}

// The protocol runs over the pipe only: no process of Chromium's listens on a port; and when
// the program is done with it, none of them is left.
TEST_F(ChromiumWebBrowserTest, ChromiumListensOnNoPortAndLeavesNothingBehind)
{
    Page("/page.htm", "<title>page</title>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/page.htm")));
    const std::vector<pid_t> tree = ProcessTree(pid_t(test::ChromiumProcessId()));
    EXPECT_GT(tree.size(), 1u) << "its helper processes are found too";
    const std::set<std::string> listening = ListeningSockets();
    for (pid_t pid : tree) {
        std::error_code ignored;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
            const std::string target = std::filesystem::read_symlink(fd.path(), ignored).string();
            EXPECT_EQ(listening.count(target), 0u) << "process " << pid << " listens on " << target;
        }
    }
    m_host.Close();
    ShutdownChromium();
    // The helpers end when the browser does; the test waits for that, not for a time.
    EXPECT_TRUE(PumpUntil([&] { return std::none_of(tree.begin(), tree.end(), Alive); }));
}

// Chromium's renderers are those of the pages the controls show: none for a first window's
// blank page, the location bar's popups, the next site or a site left behind, and a closed
// control's page takes its renderer along, as does a hidden window's own page until it shows.
TEST_F(ChromiumWebBrowserTest, EveryRendererServesAShownPageAndAClosedPageTakesItsOwnAlong)
{
    const auto renderers = Renderers;
    Page("/page.htm", "<title>page</title>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/page.htm")));
    EXPECT_EQ(renderers(), 1u);

    {
        test::BrowserHost other;
        ASSERT_EQ(other.Open(), S_OK);
        ASSERT_EQ(other.Navigate("data:text/html,<title>other</title>", navOwnPage), S_OK);
        ASSERT_TRUE(PumpUntil([&] { return other.sink->Saw(DISPID_DOWNLOADCOMPLETE); }));
        EXPECT_EQ(renderers(), 2u);
        other.Close();
    }
    EXPECT_TRUE(PumpUntil([&] { return renderers() == 1u; })) << renderers() << " renderers";
    ASSERT_TRUE(Load(m_peer.Url("/page.htm")));
    EXPECT_EQ(renderers(), 1u) << "the remaining page still shows";

    // A page left for another site, and back, keeps no renderer of its own.
    for (int trip = 0; trip < 2; ++trip) {
        ASSERT_TRUE(Load("data:text/html,<title>own</title>", navOwnPage));
        ASSERT_TRUE(Load(m_peer.Url("/page.htm")));
    }
    EXPECT_TRUE(PumpUntil([&] { return renderers() == 1u; })) << renderers() << " renderers";

    // A hidden window's own page gives its renderer back, answering for it all the same, and
    // comes back when the window shows again.
    const std::string own = "data:text/html,<title>own</title><body style=\"background:%230000ff\">";
    ShowWindow(m_host.frame, SW_HIDE);
    ASSERT_TRUE(Load(own, navOwnPage));
    EXPECT_TRUE(PumpUntil([&] { return renderers() == 0u; })) << renderers() << " renderers";
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONURL), own);
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "own");
    m_host.sink->events.clear();
    ShowWindow(m_host.frame, SW_SHOW);
    EXPECT_TRUE(WaitFor(DISPID_DOWNLOADCOMPLETE));
    EXPECT_EQ(renderers(), 1u);
    EXPECT_TRUE(PumpUntil([&] {
        HDC dc = GetDC(m_host.window);
        const COLORREF c = GetPixel(dc, 50, 50);
        ReleaseDC(m_host.window, dc);
        return c == RGB(0, 0, 255);
    })) << "the page shows again";
}

// Each site is drawn by renderers of its own, a frame of another site in a page included, so that
// a page cannot read what another site's frame holds.
TEST_F(ChromiumWebBrowserTest, AFrameOfAnotherSiteHasARendererOfItsOwn)
{
    test::LocalHttpPeer other{"127.0.0.2"};
    ASSERT_NE(other.Port(), 0);
    other.Set("/frame.htm", {200, "<title>frame</title>", true, false, "text/html", "no-store"});
    Page("/page.htm", "<title>page</title><iframe src='" + other.Url("/frame.htm") + "'></iframe>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/page.htm")));
    ASSERT_TRUE(PumpUntil([&] { return other.RequestCount("/frame.htm") > 0; }));
    EXPECT_TRUE(PumpUntil([] { return Renderers() == 2u; })) << Renderers() << " renderers";
}

// What Chromium runs beside a shown page costs memory at rest: the network service lives in the
// browser process instead of a helper of its own, and no process loads the software GPU that only
// WebGL would use. A flag Chromium stopped knowing fails here rather than silently costing more.
TEST_F(ChromiumWebBrowserTest, AShownPageKeepsNoNetworkHelperAndNoSoftwareGpuLoaded)
{
    Page("/page.htm", "<title>page</title><body style='background:#0000ff'>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/page.htm")));
    // Once a frame shows, everything that composites it has started.
    ASSERT_TRUE(PumpUntil([&] {
        HDC dc = GetDC(m_host.window);
        const COLORREF c = GetPixel(dc, 50, 50);
        ReleaseDC(m_host.window, dc);
        return c == RGB(0, 0, 255);
    }));
    const pid_t browser = pid_t(test::ChromiumProcessId());
    std::vector<pid_t> tree{browser};
    for (const test::TreeProcess& process : test::DescendantsOf(browser))
        tree.push_back(process.pid);
    auto read = [](pid_t pid, const char* file) {
        return test::ReadWholeFile("/proc/" + std::to_string(pid) + "/" + file);
    };
    bool sawGpu = false;
    for (pid_t pid : tree) {
        const std::string command = read(pid, "cmdline");
        sawGpu = sawGpu || command.find("--type=gpu-process") != std::string::npos;
        EXPECT_EQ(command.find("--utility-sub-type=network."), std::string::npos) << "a network helper: " << pid;
        EXPECT_EQ(read(pid, "maps").find("swiftshader"), std::string::npos) << "software GPU in " << pid;
    }
    EXPECT_TRUE(sawGpu) << "the frames' compositor was looked at too";
}

TEST_F(ChromiumWebBrowserTest, CreationFailsWithoutAChromium)
{
    SetChromiumProgram("/nonexistent/chromium");
    EXPECT_FALSE(ChromiumAvailable());
    IDispatch* control = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&control)),
              E_FAIL);
    EXPECT_EQ(control, nullptr);
}

TEST_F(ChromiumWebBrowserTest, PageDialogsBecomeBoxesAndNeverHang)
{
    std::vector<std::string> shown, captions;
    SetMessageBoxScript([&](const MessageBoxShown& box) {
        shown.push_back(box.text);
        captions.push_back(box.caption);
        return box.buttons.back(); // Cancel where there is one
    });
    Page("/dialogs.htm", "<script>alert('first'); document.title = confirm('second') ? 'yes' : 'no';"
                         "prompt('third');</script>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/dialogs.htm")));
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(captions, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"})) << "the page's host names its boxes";
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "no");
}

// A page that raises dialogs in a loop shows three, and the rest are answered no unseen, until the
// next page; a frame of another origin shows none.
TEST_F(ChromiumWebBrowserTest, APageCannotHoldTheMemberInDialogs)
{
    std::vector<std::string> shown;
    SetMessageBoxScript([&](const MessageBoxShown& box) {
        shown.push_back(box.text);
        return box.buttons.front(); // OK: the loop goes on as long as it is answered yes
    });
    test::LocalHttpPeer other{"127.0.0.2"};
    ASSERT_NE(other.Port(), 0);
    other.Set("/frame.htm", {200, "<script>alert('framed'); confirm('framed too')</script>", true, false, "text/html",
                             "no-store"});
    Page("/loop.htm", "<script>let n = 0; while (n < 50 && confirm('again ' + n)) ++n; document.title = 'asked ' + n;"
                      "</script>");
    Page("/framed.htm", "<title>framed</title><iframe src='" + other.Url("/frame.htm") + "'></iframe>");
    Page("/next.htm", "<script>alert('next page')</script>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/loop.htm")));
    EXPECT_EQ(shown, (std::vector<std::string>{"again 0", "again 1", "again 2"}));
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "asked 3");

    shown.clear();
    ASSERT_TRUE(Load(m_peer.Url("/framed.htm")));
    ASSERT_TRUE(PumpUntil([&] { return other.RequestCount("/frame.htm") == 1; }));
    ASSERT_TRUE(Load(m_peer.Url("/next.htm")));
    EXPECT_EQ(shown, std::vector<std::string>{"next page"});
}

// The member's click on a link in a frame of another site that moves the whole page names that
// frame's origin, not the page's: the page around a foreign frame does not vouch for its links.
TEST_F(ChromiumWebBrowserTest, AClickInAForeignFrameThatMovesThePageNamesTheFramesOrigin)
{
    test::LocalHttpPeer other{"127.0.0.2"};
    ASSERT_NE(other.Port(), 0);
    other.Set("/frame.htm",
              {200,
               "<body style='margin:0'><a href='" + m_peer.Url("/moved.htm") +
                   "' target='_top' style='position:absolute;left:0;top:0;width:200px;height:100px;"
                   "display:block;background:#0000ff'>go</a></body>",
               true, false, "text/html", "no-store"});
    Page("/outer.htm",
         "<title>outer</title><body style='margin:0'><iframe src='" + other.Url("/frame.htm") +
             "' style='position:absolute;left:0;top:0;width:300px;height:200px;border:0'></iframe>");
    Page("/moved.htm", "<title>moved</title>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/outer.htm")));
    ASSERT_TRUE(PumpUntil([&] { return other.RequestCount("/frame.htm") > 0; }));
    auto asked = [&] {
        for (const BrowserEvent& e : m_host.sink->events)
            if (e.id == DISPID_BEFORENAVIGATE2 && e.args[0] == m_peer.Url("/moved.htm"))
                return &e;
        return static_cast<const BrowserEvent*>(nullptr);
    };
    // A click that comes before Chromium can route it to the frame's link is lost: clicked again.
    for (int attempt = 0; attempt < 4 && !asked(); ++attempt) {
        ClickTheLink();
        PumpUntil([&] { return asked() != nullptr; }, 5000);
    }
    const BrowserEvent* before = asked();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->args[1], std::to_string(navMemberClicked));
    ASSERT_EQ(before->args.size(), 7u) << "the clicked frame's origin follows the cancel flag";
    EXPECT_EQ(before->args[6], other.Url(""));
}

// Two pages that raise a dialog and load each other show no more than the cap of a single page:
// the cap holds across the pages a view goes through by itself.
TEST_F(ChromiumWebBrowserTest, PagesThatLoadEachOtherCannotHoldTheMemberInDialogs)
{
    std::vector<std::string> shown;
    SetMessageBoxScript([&](const MessageBoxShown& box) {
        shown.push_back(box.text);
        return box.buttons.front();
    });
    Page("/ping.htm", "<script>alert('ping'); location.href = 'pong.htm'</script>");
    Page("/pong.htm", "<script>alert('pong'); location.href = 'ping.htm'</script>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_EQ(m_host.Navigate(m_peer.Url("/ping.htm")), S_OK);
    // Twenty loads of each page: every one of them would have raised its box.
    ASSERT_TRUE(PumpUntil([&] { return m_peer.RequestCount("/pong.htm") >= 20; }, 60000))
        << m_peer.RequestCount("/ping.htm") << " pings, " << shown.size() << " boxes";
    EXPECT_EQ(shown, (std::vector<std::string>{"ping", "pong", "ping"}));
}

// A page that steers a frame of another site to the suite's addresses again and again, each long,
// costs the control no memory that stays: it keeps only a few of Chromium's reports, cut short.
TEST_F(ChromiumWebBrowserTest, AFrameSteeredToOwnSchemesWithoutEndKeepsTheMemoryFlat)
{
    constexpr int kReports = 2000;
    // Chromium lets a document steer frames only so often in a while: several documents of the
    // page steer a frame of another site each.
    constexpr int kSteerers = 20;
    constexpr int kEach = kReports / kSteerers + 10;
    test::LocalHttpPeer other{"127.0.0.2"};
    ASSERT_NE(other.Port(), 0);
    other.Set("/frame.htm", {200, "<title>frame</title>", true, false, "text/html", "no-store"});
    Page("/steerer.htm", "<iframe src='" + other.Url("/frame.htm") +
                             "'></iframe><script>const long = 'zx://x/' + 'a'.repeat(16 * 1024); let n = 0;"
                             "onload = () => setInterval(() => { if (n < " +
                             std::to_string(kEach) + ") frames[0].location = long + (n++); }, 1);</script>");
    std::string steerers;
    for (int i = 0; i < kSteerers; ++i)
        steerers += "<iframe src='" + m_peer.Url("/steerer.htm") + "' width='20' height='20'></iframe>";
    Page("/steer.htm", "<title>steer</title>" + steerers);
    ASSERT_EQ(m_host.Open(), S_OK);
    m_host.sink->record = false;
    size_t reports = 0;
    m_host.sink->cancel = [&](DISPID id, const std::string& url) {
        reports += id == DISPID_FRAMEBEFORENAVIGATE && url.starts_with("zx://x/");
        return false;
    };
    ASSERT_EQ(m_host.Navigate(m_peer.Url("/steer.htm")), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return reports >= 100; }, 60000)) << reports << " reports";
    const size_t before = mallinfo2().uordblks;
    ASSERT_TRUE(PumpUntil([&] { return reports >= size_t(kReports); }, 120000)) << reports << " reports";
    const size_t after = mallinfo2().uordblks;
    // Kept whole, the reports since would hold some thirty megabytes.
    EXPECT_LT(after, before + (8u << 20))
        << (after - before) / 1024 << " KiB more after " << reports << " reports";
}

// A page cannot set the status text by events of its own making, from its own document or from a
// frame of another site: only the pointer's own passing counts.
TEST_F(ChromiumWebBrowserTest, MadeUpPointerEventsSetNoStatusText)
{
    test::LocalHttpPeer other{"127.0.0.2"};
    ASSERT_NE(other.Port(), 0);
    const std::string pose = "<a id='l' href='http://bank.example/login'>x</a><script>"
                             "document.getElementById('l').dispatchEvent(new MouseEvent('mouseover', {bubbles: true}));"
                             "</script>";
    other.Set("/frame.htm", {200, pose, true, false, "text/html", "no-store"});
    Page("/page.htm", "<title>page</title>" + pose + "<iframe src='" + other.Url("/frame.htm") + "'></iframe>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/page.htm")));
    ASSERT_TRUE(PumpUntil([&] { return other.RequestCount("/frame.htm") == 1; }));
    // A load after it, its events kept with the page's: a status text the frame set would have
    // come by then.
    Page("/next.htm", "<title>next</title>");
    ASSERT_EQ(m_host.Navigate(m_peer.Url("/next.htm")), S_OK);
    ASSERT_TRUE(WaitFor(DISPID_NAVIGATECOMPLETE2, m_peer.Url("/next.htm")));
    EXPECT_EQ(m_host.sink->Only({DISPID_STATUSTEXTCHANGE}), std::vector<BrowserEvent>{});
}

// The status text follows the mouse: a link's address while the mouse is over it, empty again
// when it leaves.
TEST_F(ChromiumWebBrowserTest, StatusTextIsTheLinkUnderTheMouse)
{
    const std::string target = m_peer.Url("/target.htm");
    Page("/links.htm", "<body style='margin:0;height:400px'><a href='" + target +
                           "' style='position:absolute;left:0;top:0;width:200px;height:100px;display:block;"
                           "background:#0000ff'>go</a></body>");
    ASSERT_EQ(m_host.Open(), S_OK);
    ASSERT_TRUE(Load(m_peer.Url("/links.htm")));
    ASSERT_TRUE(PumpUntil([&] {
        HDC dc = GetDC(m_host.window);
        const COLORREF c = GetPixel(dc, 50, 50);
        ReleaseDC(m_host.window, dc);
        return c == RGB(0, 0, 255);
    }));
    auto moveTo = [&](int x, int y) {
        POINT at{x, y};
        ClientToScreen(m_host.window, &at);
        wm::InjectMouseMove(at);
    };
    moveTo(60, 160);
    moveTo(50, 50);
    ASSERT_TRUE(WaitFor(DISPID_STATUSTEXTCHANGE, target));
    moveTo(50, 200);
    ASSERT_TRUE(PumpUntil([&] { return m_host.sink->Only({DISPID_STATUSTEXTCHANGE}).size() == 2; }));
    EXPECT_EQ(m_host.sink->Only({DISPID_STATUSTEXTCHANGE}),
              (std::vector<BrowserEvent>{{DISPID_STATUSTEXTCHANGE, {target}}, {DISPID_STATUSTEXTCHANGE, {""}}}));
    EXPECT_EQ(m_peer.RequestCount("/target.htm"), 0u) << "passing over a link follows nothing";
}

// What a page asks of the user is refused: its permission requests are denied, a download saves
// nothing; a file input gets the file the member picks in the file-open dialog.
TEST_F(ChromiumWebBrowserTest, PermissionsAreDeniedAndDownloadsRefused)
{
    // Each answer goes into the address of a navigation the sink sees.
    Page("/ask.htm", R"(<script>
        const out = [];
        const asks = ['geolocation', 'notifications', 'camera', 'microphone'].map(
            (n) => navigator.permissions.query({name: n}).then((s) => out.push(n + '=' + s.state)));
        asks.push(new Promise((done) => navigator.geolocation.getCurrentPosition(
            () => { out.push('located'); done(); }, (e) => { out.push('position=' + e.code); done(); })));
        asks.push(Notification.requestPermission().then((p) => out.push('notify=' + p)));
        Promise.all(asks).then(() => { location.href = '/answers?' + out.sort().join('&'); });
        </script>)");
    const test::TempFolder home{"zx-browser-downloads"};
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    // Chromium saves into its home's download folder: the test's own, to look into afterwards.
    setenv("HOME", home.path().c_str(), 1);
    const HRESULT opened = m_host.Open();
    setenv("HOME", savedHome.c_str(), 1);
    ASSERT_EQ(opened, S_OK);
    m_host.sink->cancel = [](DISPID, const std::string& url) { return url.find("/answers?") != std::string::npos; };
    ASSERT_TRUE(Load(m_peer.Url("/ask.htm")));
    ASSERT_TRUE(PumpUntil([&] {
        for (const BrowserEvent& e : m_host.sink->Only({DISPID_BEFORENAVIGATE2}))
            if (e.args[0].find("/answers?") != std::string::npos)
                return true;
        return false;
    }));
    EXPECT_EQ(m_host.sink->Only({DISPID_BEFORENAVIGATE2}).back().args[0],
              m_peer.Url("/answers?camera=denied&geolocation=denied&microphone=denied&notifications=denied&"
                         "notify=denied&position=1"));

    m_peer.Set("/file.bin", {200, std::string(4096, 'x'), true, false, "application/octet-stream", "no-store"});
    Page("/download.htm", "<a href='/file.bin' style='position:absolute;left:0;top:0;width:200px;height:100px;"
                          "display:block;background:#0000ff'>get</a>");
    ASSERT_TRUE(Load(m_peer.Url("/download.htm")));
    ClickTheLink();
    ASSERT_TRUE(PumpUntil([&] { return m_peer.RequestCount("/file.bin") == 1; }));
    // A load after it: a download on its way would have begun writing by then.
    ASSERT_TRUE(Load("data:text/html,<title>after</title>", navOwnPage));
    std::error_code ignored;
    for (const std::string& folder : {home.path(), test::ChromiumProfileFolder()}) {
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            const std::string name = it->path().filename().string();
            EXPECT_EQ(name.find("file"), std::string::npos) << it->path();
            EXPECT_EQ(name.find(".crdownload"), std::string::npos) << it->path();
        }
    }
}

TEST_F(ChromiumWebBrowserTest, FileInputTakesTheFilePickedInTheOpenDialog)
{
    const test::TempFolder folder{"zx-browser-pick"};
    const std::string picked = folder.write("picked.txt", "12345");
    std::vector<std::string> dialogs;
    SetFileDialogScript([&](const FileDialogShown& shown) {
        dialogs.push_back(shown.save ? "save" : "open");
        FileDialogAnswer answer;
        answer.name = picked;
        return answer;
    });
    Page("/pick.htm", "<label style='position:absolute;left:0;top:0;width:200px;height:100px;display:block;"
                      "background:#0000ff'><input type='file' id='f' style='display:none'></label>"
                      "<script>f.onchange = () => { location.href = '/chosen?' + f.files[0].name + '=' + "
                      "f.files[0].size; };</script>");
    ASSERT_EQ(m_host.Open(), S_OK);
    m_host.sink->cancel = [](DISPID, const std::string& url) { return url.find("/chosen?") != std::string::npos; };
    ASSERT_TRUE(Load(m_peer.Url("/pick.htm")));
    ClickTheLink();
    ASSERT_TRUE(WaitFor(DISPID_BEFORENAVIGATE2, m_peer.Url("/chosen?picked.txt=5")));
    EXPECT_EQ(dialogs, std::vector<std::string>{"open"});
    SetFileDialogScript(nullptr);
}

// Chromium belongs to the thread that started it: it ends with that thread, the program's own
// included, while the thread's message wait still exists to wait for it.
TEST(ChromiumLifetimeTest, ChromiumEndsWithTheThreadThatStartedIt)
{
    if (!ChromiumAvailable())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    DWORD pid = 0;
    std::string profile;
    std::thread([&] {
        IDispatch* control = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                       reinterpret_cast<void**>(&control)))) {
            pid = test::ChromiumProcessId();
            profile = test::ChromiumProfileFolder();
            control->Release();
        }
    }).join();
    ASSERT_NE(pid, 0u);
    EXPECT_FALSE(test::ChromiumRunning());
    EXPECT_FALSE(Alive(pid_t(pid)));
    EXPECT_FALSE(std::filesystem::exists(profile)) << profile;

    // Leaving the program with Chromium running ends it cleanly.
    EXPECT_EXIT(
        {
            IDispatch* control = nullptr;
            if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                        reinterpret_cast<void**>(&control))))
                std::_Exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A busy Chromium (a stand-in replays its orders) reports the stop of the page it opened with
// only after the first navigation was sent, and answers the title asked for at the end of a load
// only after the next navigation started: neither may end the load under way, or its page's
// arrival would never be reported and a program waiting for that page would wait for ever.
TEST(ChromiumLoadOrderTest, LateAnswersOfEarlierPagesEndNoLoad)
{
    SetChromiumProgram(ZX_BUSY_CHROMIUM);
    {
        test::BrowserHost host;
        ASSERT_EQ(host.Open(), S_OK);
        const std::string first = "http://127.0.0.9/first.htm", second = "http://127.0.0.9/second.htm";
        ASSERT_EQ(host.Navigate(first), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_NAVIGATECOMPLETE2); }, 10000));
        // The first page's stop has asked for its title by now.
        PumpUntil([] { return false; }, 300);
        ASSERT_EQ(host.Navigate(second), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_DOWNLOADCOMPLETE); }, 10000));
        const std::vector<BrowserEvent> expected = {{DISPID_NAVIGATECOMPLETE2, {first}},
                                                    {DISPID_NAVIGATECOMPLETE2, {second}},
                                                    {DISPID_TITLECHANGE, {"Page 2"}},
                                                    {DISPID_DOWNLOADCOMPLETE, {}}};
        EXPECT_EQ(host.sink->Only({DISPID_NAVIGATECOMPLETE2, DISPID_TITLECHANGE, DISPID_DOWNLOADCOMPLETE}),
                  expected);
        host.Close();
    }
    ShutdownChromium();
    SetChromiumProgram("");
}

// A page's navigation to the suite's schemes (a foreign frame moving the page) that Chromium starts
// only after the next page was asked for takes that page's place and loads nothing: the page is
// asked for again and comes, instead of its load ending on the page shown before.
TEST(ChromiumLoadOrderTest, APageOvertakenByANavigationNothingLoadsIsAskedAgain)
{
    setenv("ZX_BUSY_CHROMIUM_OVERTAKES_WITH", "zxs://x/?nickname=Mallory", 1);
    SetChromiumProgram(ZX_BUSY_CHROMIUM);
    {
        test::BrowserHost host;
        ASSERT_EQ(host.Open(), S_OK);
        const std::string first = "http://127.0.0.9/first.htm", second = "http://127.0.0.9/second.htm";
        ASSERT_EQ(host.Navigate(first), S_OK);
        ASSERT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_NAVIGATECOMPLETE2); }, 10000));
        host.sink->events.clear();
        ASSERT_EQ(host.Navigate(second), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_DOWNLOADCOMPLETE); }, 10000));
        EXPECT_EQ(host.sink->Only({DISPID_NAVIGATECOMPLETE2, DISPID_DOWNLOADCOMPLETE}),
                  (std::vector<BrowserEvent>{{DISPID_NAVIGATECOMPLETE2, {second}}, {DISPID_DOWNLOADCOMPLETE, {}}}));
        host.Close();
    }
    ShutdownChromium();
    SetChromiumProgram("");
    unsetenv("ZX_BUSY_CHROMIUM_OVERTAKES_WITH");
}

// A page asked for while the control's page is attached but its events are not on yet (a busy
// Chromium answers Page.enable late) loads once they are: sent earlier, its navigation's events
// would never come and the load would never end.
TEST(ChromiumLoadOrderTest, APageAskedWhileItsEventsAreTurnedOnLoadsOnceTheyAre)
{
    test::TempFolder folder{"chromiumenable"};
    const std::string enabling = folder.path() + "/enabling";
    setenv("ZX_BUSY_CHROMIUM_ENABLES_LATE", enabling.c_str(), 1);
    SetChromiumProgram(ZX_BUSY_CHROMIUM);
    {
        test::BrowserHost host;
        const std::string first = "http://127.0.0.9/first.htm", second = "http://127.0.0.9/second.htm";
        if (host.Open() == S_OK && host.Navigate(first) == S_OK &&
            PumpUntil([&] { return std::filesystem::exists(enabling); }, 10000)) {
            ASSERT_EQ(host.Navigate(second), S_OK);
            EXPECT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_DOWNLOADCOMPLETE); }, 10000));
            EXPECT_EQ(host.sink->Only({DISPID_NAVIGATECOMPLETE2}),
                      (std::vector<BrowserEvent>{{DISPID_NAVIGATECOMPLETE2, {second}}}));
        } else {
            ADD_FAILURE() << "the page was not made";
        }
        host.Close();
    }
    ShutdownChromium();
    SetChromiumProgram("");
    unsetenv("ZX_BUSY_CHROMIUM_ENABLES_LATE");
}

// Started ahead, Chromium is not waited for: a control is made and navigated while it has not
// answered yet (a stand-in that starts only when told), and the page comes once it answers.
TEST(ChromiumStartAheadTest, AControlNavigatedWhileChromiumStartsShowsThePageOnceItAnswers)
{
    test::TempFolder folder{"chromiumahead"};
    const std::string started = folder.path() + "/started";
    setenv("ZX_BUSY_CHROMIUM_STARTS_WHEN", started.c_str(), 1);
    SetChromiumProgram(ZX_BUSY_CHROMIUM);
    {
        ASSERT_TRUE(StartChromiumAhead());
        test::BrowserHost host;
        ASSERT_EQ(host.Open(), S_OK);
        const std::string page = "http://127.0.0.9/first.htm";
        ASSERT_EQ(host.Navigate(page), S_OK);
        EXPECT_FALSE(host.sink->Saw(DISPID_BEFORENAVIGATE2)) << "nothing is asked before Chromium answers";
        std::ofstream(started).put('\n');
        EXPECT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_NAVIGATECOMPLETE2); }, 10000));
        const std::vector<BrowserEvent> asked = host.sink->Only({DISPID_BEFORENAVIGATE2});
        ASSERT_EQ(asked.size(), 1u) << "asked once, when it goes";
        EXPECT_EQ(asked.front().args.front(), page);
        EXPECT_EQ(host.sink->Only({DISPID_NAVIGATECOMPLETE2}),
                  (std::vector<BrowserEvent>{{DISPID_NAVIGATECOMPLETE2, {page}}}));
        host.Close();
    }
    ShutdownChromium();
    SetChromiumProgram("");
    unsetenv("ZX_BUSY_CHROMIUM_STARTS_WHEN");
}

// Chromium starts and makes a page while the thread goes on, whether it was started ahead, is
// started for the control, or replaces the control's Chromium that died (at its next Navigate or
// Refresh): the stand-in answers only once the thread has run a timer after the control asked for
// its page, and makes the page only once the thread has run a timer after that answer. A thread
// waiting for either never does.
TEST(ChromiumStartAheadTest, APageIsOpenedWithoutHoldingTheThreadWhileChromiumMakesIt)
{
    enum class Before
    {
        StartedAhead,
        NoneRuns,
        ItsChromiumDied,
        ItsChromiumDiedAndItIsRefreshed,
    };
    static bool answered, ticked, letMake;
    trace::SetCallback([](std::string_view line) {
        answered = answered || line.starts_with("browser: Chromium answered");
    });
    SetChromiumProgram(ZX_BUSY_CHROMIUM);
    struct Restore
    {
        ~Restore()
        {
            ShutdownChromium();
            SetChromiumProgram("");
            unsetenv("ZX_BUSY_CHROMIUM_STARTS_WHEN");
            unsetenv("ZX_BUSY_CHROMIUM_OPENS_WHEN");
            trace::ResetToEnvironment();
        }
    } restore;
    const std::pair<Before, const char*> cases[] = {{Before::StartedAhead, "started ahead"},
                                                    {Before::NoneRuns, "none running"},
                                                    {Before::ItsChromiumDied, "the control's Chromium died"},
                                                    {Before::ItsChromiumDiedAndItIsRefreshed, "refreshed after that"}};
    for (const auto& [before, name] : cases) {
        SCOPED_TRACE(name);
        test::TempFolder folder{"chromiumopens"};
        const std::string started = folder.path() + "/started", made = folder.path() + "/made";
        const auto holdChromium = [&] {
            setenv("ZX_BUSY_CHROMIUM_STARTS_WHEN", started.c_str(), 1);
            setenv("ZX_BUSY_CHROMIUM_OPENS_WHEN", made.c_str(), 1);
            answered = ticked = letMake = false;
        };
        test::BrowserHost host;
        const bool died = before == Before::ItsChromiumDied || before == Before::ItsChromiumDiedAndItIsRefreshed;
        if (!died)
            holdChromium();
        if (before == Before::StartedAhead) {
            ASSERT_TRUE(StartChromiumAhead());
        }
        ASSERT_EQ(host.Open(), S_OK);
        // With no page shown yet a refresh has nothing to wait for either.
        ASSERT_EQ(host.Call(DISPID_REFRESH), S_OK);
        const std::string shown = "http://127.0.0.9/before.htm";
        if (died) {
            ASSERT_EQ(host.Navigate(shown), S_OK);
            ASSERT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_NAVIGATECOMPLETE2); }, 10000));
            ASSERT_EQ(kill(pid_t(test::ChromiumProcessId()), SIGKILL), 0);
            ASSERT_TRUE(PumpUntil([] { return !test::ChromiumRunning(); }, 10000));
            host.sink->events.clear();
            holdChromium();
        }
        const bool refreshed = before == Before::ItsChromiumDiedAndItIsRefreshed;
        const std::string page = refreshed ? shown : "http://127.0.0.9/first.htm";
        ASSERT_EQ(refreshed ? host.Call(DISPID_REFRESH) : host.Navigate(page), S_OK);
        // Timers come after the messages posted before them: the first one after the answer runs
        // once the control has asked for its page.
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
            ticked = true;
            letMake = answered;
        });
        EXPECT_TRUE(PumpUntil([&] {
            if (ticked && !std::filesystem::exists(started))
                std::ofstream(started).put('\n');
            if (letMake && !std::filesystem::exists(made))
                std::ofstream(made).put('\n');
            return host.sink->Saw(DISPID_NAVIGATECOMPLETE2);
        }, 10000));
        KillTimer(nullptr, timer);
        EXPECT_EQ(host.sink->Only({DISPID_NAVIGATECOMPLETE2}),
                  (std::vector<BrowserEvent>{{DISPID_NAVIGATECOMPLETE2, {page}}}));
        host.Close();
        ShutdownChromium();
        unsetenv("ZX_BUSY_CHROMIUM_STARTS_WHEN");
        unsetenv("ZX_BUSY_CHROMIUM_OPENS_WHEN");
    }
}

// Right after a page moved into a new renderer, and while it still loads, Chromium refuses a reload
// (a stand-in replays it): the load under way must still end with its page's title, or the page's
// caption would keep its address and the busy sign turn for good. A reload it takes loads anew.
TEST(ChromiumLoadOrderTest, ARefusedReloadStillEndsTheLoadUnderWay)
{
    setenv("ZX_BUSY_CHROMIUM_REFUSES_RELOAD", "1", 1);
    SetChromiumProgram(ZX_BUSY_CHROMIUM);
    {
        test::BrowserHost host;
        ASSERT_EQ(host.Open(), S_OK);
        const std::string page = "http://127.0.0.9/page.htm";
        ASSERT_EQ(host.Navigate(page), S_OK);
        ASSERT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_NAVIGATECOMPLETE2); }, 10000));
        EXPECT_EQ(host.Call(DISPID_REFRESH), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_DOWNLOADCOMPLETE); }, 10000));
        std::vector<BrowserEvent> expected = {{DISPID_NAVIGATECOMPLETE2, {page}},
                                              {DISPID_TITLECHANGE, {"Page 1"}},
                                              {DISPID_DOWNLOADCOMPLETE, {}}};
        EXPECT_EQ(host.sink->Only({DISPID_NAVIGATECOMPLETE2, DISPID_TITLECHANGE, DISPID_DOWNLOADCOMPLETE}),
                  expected);

        host.sink->events.clear();
        EXPECT_EQ(host.Call(DISPID_REFRESH), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return host.sink->Saw(DISPID_DOWNLOADCOMPLETE); }, 10000));
        expected = {{DISPID_NAVIGATECOMPLETE2, {page}}, {DISPID_TITLECHANGE, {"Page 2"}}, {DISPID_DOWNLOADCOMPLETE, {}}};
        EXPECT_EQ(host.sink->Only({DISPID_NAVIGATECOMPLETE2, DISPID_TITLECHANGE, DISPID_DOWNLOADCOMPLETE}),
                  expected);
        host.Close();
    }
    ShutdownChromium();
    SetChromiumProgram("");
    unsetenv("ZX_BUSY_CHROMIUM_REFUSES_RELOAD");
}

} // namespace
} // namespace win::browser
