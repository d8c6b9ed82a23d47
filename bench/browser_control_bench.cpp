// The web-browser control against a bare DevTools client in the same run, on the same local
// fixture pages and with the same Chromium flags: the time from Navigate to NavigateComplete2
// (the bare client: the main frame's Page.frameNavigated) and to DownloadComplete
// (Page.loadEventFired), and screencast frames per second on an animated page. After the runs
// it prints each ratio control/bare, the control's overhead. Skipped without Chromium.

#include "bench/MessagePump.h"
#include "platform/browser/Browser.h"
#include "platform/browser/ChromiumProcess.h"
#include "platform/browser/ChromiumWebBrowser.h"
#include "platform/browser/DevToolsMessage.h"
#include "platform/browser/NavigateArguments.h"
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CControlSite.h"
#include "platform/user/wm/WinUserWm.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

// POSIX has the program declare this itself. posix_spawnp below hands it on, so the bare Chromium
// runs with the benchmark's own environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using win::browser::Json;

// The one view size for both sides: the control's window, the bare client's device metrics and its
// screencast limit all use it, so that both draw and send equally large frames.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// How long one frame-counting pass lasts. Counts are divided by it, so 120 frames in a pass make
// 60 frames per second.
constexpr auto kFrameWindow = std::chrono::seconds(2);

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The fixture pages, written once into a folder of their own.
struct Pages
{
    std::filesystem::path folder;
    std::string still;
    std::string animated;

    Pages()
    {
        // mkdtemp writes the chosen letters over the X's, so the name has to be a writable array
        // and not a literal.
        char name[] = "/tmp/zxbrowserbenchXXXXXX";
        folder = mkdtemp(name);
        // The control loads local pages only as the program's own, inside the home folder.
        setenv("ZX_HOME", folder.c_str(), 1);
        // The picture is not in the folder, so each load also covers a request that fails before
        // the load event comes.
        std::ofstream(folder / "still.htm") << "<html><head><title>Still</title></head><body>"
                                            << std::string(200, 'x') << "<img src='missing.png'></body></html>";
        // Adding 7 modulo 256 makes each step's colour differ from the last one: n goes 0, 7, 14
        // and wraps from 252 to 3. Each animation frame therefore has something new to draw.
        std::ofstream(folder / "animated.htm")
            << "<html><body style='margin:0'><div id='d' style='width:100%;height:240px'></div><script>"
               "let n=0;function step(){n=(n+7)%256;"
               "document.getElementById('d').style.background='rgb('+n+',0,'+(255-n)+')';"
               "requestAnimationFrame(step);}requestAnimationFrame(step);</script></body></html>";
        still = "file://" + (folder / "still.htm").string();
        animated = "file://" + (folder / "animated.htm").string();
    }
    ~Pages() { std::filesystem::remove_all(folder); }
};

const Pages& FixturePages()
{
    // Made at the first call, which also sets ZX_HOME. The callers name a page of it in the Load
    // call itself, so the variable is set before the control is told to navigate. The folder goes
    // at exit, after main has shut Chromium down.
    static const Pages pages;
    return pages;
}

// What each benchmark measured last, for the ratios printed at the end.
std::map<std::string, double>& Results()
{
    static std::map<std::string, double> results;
    return results;
}

// ---- The control, hosted as the views host it --------------------------------------------------

class Host : public win::CCmdTarget
{
public:
    // Both the event map and the site's Create take this number; they must agree for the events to
    // reach the handlers.
    static constexpr win::UINT kControlId = 1;

    Clock::time_point committed;
    Clock::time_point loaded;
    // Set by DownloadComplete and cleared by ControlPage::Load before it navigates; the two times
    // are meaningful only once it is true again.
    bool done = false;

    void OnNavigateComplete2(win::DISPPARAMS&) { committed = Clock::now(); }
    void OnDownloadComplete(win::DISPPARAMS&)
    {
        loaded = Clock::now();
        done = true;
    }

    static const win::EventSinkMap* Map()
    {
        static const win::EventSinkMap map({
            win::MapEvent(kControlId, win::DISPID_NAVIGATECOMPLETE2, &Host::OnNavigateComplete2),
            win::MapEvent(kControlId, win::DISPID_DOWNLOADCOMPLETE, &Host::OnDownloadComplete),
        });
        return &map;
    }
};

// Does nothing: the timer is there only so that GetMessage returns.
void NoTimerProc(win::HWND, win::UINT, win::UINT_PTR, win::DWORD) {}

// Runs the message loop until pred holds or the deadline passes; the control's pipe posts no
// message, so a short timer makes the loop look again.
bool PumpUntil(const std::function<bool()>& pred, Clock::time_point deadline)
{
    // A timer without a window gets its number from the system, so the returned value, not the 0
    // passed in, is what KillTimer needs.
    const win::UINT_PTR tick = win::SetTimer(nullptr, 0, 2, NoTimerProc);
    win::MSG m;
    bool held = pred();
    // The deadline is looked at only between messages, and the tick makes sure there is a next
    // one. A quit message makes GetMessage return 0 and ends the wait with pred unmet.
    while (!held && Clock::now() < deadline && win::GetMessage(&m, nullptr, 0, 0) > 0) {
        win::DispatchMessage(&m);
        held = pred();
    }
    win::KillTimer(nullptr, tick);
    return held;
}

class ControlPage
{
public:
    ControlPage()
    {
        win::WNDCLASS wc;
        wc.lpfnWndProc = win::DefWindowProc;
        wc.lpszClassName = "ZxBrowserBenchFrame";
        win::RegisterClass(&wc);
        m_frame = win::CreateWindowEx(0, "ZxBrowserBenchFrame", "bench", win::WS_POPUP | win::WS_VISIBLE, 0, 0,
                                      kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
        m_ok = m_site.Create(win::CLSID_WebBrowser, win::DIID_DWebBrowserEvents2, m_frame, {0, 0, kWidth, kHeight},
                             Host::kControlId, win::WS_VISIBLE, &host, Host::Map()) == win::S_OK;
    }
    ~ControlPage()
    {
        // The control sits inside the frame, so it is taken down while its parent window still
        // exists.
        m_site.Destroy();
        win::DestroyWindow(m_frame);
    }

    bool ok() const { return m_ok; }

    // Navigate, then the loop until DownloadComplete.
    bool Load(const std::string& url, Clock::time_point& started)
    {
        // Cleared before the call, or the end of the previous load would satisfy the wait at once.
        host.done = false;
        const win::browser::NavigateArguments args(url, win::navOwnPage);
        // Taken after the arguments are built, so that only the call and what follows it are
        // timed.
        started = Clock::now();
        const win::HRESULT hr = m_site.CallMethod(win::DISPID_NAVIGATE, args.args());
        return hr == win::S_OK && PumpUntil([&] { return host.done; }, Clock::now() + std::chrono::seconds(30));
    }

    // The control is the platform's Chromium class: what the site made under its CLSID.
    unsigned frameCount() const
    {
        auto* object = static_cast<win::browser::WebBrowserObject*>(m_site.control());
        return static_cast<win::browser::ChromiumWebBrowser*>(object)->frameCount();
    }

    // Declared before the site, and so destroyed after it: the site was given a pointer to this
    // object for its events.
    Host host;

private:
    win::HWND m_frame = nullptr;
    win::CControlSite m_site;
    bool m_ok = false;
};

// ---- The bare client: Chromium on a pipe, nothing between -------------------------------------

class BareClient
{
public:
    // Starts Chromium, opens a page and attaches to it. Each failure returns early and leaves
    // m_session empty, which ok() reports; the destructor copes with whatever part was reached.
    BareClient()
    {
        char name[] = "/tmp/zxbrowserbenchprofileXXXXXX";
        m_profile = mkdtemp(name);
        int pair[2];
        // One socket pair carries both directions. Close-on-exec keeps the original descriptors
        // out of the child, which gets only the copies made below.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            return;
        m_fd = pair[0];
        std::vector<std::string> args = {"chromium"};
        for (const std::string& a : win::browser::ChromiumProcess::Arguments(m_profile, geteuid() == 0))
            args.push_back(a);
        // These pointers lead into the strings of args, so args must not change from here until
        // the spawn. The list ends with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Chromium's debugging pipe reads commands from descriptor 3 and writes answers and events
        // to 4; here both are the same socket end.
        posix_spawn_file_actions_adddup2(&actions, pair[1], 3);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 4);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // On failure the pid may hold anything, so it is put back to 0 and the destructor signals
        // no process.
        if (posix_spawnp(&m_pid, "chromium", &actions, nullptr, argv.data(), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy closed, Chromium's exit shows as end of file in Next, instead of
        // a wait for the deadline.
        close(pair[1]);
        if (!m_pid)
            return;
        const Json target = Call("Target.createTarget", {{"url", "about:blank"}});
        if (!target.contains("targetId"))
            return;
        // With flatten, the page's messages travel on this same connection, told apart by a
        // top-level sessionId, which Send adds.
        const Json attached =
            Call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}});
        if (!attached.contains("sessionId"))
            return;
        m_session = attached["sessionId"];
        // Page events come only after this, and Load depends on them. Call waits for the answer,
        // so both settings are in force before the first load.
        Call("Page.enable", Json::object(), m_session);
        Call("Emulation.setDeviceMetricsOverride",
             {{"width", kWidth}, {"height", kHeight}, {"deviceScaleFactor", 1}, {"mobile", false}}, m_session);
    }
    ~BareClient()
    {
        if (m_pid) {
            // Asked to close first, then signalled. The wait reaps the process before its profile
            // folder is removed, so it is no longer writing there.
            Send("Browser.close", Json::object(), {});
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            close(m_fd);
        std::filesystem::remove_all(m_profile);
    }

    bool ok() const { return !m_session.empty(); }

    bool Load(const std::string& url, Clock::time_point& committed, Clock::time_point& loaded)
    {
        Send("Page.navigate", {{"url", url}}, m_session);
        // A load event that comes before the commit belongs to the page being left, so it is
        // passed over until the new main frame has been seen. A frame with a parentId is a
        // subframe and does not count.
        bool seen = false;
        return Next([&](const Json& m) {
            const std::string method = m.value("method", "");
            if (method == "Page.frameNavigated" && !m["params"]["frame"].contains("parentId")) {
                committed = Clock::now();
                seen = true;
            }
            if (seen && method == "Page.loadEventFired") {
                loaded = Clock::now();
                return true;
            }
            return false;
        });
    }

    // Screencast frames acknowledged within the window.
    unsigned CountFrames(Clock::duration window)
    {
        Send("Page.startScreencast", {{"format", "png"}, {"maxWidth", kWidth}, {"maxHeight", kHeight}}, m_session);
        unsigned frames = 0;
        const Clock::time_point end = Clock::now() + window;
        Next(
            [&](const Json& m) {
                if (m.value("method", "") == "Page.screencastFrame") {
                    ++frames;
                    // Chromium holds frames back until earlier ones are acknowledged, so each is
                    // answered at once. This sessionId numbers the screencast and is not the
                    // page's m_session.
                    Send("Page.screencastFrameAck", {{"sessionId", m["params"]["sessionId"]}}, m_session);
                }
                return false;
            },
            end);
        // Waiting for the answer reads away the frames queued ahead of it, so they are not counted
        // in the next pass.
        Call("Page.stopScreencast", Json::object(), m_session);
        return frames;
    }

private:
    void Send(const std::string& method, const Json& params, const std::string& session, long long id = 0)
    {
        // An id of 0 means take the next number; Call passes its own because it has to recognise
        // the answer. Numbers start at 1, so 0 is never a real one.
        Json message = {{"id", id ? id : m_nextId++}, {"method", method}, {"params", params}};
        if (!session.empty())
            message["sessionId"] = session;
        std::string text = message.dump();
        // A zero byte ends each message in both directions; Next splits on it.
        text.push_back('\0');
        // write may take only part of the text, so the loop goes on from where it stopped. A
        // failed write is not reported here; the caller notices when Next returns false.
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = write(m_fd, text.data() + done, text.size() - done);
            if (n <= 0)
                return;
            done += size_t(n);
        }
    }

    Json Call(const std::string& method, const Json& params, const std::string& session = {})
    {
        const long long id = m_nextId++;
        Send(method, params, session, id);
        Json result;
        // Events have no id, read as 0, and are dropped while waiting. An error answer gives an
        // empty object and a timeout a null value, so the callers' contains tests are false for
        // both.
        Next([&](const Json& m) {
            if (m.value("id", 0LL) != id)
                return false;
            result = m.value("result", Json::object());
            return true;
        });
        return result;
    }

    // Reads messages until one satisfies pred (true) or the deadline passes (false).
    bool Next(const std::function<bool(const Json&)>& pred,
              Clock::time_point deadline = Clock::now() + std::chrono::seconds(30))
    {
        for (;;) {
            // Whole messages are used up first, even past the deadline, and an unfinished tail
            // stays for later: from "A", zero, "B", zero, "C" come A and B, and C waits for its
            // end. Messages behind the one that satisfied pred also stay for the next call.
            for (size_t end; (end = m_buffer.find('\0')) != std::string::npos;) {
                const Json message = Json::parse(m_buffer.substr(0, end), nullptr, false);
                m_buffer.erase(0, end + 1);
                if (pred(message))
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{m_fd, POLLIN, 0};
            // A timeout or an interrupted wait goes back to the deadline test, which decides
            // whether to wait again.
            if (poll(&p, 1, int(left.count())) <= 0)
                continue;
            char chunk[65536];
            const ssize_t n = read(m_fd, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            m_buffer.append(chunk, size_t(n));
        }
    }

    std::string m_profile;
    int m_fd = -1;
    pid_t m_pid = 0;
    std::string m_session;
    long long m_nextId = 1;
    std::string m_buffer;
};

// ---- The benchmarks ----------------------------------------------------------------------------

void ReportLoad(benchmark::State& state, const std::string& who, double committed, double loaded)
{
    // The sums become averages per iteration. "complete" is the commit, NavigateComplete2 or
    // frameNavigated, and "loaded" the end of the load. The keys built from who are spelled out
    // again in main and must match.
    const double n = double(state.iterations());
    state.counters["complete_ms"] = committed / n;
    state.counters["loaded_ms"] = loaded / n;
    Results()[who + " complete"] = committed / n;
    Results()[who + " loaded"] = loaded / n;
}

void BM_ControlNavigate(benchmark::State& state)
{
    if (!win::browser::ChromiumAvailable()) {
        state.SkipWithError("chromium is not installed (scripts/setup installs it)");
        return;
    }
    ControlPage page;
    Clock::time_point started;
    if (!page.ok() || !page.Load(FixturePages().still, started)) { // the first load starts the page
        state.SkipWithError("the control did not load the page");
        return;
    }
    double committed = 0, loaded = 0;
    for (auto _ : state) {
        if (!page.Load(FixturePages().still, started)) {
            state.SkipWithError("the control did not load the page");
            break;
        }
        committed += Milliseconds(page.host.committed - started);
        loaded += Milliseconds(page.host.loaded - started);
        // Manual time is in seconds and the clock counts nanoseconds: 25,000,000 ticks become
        // 0.025.
        state.SetIterationTime((page.host.loaded - started).count() * 1e-9);
    }
    ReportLoad(state, "navigate", committed, loaded);
}

void BM_BareNavigate(benchmark::State& state)
{
    win::browser::ShutdownChromium(); // one Chromium at a time, so both runs have the machine alike
    BareClient client;
    Clock::time_point committed, loaded;
    // As with the control, a first load outside the loop keeps the start of the page out of the
    // figures.
    if (!client.ok() || !client.Load(FixturePages().still, committed, loaded)) {
        state.SkipWithError("the bare client could not drive chromium");
        return;
    }
    double toCommit = 0, toLoad = 0;
    for (auto _ : state) {
        const Clock::time_point started = Clock::now();
        if (!client.Load(FixturePages().still, committed, loaded)) {
            state.SkipWithError("the bare client did not load the page");
            break;
        }
        toCommit += Milliseconds(committed - started);
        toLoad += Milliseconds(loaded - started);
        state.SetIterationTime((loaded - started).count() * 1e-9);
    }
    ReportLoad(state, "bare navigate", toCommit, toLoad);
}

void BM_ControlFrames(benchmark::State& state)
{
    if (!win::browser::ChromiumAvailable()) {
        state.SkipWithError("chromium is not installed (scripts/setup installs it)");
        return;
    }
    ControlPage page;
    Clock::time_point started;
    if (!page.ok() || !page.Load(FixturePages().animated, started)) {
        state.SkipWithError("the control did not load the page");
        return;
    }
    double fps = 0;
    for (auto _ : state) {
        const unsigned before = page.frameCount();
        const Clock::time_point end = Clock::now() + kFrameWindow;
        // The condition never holds, so this runs the message loop for the whole window; the
        // control needs the loop running to take its frames.
        PumpUntil([] { return false; }, end);
        // The control's counter runs on from load to load, so only the difference counts: from 100
        // to 220 in two seconds is 60 per second.
        fps += (page.frameCount() - before) / std::chrono::duration<double>(kFrameWindow).count();
    }
    state.counters["fps"] = fps / double(state.iterations());
    Results()["fps"] = fps / double(state.iterations());
    bench::PumpAll();
}

void BM_BareFrames(benchmark::State& state)
{
    win::browser::ShutdownChromium();
    BareClient client;
    Clock::time_point committed, loaded;
    if (!client.ok() || !client.Load(FixturePages().animated, committed, loaded)) {
        state.SkipWithError("the bare client could not drive chromium");
        return;
    }
    double fps = 0;
    for (auto _ : state)
        fps += client.CountFrames(kFrameWindow) / std::chrono::duration<double>(kFrameWindow).count();
    state.counters["fps"] = fps / double(state.iterations());
    Results()["bare fps"] = fps / double(state.iterations());
}

// Each control run is followed by its bare counterpart. The fixed iteration counts keep the
// library from calling a function again to find one, which would start the bare Chromium several
// times.
BENCHMARK(BM_ControlNavigate)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNavigate)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlFrames)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFrames)->Iterations(2)->Unit(benchmark::kMillisecond);

void PrintRatio(const char* what, const std::string& control, const std::string& bare)
{
    const auto& r = Results();
    // A benchmark that was skipped or filtered out has no entry, and then nothing is printed. For
    // times, 30 ms against 25 ms gives 1.20 and above 1 means the control is slower; for frames
    // per second it is below 1.
    if (r.count(control) && r.count(bare) && r.at(bare) > 0)
        std::printf("%s: control/bare = %.2f\n", what, r.at(control) / r.at(bare));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio("Navigate to NavigateComplete2", "navigate complete", "bare navigate complete");
    PrintRatio("Navigate to DownloadComplete", "navigate loaded", "bare navigate loaded");
    PrintRatio("screencast frames per second", "fps", "bare fps");
    // The last control benchmark may have left the shared Chromium running; it is ended before the
    // fixture folder is removed at exit.
    win::browser::ShutdownChromium();
    return 0;
}
