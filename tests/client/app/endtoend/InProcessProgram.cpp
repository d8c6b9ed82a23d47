#include "tests/client/app/endtoend/InProcessProgram.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/settings/AppFilePath.h"
#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "platform/browser/FakeWebBrowser.h"
#include "platform/base/Clock.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CWnd.h"
#include "platform/resources/Resources.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/Presenter.h"
#include "testing/support/ArgVector.h"
#include "testing/support/Deadline.h"

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

namespace firstscreen {

namespace {

// How long a step of the virtual clock waits for the program's other threads to finish what the
// time given so far asks of them (an MP3 decoder filling the device's buffers, say). A thread
// blocked outside the platform's waits never counts as waiting: then the step goes on after this.
constexpr int kOthersBoundMs = 50;

} // namespace

InProcessProgram::InProcessProgram(ProgramSettings settings) : m_settings(std::move(settings)) {}

InProcessProgram::~InProcessProgram()
{
    Stop();
}

std::string InProcessProgram::Start()
{
    if (m_program)
        return "the program runs already";
    ::setenv("ZX_HOME", m_settings.home.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", m_settings.runtime.c_str(), 1);
    win::wm::SetScreenSize(m_settings.screenWidth, m_settings.screenHeight);
    // The communication library reads the home's TMBLDEBUG.INI once a process: a run after
    // another in this process has it read this home's.
    tmblResetDebugCache();
    // The settings file is named after the running program: in this process, the test's.
    const std::string settings = GetSettingsFileStem() + ".ini";
    const std::string made = m_settings.home + "/kivrooms.ini";
    std::error_code ec;
    if (settings != made && std::filesystem::exists(made, ec))
        std::filesystem::copy_file(made, settings, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        return "cannot copy the settings " + made + " to " + settings;
    // As the program's main: the edition functions bound to the resource library.
    m_edition = win::LoadLibrary("ZxRes.dll");
    if (!m_edition)
        return "the resource library ZxRes.dll cannot be loaded";
    win::SetMessageBoxScript([this](const win::MessageBoxShown& box) {
        m_boxes.push_back(box.caption + ": " + box.text);
        return box.defaultButton ? box.defaultButton : box.buttons.empty() ? win::IDOK : box.buttons.front();
    });
    if (!m_settings.realBrowser) {
        win::browser::FakeWebBrowser::Install();
        win::browser::FakeWebBrowser::AnswerLoads(true);
    }
    m_program = std::make_unique<KivroomsProgram>(m_edition, m_settings.gestureSound);
    win::test::ArgVector argv("kivrooms", m_settings.arguments);
    CRarozedApp& app = App();
    app.SetCommandLine(int(m_settings.arguments.size() + 1), argv.data());
    m_started = true;
    m_quit = false;
    m_idle = true;
    m_idleCount = 0;
    std::atomic<bool> started{false};
    std::thread clockHand;
    if (m_settings.virtualStepMs && win::clock::IsVirtual())
        clockHand = std::thread([&started, step = m_settings.virtualStepMs] {
            while (!started) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                win::clock::Advance(step);
            }
        });
    const bool initialised = app.InitApplication() && app.InitInstance();
    started = true;
    if (clockHand.joinable())
        clockHand.join();
    if (!initialised) {
        // As the framework does when start-up gives up.
        if (app.m_pMainWnd && app.m_pMainWnd->m_hWnd)
            app.m_pMainWnd->DestroyWindow();
        m_quit = true;
        std::string error = "InitInstance gave up";
        for (const std::string& box : m_boxes)
            error += "\n  box " + box;
        return error;
    }
    return {};
}

bool InProcessProgram::PumpUntil(const std::function<bool()>& pred, int realMs, uint64_t virtualStepMs)
{
    const auto deadline = win::test::DeadlineAfter(std::chrono::milliseconds(realMs));
    CRarozedApp* app = m_program ? &App() : nullptr;
    for (;;) {
        if (pred())
            return true;
        if (!app || m_quit || std::chrono::steady_clock::now() > deadline)
            return false;
        win::MSG peek;
        if (win::PeekMessage(&peek, nullptr, 0, 0, win::PM_NOREMOVE)) {
            if (!app->PumpMessage()) {
                m_quit = true;
                return pred();
            }
            if (app->IsIdleMessage(&app->m_msgCur)) {
                m_idle = true;
                m_idleCount = 0;
            }
            continue;
        }
        if (m_idle) {
            if (!app->OnIdle(m_idleCount++))
                m_idle = false;
            continue;
        }
        // The server and the members answer in real time: the virtual clock moves at most a step
        // for each real millisecond, so that their answers come before the program's time-outs,
        // and only once the program's own threads have done what the time so far asked of them.
        std::this_thread::sleep_for(std::chrono::milliseconds(virtualStepMs ? 1 : 2));
        if (virtualStepMs && win::clock::IsVirtual()) {
            win::clock::WaitForOthersToWait(uint64_t(win::test::ScaledMs(kOthersBoundMs)));
            win::clock::Advance(virtualStepMs);
        }
    }
}

void InProcessProgram::PumpFor(int ms, uint64_t virtualStepMs)
{
    if (virtualStepMs && win::clock::IsVirtual()) {
        const uint64_t end = win::clock::NowMs() + uint64_t(ms);
        PumpUntil([end] { return win::clock::NowMs() >= end; }, 60000, virtualStepMs);
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PumpUntil([end] { return std::chrono::steady_clock::now() >= end; }, ms + 1000, virtualStepMs);
}

std::string InProcessProgram::Stop(uint64_t virtualStepMs)
{
    if (!m_program)
        return {};
    std::string error;
    CRarozedApp& app = App();
    if (m_started && !m_quit) {
        // The member closes the chat window; the application quits through its end of the run.
        win::HWND window = app.m_pMainWnd ? app.m_pMainWnd->m_hWnd : win::FindWindow("ZXFrame", nullptr);
        if (window)
            win::PostMessage(window, win::WM_CLOSE, 0, 0);
        else
            win::PostQuitMessage(0);
        if (!PumpUntil([] { return false; }, 30000, virtualStepMs) && !m_quit)
            error = "the application did not quit after its window was closed";
    }
    if (m_started)
        app.ExitInstance();
    m_started = false;
    m_program.reset();
    // The program leaves the communication library to the end of its process; a run in the
    // test's process ends it here, so that the next run starts it afresh.
    ZxClnPlc::stopProtocol();
    TmblSockManager::instance().reset();
    win::SetMessageBoxScript(nullptr);
    win::browser::FakeWebBrowser::Uninstall();
    if (m_edition)
        win::FreeLibrary(m_edition);
    m_edition = nullptr;
    // What the objects posted on their way out.
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessage(&msg);
    if (const int left = TopLevelWindows(); left != 0 && error.empty())
        error = std::to_string(left) + " top-level windows outlived the program";
    return error;
}

int InProcessProgram::TopLevelWindows()
{
    int n = 0;
    win::EnumWindows(
        [](win::HWND, win::LPARAM p) {
            ++*reinterpret_cast<int*>(p);
            return win::BOOL(TRUE);
        },
        reinterpret_cast<win::LPARAM>(&n));
    return n;
}

} // namespace firstscreen
