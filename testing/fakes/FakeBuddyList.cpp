// fakebuddylist: the hand-over between the chat client and the buddy-list program, spoken from
// either side, so that both programs are tested against the same contract:
//
//   - The chat client starts the buddy-list program with one parameter, "host:user@buddy" (never
//     the password), and then hands it the sign-on as WM_COPYDATA code 1 to its window of class
//     "VOzedaList": host LF user@buddy LF password LF, with its terminating zero. Code 2 carries
//     a nickname to add. Both travel only over the user-private channel.
//   - The buddy-list program waits up to 10 s for code 1.
//
//   fakebuddylist [ARGS...]
//       Stands in for the buddy-list program: reports its process id and arguments, publishes a
//       "VOzedaList" window ("ready"), and reports every record it receives. Without code 1
//       within 10 s it reports "no sign-on" and exits with 2; after code 1 it goes on taking
//       records until its window is closed, then exits with 0.
//   fakebuddylist --client [NICKNAME...]
//       Stands in for the chat client: reads the code-1 text from its standard input (a
//       password never goes on a command line), waits up to 10 s for the "VOzedaList" window,
//       sends code 1 and then code 2 for each nickname, reporting "sent CODE" or "no window";
//       exits with 0 when all were sent, 1 when the window did not come, 2 when a send failed.
//
// Reports: see FakeProgramSupport.h.

#include "platform/base/Clock.h"
#include "testing/fakes/FakeProgramSupport.h"

#include <iostream>
#include <iterator>
#include <string>

using namespace win;

namespace {

constexpr const char* kWindowClass = "VOzedaList";
constexpr DWORD kSignOn = 1;
constexpr DWORD kAddNickname = 2;
constexpr UINT kSignOnWaitMs = 10000;
constexpr UINT_PTR kSignOnTimer = 1;

bool g_signedOn = false;

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA: {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        fakes::ReportCopyData(*cds);
        if (cds->dwData == kSignOn)
            g_signedOn = true;
        return 1;
    }
    case WM_TIMER:
        if (wParam == kSignOnTimer) {
            KillTimer(hwnd, kSignOnTimer);
            if (!g_signedOn) {
                fakes::Report("no sign-on");
                PostQuitMessage(2);
            }
        }
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int BuddyListSide(int argc, char** argv)
{
    fakes::ReportStart(argc, argv);
    HWND window = fakes::MakePublishedWindow(kWindowClass, WindowProc);
    if (!window)
        return 1;
    SetTimer(window, kSignOnTimer, kSignOnWaitMs, nullptr);
    fakes::Report("ready");
    return fakes::RunLoop();
}

bool SendText(HWND window, DWORD code, const std::string& text)
{
    std::string block = text;
    block.push_back('\0');
    COPYDATASTRUCT cds;
    cds.dwData = code;
    cds.cbData = static_cast<DWORD>(block.size());
    cds.lpData = block.data();
    DWORD_PTR result = 0;
    if (!SendProgramMessageTimeout(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL,
                                   kProgramSendTimeoutMs, &result))
        return false;
    fakes::Report("sent " + std::to_string(code));
    return true;
}

int ClientSide(int argc, char** argv)
{
    std::string signOn((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const uint64_t deadline = clock::NowMs() + kSignOnWaitMs;
    HWND window = nullptr;
    while (!(window = FindProgramWindow(kWindowClass, nullptr)) && clock::NowMs() < deadline)
        Sleep(100);
    if (!window) {
        fakes::Report("no window");
        return 1;
    }
    if (!SendText(window, kSignOn, signOn))
        return 2;
    for (int i = 2; i < argc; ++i)
        if (!SendText(window, kAddNickname, argv[i]))
            return 2;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--client")
        return ClientSide(argc, argv);
    return BuddyListSide(argc, argv);
}
