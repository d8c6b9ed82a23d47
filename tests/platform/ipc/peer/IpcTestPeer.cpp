// The second program of the channel tests (see IpcPeerProtocol.h).

#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"
#include "tests/platform/ipc/IpcPeerProtocol.h"

#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace win;
using namespace win::test;

namespace {

// Descriptor the report lines go to, taken from the first argument in main.
int g_report = -1;
std::string g_testClass;

// Goes out in a single unbuffered write, so a line is on its way as soon as the call returns, even
// if the process then blocks or ends.
void report(const std::string& line)
{
    std::string text = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(g_report, text.data(), text.size());
}

// The order matters: once the uid is given up, the process may no longer change its groups or gid.
// Setting the real, effective and saved ids together leaves no way back.
bool dropTo(uid_t uid)
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

// Takes "--uid N" and "--xdg DIR" out of the arguments and applies them.
bool applyOptions(std::vector<std::string>& args)
{
    // After an erase the next argument slides into place i, so i moves on only past arguments that
    // stay. For example, "A --uid 5 B" becomes "A B". An option without a value after it is left
    // in place.
    for (size_t i = 0; i + 1 < args.size();) {
        if (args[i] == "--xdg") {
            ::setenv("XDG_RUNTIME_DIR", args[i + 1].c_str(), 1);
        } else if (args[i] == "--uid") {
            if (!dropTo(static_cast<uid_t>(std::stoul(args[i + 1]))))
                return false;
        } else {
            ++i;
            continue;
        }
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    }
    return true;
}

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA: {
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        // Holds the answer back for three seconds, and with it this thread's message loop.
        if (cds->dwData == kSlowCode)
            std::this_thread::sleep_for(std::chrono::seconds(3));
        size_t len = std::strlen(static_cast<const char*>(cds->lpData));
        // Packs three facts into one number, readable while length and cbData are below 1000. A
        // text "abc" sent with cbData 3 and dwData 1 gives 3 + 3000 + 1000000 = 1003003.
        return static_cast<LRESULT>(len + 1000 * cds->cbData + 1000000 * cds->dwData);
    }
    case kCallBack: {
        HWND test = FindProgramWindow(g_testClass.c_str(), nullptr);
        // Four bytes without a terminating zero, so cbData alone tells the length.
        static char pong[] = {'p', 'o', 'n', 'g'};
        COPYDATASTRUCT cds;
        cds.dwData = 2;
        cds.cbData = sizeof pong;
        cds.lpData = pong;
        // Sends back to the test from inside a message handler. The test's answer is then posted
        // to it as a separate message, so it can compare what it returned with what arrived here.
        LRESULT r = SendProgramMessage(test, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd),
                                       reinterpret_cast<LPARAM>(&cds));
        PostProgramMessage(test, kCallBackResult, static_cast<WPARAM>(r), 0);
        return 0;
    }
    case kEcho:
        // Adding one to wParam shows that the message went through this process, while lParam must
        // come back unchanged.
        PostProgramMessage(FindProgramWindow(g_testClass.c_str(), nullptr), kEcho, wParam + 1, lParam);
        return 0;
    case WM_CLOSE:
        // Ends runLoop with exit code 0, in place of the default handling.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// g_testClass must be set before this call, because the window procedure and the request handler
// look the test's window up by it. Null means that the window could not be made or could not be
// published.
HWND makeWindow(const std::string& className, const std::string& title)
{
    WNDCLASS wc;
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = className.c_str();
    RegisterClass(&wc);
    HWND hwnd = CreateWindowEx(0, className.c_str(), title.c_str(), WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                               nullptr, nullptr, nullptr);
    if (!hwnd || !PublishProgramWindow(hwnd))
        return nullptr;
    // Passes the kind of request on to the test and agrees to it by returning TRUE.
    ipc::SetWindowRequestHandler([](HWND, ipc::WindowRequest request) {
        PostProgramMessage(FindProgramWindow(g_testClass.c_str(), nullptr), kRequestSeen,
                           static_cast<WPARAM>(request), 0);
        return TRUE;
    });
    return hwnd;
}

int runLoop()
{
    MSG m;
    // Comparing with 0 ends the loop on WM_QUIT, which gives 0, and on an error, which gives -1.
    while (GetMessage(&m, nullptr, 0, 0) > 0)
        DispatchMessage(&m);
    return 0;
}

int windowMode(std::vector<std::string> args)
{
    // Options come out first, so the places of class, title and test class hold, and the uid and
    // runtime folder apply before anything is published.
    if (!applyOptions(args) || args.size() < 3)
        return 64;
    g_testClass = args[2];
    if (!makeWindow(args[0], args[1])) {
        report("failed " + ipc::GetChannelError());
        return 2;
    }
    report("ready");
    return runLoop();
}

int fakeListener(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return 64;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Named by this process's own id, so the lookup takes it for a living peer.
    std::string path = args[0] + "/" + std::to_string(::getpid()) + ".sock";
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Bound while still privileged (the folder is the test's), listening as the other uid: the
    // credentials a connecting side sees are those of the listen call.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return 2;
    if (!dropTo(static_cast<uid_t>(std::stoul(args[1]))) || ::listen(fd, 4) != 0)
        return 3;
    report("ready");
    pollfd p{fd, POLLIN, 0};
    // The time limit keeps this process from staying behind when nobody connects.
    if (::poll(&p, 1, 20000) <= 0)
        return 4;
    int c = ::accept(fd, nullptr, nullptr);
    size_t total = 0;
    char buf[4096];
    // Counts bytes without ever answering, until the other side closes, an error occurs or 20
    // seconds pass in silence. "got 0" means that the other side sent nothing.
    for (;;) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 20000) <= 0)
            break;
        ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0)
            break;
        total += static_cast<size_t>(n);
    }
    report("got " + std::to_string(total));
    return 0;
}

int queryMode(std::vector<std::string> args)
{
    if (!applyOptions(args) || args.empty())
        return 64;
    bool found = FindProgramWindow(args[0].c_str(), nullptr) != nullptr;
    report(found ? "found" : "none");
    return found ? 0 : 1;
}

int singleMode(const std::vector<std::string>& args)
{
    if (args.empty())
        return 64;
    // Looked up before this process makes a window of its own, so a hit belongs to another
    // instance. Exit code 3 tells the test that this start gave way.
    if (HWND running = FindProgramWindow(args[0].c_str(), nullptr)) {
        RestoreProgramWindow(running);
        return 3;
    }
    g_testClass = args[0];
    if (!makeWindow(args[0], ""))
        return 2;
    report("ready");
    return runLoop();
}

// A second start handing its text over with the plain names: FindWindow and SendMessage reach
// the running program's window through the library's hooks in the message core.
int handOverMode(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return 64;
    HWND running = FindWindow(args[0].c_str(), nullptr);
    if (!running)
        return 1;
    COPYDATASTRUCT cds;
    cds.dwData = 1;
    // The size leaves out the string's terminating zero.
    cds.cbData = static_cast<DWORD>(args[1].size());
    cds.lpData = const_cast<char*>(args[1].data());
    // Returns with the number the running program's window procedure computed, which the test can
    // read from the report.
    LRESULT answer = SendMessage(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    report("answer " + std::to_string(answer));
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 64;
    // The arguments are the report descriptor, the mode and then the mode's own. With none of
    // those the vector is empty, and the modes check their counts themselves. 64 stands for wrong
    // usage throughout.
    g_report = std::atoi(argv[1]);
    std::string mode = argv[2];
    std::vector<std::string> args(argv + 3, argv + argc);
    if (mode == "window")
        return windowMode(args);
    if (mode == "fake-listener")
        return fakeListener(args);
    if (mode == "query")
        return queryMode(args);
    if (mode == "single")
        return singleMode(args);
    if (mode == "hand-over")
        return handOverMode(args);
    return 64;
}
