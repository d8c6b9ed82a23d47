#include "platform/browser/ChromiumProcess.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/base/PrivateTempFile.h"
#include "platform/base/Trace.h"
#include "platform/base/Waiter.h"
#include "platform/browser/ChromiumDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace win::browser {

namespace {

// Long enough for a busy machine to write its profile; Chromium usually takes a fraction.
constexpr int kStartTimeoutMs = 30000;
constexpr int kCloseGraceMs = 3000;

} // namespace

ChromiumProcess& ChromiumProcess::Instance()
{
    static ChromiumProcess process;
    return process;
}

namespace {

// Ends Chromium when the thread that started it ends, the program's exit included. Waiting for
// the process needs the thread's waiter, and the thread's objects go before the program's: a
// static destructor would run after the waiter is gone. Made after the waiter and the thread's
// message wait, so it goes before both.
struct EndWithThread
{
    ~EndWithThread() { ChromiumProcess::Instance().Shutdown(); }
};

} // namespace

ChromiumProcess::~ChromiumProcess()
{
    // Shut down with its thread already; what remains must not touch the thread's gone objects.
    if (m_connection)
        m_connection->LeaveWatchAtExit();
}

std::vector<std::string> ChromiumProcess::Arguments(const std::string& profileFolder, bool runningAsRoot)
{
    std::vector<std::string> args = {
        "--headless",
        "--remote-debugging-pipe",
        "--user-data-dir=" + profileFolder,
        "--no-first-run",
        "--no-default-browser-check",
        // Each of these otherwise reaches for outside hosts, which a closed network refuses.
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-extensions",
        "--disable-default-apps",
        "--disable-domain-reliability",
        "--disable-client-side-phishing-detection",
        "--no-pings",
        "--mute-audio",
        // Pages are drawn in software and shown as screencast frames: no GPU is used. Without
        // the software rasterizer the GPU process, which still composites the frames, loads no
        // software GPU (its WebGL fallback), about 16 MB less at rest.
        "--disable-gpu",
        "--disable-software-rasterizer",
        // Each of these is a renderer nobody looks at: the first window's blank page (the
        // controls make their own pages), the location bar's popups, which a headless browser
        // still prepares, the renderer kept ready for the next site, and the pages left for
        // another site, which the back-forward cache would keep alive in their renderers (a
        // window going back and forth between two sites gathered one more each time). The
        // sandbox and site isolation are untouched: every page still gets a renderer of its own
        // site.
        "--no-startup-window",
        "--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup,SpareRendererForSitePerProcess,BackForwardCache",
        // The network service in the browser process instead of a process of its own: about
        // 17 MB less at rest (its heaps and its copy of the common start-up state). On Linux that
        // process runs without a sandbox anyway, so nothing sandboxed moves into the browser.
        "--enable-features=NetworkServiceInProcess2",
    };
    // Chromium refuses to run as root with its sandbox (CI runs as root); anyone else keeps it.
    if (runningAsRoot) {
        trace::Write("Chromium runs without its sandbox: the program runs as root");
        args.push_back("--no-sandbox");
    }
    return args;
}

bool ChromiumProcess::running() const
{
    return m_connection && !m_connection->closed() && m_process &&
           WaitForSingleObject(m_process, 0) != WAIT_OBJECT_0;
}

DevToolsConnection* ChromiumProcess::Connection()
{
    if (starting() && !AwaitFirstAnswer())
        Shutdown();
    if (m_connection && !running())
        CleanUp();
    if (!m_connection && !Start())
        return nullptr;
    return m_connection.get();
}

bool ChromiumProcess::starting() const
{
    // A process that died before its answer starts no more, even while its helpers keep the pipe.
    return !m_answered && running();
}

bool ChromiumProcess::Spawn()
{
    const std::string temp = files::PrivateTempFolder();
    if (temp.empty())
        return false;
    std::string folder = temp + "/chromium-XXXXXX";
    if (!::mkdtemp(folder.data())) // mode 0700
        return false;
    m_profile = folder;

    int pipe[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipe) != 0) {
        CleanUp();
        return false;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    std::vector<std::string> argv = {m_program};
    for (std::string& a : Arguments(m_profile, ::geteuid() == 0))
        argv.push_back(std::move(a));
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    if (const std::string desktop = MakeChromiumDesktop(m_profile); !desktop.empty())
        environment = EnvironmentWithDesktop(environment, desktop);
    else
        trace::Write("browser: Chromium sees the desktop: its own folder could not be written");
    m_startedAtMs = GetTickCount64();
    m_process = SpawnProcessWithDescriptors(
        argv, {{devNull, 0}, {devNull, 1}, {devNull, 2}, {pipe[1], 3}, {pipe[1], 4}}, &m_processId,
        /*ownProcessGroup=*/true, &environment);
    ::close(pipe[1]);
    if (devNull >= 0)
        ::close(devNull);
    ++m_generation;
    m_answered = false;
    // Windows waiting for a start hear of its end as of its answer.
    const unsigned generation = m_generation;
    m_connection = std::make_unique<DevToolsConnection>(pipe[0], [this, generation] {
        if (generation == m_generation)
            PostToWaiting();
    });
    if (!m_process) {
        Shutdown();
        return false;
    }
    return true;
}

void ChromiumProcess::KeepUntilThreadEnds()
{
    detail::Waiter::currentShared();
    thread_local EndWithThread endWithThread;
}

bool ChromiumProcess::Start()
{
    if (!Spawn())
        return false;
    // The first answer proves that this is a Chromium that speaks the protocol.
    if (!m_connection->Call("Browser.getVersion", Json::object(), {}, kStartTimeoutMs) || !m_connection->Watch()) {
        Shutdown();
        return false;
    }
    m_answered = true;
    KeepUntilThreadEnds();
    return true;
}

bool ChromiumProcess::StartAhead()
{
    if (m_connection && running())
        return true;
    if (m_connection)
        CleanUp();
    if (!Spawn())
        return false;
    if (!m_connection->Watch()) {
        Shutdown();
        return false;
    }
    KeepUntilThreadEnds();
    const unsigned generation = m_generation;
    m_connection->Send("Browser.getVersion", Json::object(), {}, [this, generation](const DevToolsMessage& reply) {
        if (generation != m_generation)
            return;
        // A refusal is an answer too: what is asked next fails as it would for a running one.
        m_answered = true;
        trace::Write(std::string("browser: Chromium ") + (reply.failed ? "refused its first command " : "answered ") +
                     std::to_string(GetTickCount64() - m_startedAtMs) + " ms after its start");
        PostToWaiting();
    });
    return true;
}

void ChromiumProcess::PostWhenAnswered(HWND window, UINT message)
{
    m_waiting.emplace_back(window, message);
}

void ChromiumProcess::PostToWaiting()
{
    for (const auto& [window, message] : std::exchange(m_waiting, {}))
        PostMessage(window, message, 0, 0);
}

bool ChromiumProcess::AwaitFirstAnswer()
{
    const unsigned long long from = GetTickCount64();
    m_connection->AwaitReplies(kStartTimeoutMs);
    trace::Write("browser: a control waited " + std::to_string(GetTickCount64() - from) +
                 " ms for Chromium's start");
    return m_answered;
}

void ChromiumProcess::Shutdown()
{
    if (m_connection && !m_connection->closed()) {
        m_connection->Send("Browser.close", Json::object());
        if (!m_connection->WaitForHangUp(kCloseGraceMs) && m_process)
            TerminateProcess(m_process, 1);
    } else if (m_process) {
        TerminateProcess(m_process, 1);
    }
    CleanUp();
}

void ChromiumProcess::CleanUp()
{
    m_connection.reset();
    if (m_process) {
        // A Chromium that closed its pipe is on its way out; one that hangs there is killed.
        if (WaitForSingleObject(m_process, kCloseGraceMs) != WAIT_OBJECT_0) {
            TerminateProcess(m_process, 1);
            WaitForSingleObject(m_process, INFINITE);
        }
        CloseHandle(m_process);
        m_process = nullptr;
    }
    // A killed browser's helper processes would live on in its process group and write into its
    // profile after it was removed: the group ends with the browser (it leads its own group). What
    // comes back all the same is removed again at the next clean-up.
    m_processId = 0;
    if (!m_profile.empty())
        m_leftoverProfiles.push_back(std::move(m_profile));
    m_profile.clear();
    std::vector<std::string> stillThere;
    for (const std::string& folder : m_leftoverProfiles) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (std::filesystem::exists(folder, ignored))
            stillThere.push_back(folder);
    }
    m_leftoverProfiles = std::move(stillThere);
}

} // namespace win::browser
