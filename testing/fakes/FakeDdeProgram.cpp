// fakeddeprogram: a DDE service that takes executes and pokes, standing in for the programs the
// chat client drives that way (a slide show, an audio/video program).
//
//   fakeddeprogram [--out FILE] [--answer WHEN] [--end-on NAME] [--hang-up-on NAME] [SERVICE TOPIC]
//
// It registers SERVICE, accepts conversations on TOPIC (letter case aside) and acknowledges every
// execute and poke. For a fake that the code under test starts with arguments of its own, the
// settings may come from the environment instead: each option (the command line wins) from
// ZX_FAKE_DDE_OUT, ZX_FAKE_DDE_ANSWER, ZX_FAKE_DDE_END_ON and ZX_FAKE_DDE_HANG_UP_ON; when
// ZX_FAKE_DDE_SERVICE is set, it and ZX_FAKE_DDE_TOPIC name the service and topic, and the
// arguments that are no options are only reported.
//
//   --out FILE        each execute's text, one line each, also goes to FILE
//   --answer WHEN     "now" (the default); a number of milliseconds on its own clock, after which
//                     it registers the service, as a program still starting up; "never": it
//                     registers nothing
//   --end-on NAME     after acknowledging the execute NAME, or a poke of the item NAME, it ends
//                     its conversation, as such a program does when it quits, and exits with 0
//   --hang-up-on NAME the same, but it ends only its conversation and keeps running
//
// Reports (see FakeProgramSupport.h): "pid", "path" (its own argv[0]), "argv" lines, "waiting MS"
// for a late answer or "silent" for none, then "registered SERVICE", "connected TOPIC", "execute
// TEXT", "poke ITEM BYTES" and "disconnected" (the partner ended the conversation) as they happen.
//
// Exit codes: 0 ended after --end-on, 1 DDE could not start, 64 a bad command line.

#include "platform/base/Kernel.h"
#include "platform/base/StrCase.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"
#include "testing/fakes/FakeProgramSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace win;

namespace {

constexpr UINT kEndConversation = WM_USER + 1;
constexpr UINT kAnswer = WM_USER + 2;
constexpr WPARAM kKeepRunning = 0;
constexpr WPARAM kExit = 1;

DWORD g_inst = 0;
FILE* g_out = nullptr;
std::string g_topic;
std::string g_endOn;
std::string g_hangUpOn;
HCONV g_conversation = nullptr;
DWORD g_thread = 0;

std::string textOf(HSZ hsz)
{
    char buffer[256] = {};
    if (hsz)
        DdeQueryString(g_inst, hsz, buffer, sizeof buffer, CP_WINANSI);
    return buffer;
}

// The conversation ends after the acknowledgement of the request that named it has gone.
void endIfNamed(const std::string& name)
{
    if (!g_endOn.empty() && name == g_endOn)
        PostThreadMessage(g_thread, kEndConversation, kExit, 0);
    else if (!g_hangUpOn.empty() && name == g_hangUpOn)
        PostThreadMessage(g_thread, kEndConversation, kKeepRunning, 0);
}

HDDEDATA Callback(UINT type, UINT, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR,
                  ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT:
        return reinterpret_cast<HDDEDATA>(uintptr_t(EqualsNoCase(textOf(hsz1), g_topic) ? 1 : 0));
    case XTYP_CONNECT_CONFIRM:
        g_conversation = conversation;
        fakes::Report("connected " + textOf(hsz1));
        return nullptr;
    case XTYP_DISCONNECT:
        if (conversation == g_conversation)
            g_conversation = nullptr;
        fakes::Report("disconnected");
        return nullptr;
    case XTYP_EXECUTE: {
        DWORD size = 0;
        const char* bytes = data ? reinterpret_cast<const char*>(DdeAccessData(data, &size)) : nullptr;
        // The command ends at its terminating zero.
        std::string command = bytes ? std::string(bytes, strnlen(bytes, size)) : std::string();
        fakes::Report("execute " + fakes::Escape(command.data(), command.size()));
        if (g_out) {
            std::fprintf(g_out, "%s\n", command.c_str());
            std::fflush(g_out);
        }
        endIfNamed(command);
        return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK));
    }
    case XTYP_POKE: {
        DWORD size = 0;
        const char* bytes = data ? reinterpret_cast<const char*>(DdeAccessData(data, &size)) : nullptr;
        std::string item = textOf(hsz2);
        fakes::Report("poke " + fakes::Escape(item.data(), item.size()) + " " +
                      fakes::Escape(bytes ? bytes : "", bytes ? size : 0));
        endIfNamed(item);
        return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK));
    }
    default:
        return nullptr;
    }
}

int usage()
{
    std::fprintf(stderr, "usage: fakeddeprogram [--out FILE] [--answer now|MS|never] [--end-on NAME] "
                         "[--hang-up-on NAME] [SERVICE TOPIC]\n");
    return 64;
}

std::string environment(const char* variable)
{
    const char* value = std::getenv(variable);
    return value ? value : "";
}

// The option's value from the command line, else from the environment, else "".
std::string setting(const std::map<std::string, std::string>& options, const std::string& option,
                    const char* variable)
{
    auto it = options.find(option);
    return it != options.end() ? it->second : environment(variable);
}

// "now" or "": 0; "never": none; else the milliseconds, or -1 when the text is no number.
std::optional<long> answerDelay(const std::string& when)
{
    if (when.empty() || when == "now")
        return 0;
    if (when == "never")
        return std::nullopt;
    char* end = nullptr;
    long ms = std::strtol(when.c_str(), &end, 10);
    return *end == '\0' && ms >= 0 ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    fakes::ReportStart(argc, argv, /*withPath=*/true);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
    for (size_t at = 0; at < args.size(); ++at) {
        const std::string& a = args[at];
        if (a.rfind("--", 0) != 0) {
            positional.push_back(a);
            continue;
        }
        if ((a != "--out" && a != "--answer" && a != "--end-on" && a != "--hang-up-on") ||
            at + 1 == args.size())
            return usage();
        options[a] = args[++at];
    }
    std::string service = environment("ZX_FAKE_DDE_SERVICE");
    if (!service.empty()) {
        g_topic = environment("ZX_FAKE_DDE_TOPIC");
    } else if (positional.size() == 2) {
        service = positional[0];
        g_topic = positional[1];
    }
    std::string out = setting(options, "--out", "ZX_FAKE_DDE_OUT");
    g_endOn = setting(options, "--end-on", "ZX_FAKE_DDE_END_ON");
    g_hangUpOn = setting(options, "--hang-up-on", "ZX_FAKE_DDE_HANG_UP_ON");
    std::optional<long> delay = answerDelay(setting(options, "--answer", "ZX_FAKE_DDE_ANSWER"));
    if (service.empty() || g_topic.empty() || (delay && *delay < 0))
        return usage();
    if (!out.empty()) {
        g_out = std::fopen(out.c_str(), "wb");
        if (!g_out)
            return usage();
    }
    g_thread = GetCurrentThreadId();

    if (DdeInitialize(&g_inst, Callback, 0, 0) != DMLERR_NO_ERROR) {
        std::fprintf(stderr, "fakeddeprogram: cannot start DDE: %s\n", ipc::GetChannelError().c_str());
        return 1;
    }
    HSZ name = DdeCreateStringHandle(g_inst, service.c_str(), CP_WINANSI);
    // A late answer waits on a thread of its own, so the loop stays free for the DDE traffic.
    HANDLE waiter = nullptr;
    if (!delay) {
        fakes::Report("silent");
    } else if (*delay == 0) {
        PostThreadMessage(g_thread, kAnswer, 0, 0);
    } else {
        fakes::Report("waiting " + std::to_string(*delay));
        waiter = CreateThread(
            [ms = *delay] {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                PostThreadMessage(g_thread, kAnswer, 0, 0);
                return DWORD(0);
            },
            0, nullptr);
    }
    int code = 0;
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) > 0) {
        if (m.message == kAnswer && !m.hwnd) {
            if (!DdeNameService(g_inst, name, nullptr, DNS_REGISTER)) {
                std::fprintf(stderr, "fakeddeprogram: cannot register %s\n", service.c_str());
                code = 1;
                break;
            }
            fakes::Report("registered " + service);
            continue;
        }
        if (m.message == kEndConversation && !m.hwnd) {
            if (g_conversation)
                DdeDisconnect(g_conversation);
            g_conversation = nullptr;
            if (m.wParam == kExit)
                break;
            continue;
        }
        DispatchMessage(&m);
    }
    if (waiter) {
        WaitForSingleObject(waiter, INFINITE);
        CloseHandle(waiter);
    }
    DdeFreeStringHandle(g_inst, name);
    DdeUninitialize(g_inst);
    if (g_out)
        std::fclose(g_out);
    return code;
}
