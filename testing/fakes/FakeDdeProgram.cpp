// fakeddeprogram: a DDE service that takes executes, standing in for the programs the chat
// client drives that way (a slide show, an audio/video program).
//
//   fakeddeprogram [--out FILE] [--end-on COMMAND] SERVICE TOPIC
//
// It registers SERVICE, accepts conversations on TOPIC (letter case aside), acknowledges every
// execute and writes its text, one line each, to FILE (or the standard output). After
// acknowledging COMMAND it ends its conversation, as such a program does when it quits, and
// exits with 0.
//
// Exit codes: 0 ended after COMMAND, 1 DDE could not start, 64 a bad command line.

#include "platform/base/Kernel.h"
#include "platform/base/StrCase.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace win;

namespace {

constexpr UINT kEndConversation = WM_USER + 1;

DWORD g_inst = 0;
FILE* g_out = stdout;
std::string g_topic;
std::string g_endOn;
HCONV g_conversation = nullptr;
DWORD g_thread = 0;

std::string textOf(HSZ hsz)
{
    char buffer[256] = {};
    if (hsz)
        DdeQueryString(g_inst, hsz, buffer, sizeof buffer, CP_WINANSI);
    return buffer;
}

HDDEDATA Callback(UINT type, UINT, HCONV conversation, HSZ hsz1, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT:
        return reinterpret_cast<HDDEDATA>(uintptr_t(EqualsNoCase(textOf(hsz1), g_topic) ? 1 : 0));
    case XTYP_CONNECT_CONFIRM:
        g_conversation = conversation;
        return nullptr;
    case XTYP_EXECUTE: {
        DWORD size = 0;
        const char* bytes = data ? reinterpret_cast<const char*>(DdeAccessData(data, &size)) : nullptr;
        // The command ends at its terminating zero.
        std::string command = bytes ? std::string(bytes, strnlen(bytes, size)) : std::string();
        std::fprintf(g_out, "%s\n", command.c_str());
        std::fflush(g_out);
        // The conversation ends after the acknowledgement has gone.
        if (command == g_endOn)
            PostThreadMessage(g_thread, kEndConversation, 0, 0);
        return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK));
    }
    default:
        return nullptr;
    }
}

int usage()
{
    std::fprintf(stderr, "usage: fakeddeprogram [--out FILE] [--end-on COMMAND] SERVICE TOPIC\n");
    return 64;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t at = 0;
    while (at + 1 < args.size() && args[at].rfind("--", 0) == 0) {
        if (args[at] == "--out") {
            g_out = std::fopen(args[at + 1].c_str(), "wb");
            if (!g_out)
                return usage();
        } else if (args[at] == "--end-on") {
            g_endOn = args[at + 1];
        } else {
            return usage();
        }
        at += 2;
    }
    if (args.size() != at + 2)
        return usage();
    std::string service = args[at];
    g_topic = args[at + 1];
    g_thread = GetCurrentThreadId();

    if (DdeInitialize(&g_inst, Callback, 0, 0) != DMLERR_NO_ERROR) {
        std::fprintf(stderr, "fakeddeprogram: cannot start DDE: %s\n", ipc::GetChannelError().c_str());
        return 1;
    }
    HSZ name = DdeCreateStringHandle(g_inst, service.c_str(), CP_WINANSI);
    if (!DdeNameService(g_inst, name, nullptr, DNS_REGISTER)) {
        std::fprintf(stderr, "fakeddeprogram: cannot register %s\n", service.c_str());
        return 1;
    }
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) > 0) {
        if (m.message == kEndConversation && !m.hwnd) {
            if (g_conversation)
                DdeDisconnect(g_conversation);
            break;
        }
        DispatchMessage(&m);
    }
    DdeFreeStringHandle(g_inst, name);
    DdeUninitialize(g_inst);
    if (g_out != stdout)
        std::fclose(g_out);
    return 0;
}
