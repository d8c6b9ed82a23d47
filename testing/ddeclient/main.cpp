// ddeclient: drives a program's DDE service from outside, for tests.
//
//   ddeclient [--timeout MS] [--hex] [--out FILE] SERVICE TOPIC COMMAND...
//
// Commands, run in order on one conversation:
//   request ITEM          writes the data the service answers, then a line feed
//   poke ITEM DATA        sends DATA to the item
//   execute TEXT          sends TEXT with its terminating zero
//   advise ITEM COUNT     starts an advise loop, writes each of the next COUNT updates (one line
//                         each), then stops it
// DATA is taken as it is written, or as bytes in hexadecimal after "hex:" ("hex:0a00ff").
// --hex writes data in hexadecimal; --out writes to FILE instead of the standard output.
// --timeout bounds each transaction and each wait for an update (default 5000 ms).
//
// Exit codes: 0 every command done, 1 no conversation, 2 a command failed (said on the
// standard error), 64 a bad command line.

#include "platform/base/HexDigit.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace win;

namespace {

DWORD g_inst = 0;
bool g_hex = false;
FILE* g_out = stdout;
int g_updates = 0;
// Updates past the count asked for (they can still arrive while the loop is being stopped) are
// acknowledged but not written, so the output holds exactly the updates asked for.
int g_wanted = 0;

int usage()
{
    std::fprintf(stderr, "usage: ddeclient [--timeout MS] [--hex] [--out FILE] SERVICE TOPIC COMMAND...\n"
                         "commands: request ITEM | poke ITEM DATA | execute TEXT | advise ITEM COUNT\n");
    return 64;
}

void writeData(const uint8_t* bytes, size_t size)
{
    if (g_hex) {
        for (size_t i = 0; i < size; ++i)
            std::fprintf(g_out, "%02x", bytes[i]);
    } else {
        std::fwrite(bytes, 1, size, g_out);
    }
    std::fputc('\n', g_out);
    std::fflush(g_out);
}

bool parseData(const std::string& text, std::string& out)
{
    if (text.rfind("hex:", 0) != 0) {
        out = text;
        return true;
    }
    std::string digits = text.substr(4);
    if (digits.size() % 2)
        return false;
    out.clear();
    for (size_t i = 0; i < digits.size(); i += 2) {
        int hi = win::HexDigitValue(digits[i]);
        int lo = win::HexDigitValue(digits[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

HDDEDATA Callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    if (type != XTYP_ADVDATA)
        return nullptr;
    DWORD size = 0;
    LPBYTE bytes = data ? DdeAccessData(data, &size) : nullptr;
    if (g_updates < g_wanted) {
        writeData(bytes, bytes ? size : 0);
        ++g_updates;
    }
    return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK));
}

void noTimer(HWND, UINT, UINT_PTR, DWORD) {}

class Session
{
public:
    Session(HCONV conv, DWORD timeout) : m_conv(conv), m_timeout(timeout) {}

    HDDEDATA transact(UINT type, const std::string& item, const std::string* data)
    {
        HSZ hsz = item.empty() ? nullptr : DdeCreateStringHandle(g_inst, item.c_str(), CP_WINANSI);
        HDDEDATA r = DdeClientTransaction(
            data ? reinterpret_cast<LPBYTE>(const_cast<char*>(data->data())) : nullptr,
            data ? static_cast<DWORD>(data->size()) : 0, m_conv, hsz, CF_TEXT, type, m_timeout, nullptr);
        if (hsz)
            DdeFreeStringHandle(g_inst, hsz);
        return r;
    }

    bool fail(const char* what, const std::string& item)
    {
        std::fprintf(stderr, "ddeclient: %s %s failed (error 0x%x)\n", what, item.c_str(),
                     DdeGetLastError(g_inst));
        return false;
    }

    bool request(const std::string& item)
    {
        HDDEDATA r = transact(XTYP_REQUEST, item, nullptr);
        if (!r)
            return fail("request", item);
        DWORD size = 0;
        LPBYTE bytes = DdeAccessData(r, &size);
        writeData(bytes, size);
        DdeFreeDataHandle(r);
        return true;
    }

    bool poke(const std::string& item, const std::string& data)
    {
        return transact(XTYP_POKE, item, &data) ? true : fail("poke", item);
    }

    bool execute(const std::string& command)
    {
        std::string withZero = command + '\0';
        return transact(XTYP_EXECUTE, {}, &withZero) ? true : fail("execute", command);
    }

    bool advise(const std::string& item, int count)
    {
        if (!transact(XTYP_ADVSTART, item, nullptr))
            return fail("advise", item);
        int target = g_updates + count;
        g_wanted = target;
        while (g_updates < target) {
            int before = g_updates;
            UINT_PTR timer = SetTimer(nullptr, 0, m_timeout, noTimer);
            MSG m;
            bool timedOut = false;
            while (g_updates == before && !timedOut && GetMessage(&m, nullptr, 0, 0) > 0) {
                timedOut = m.message == WM_TIMER && m.wParam == timer;
                DispatchMessage(&m);
            }
            KillTimer(nullptr, timer);
            if (g_updates == before) {
                std::fprintf(stderr, "ddeclient: no update of %s came\n", item.c_str());
                transact(XTYP_ADVSTOP, item, nullptr);
                return false;
            }
        }
        return transact(XTYP_ADVSTOP, item, nullptr) ? true : fail("advise stop", item);
    }

private:
    HCONV m_conv;
    DWORD m_timeout;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    DWORD timeout = 5000;
    size_t at = 0;
    while (at < args.size() && args[at].rfind("--", 0) == 0) {
        if (args[at] == "--hex") {
            g_hex = true;
            ++at;
        } else if (args[at] == "--timeout" && at + 1 < args.size()) {
            timeout = static_cast<DWORD>(std::strtoul(args[at + 1].c_str(), nullptr, 10));
            at += 2;
        } else if (args[at] == "--out" && at + 1 < args.size()) {
            g_out = std::fopen(args[at + 1].c_str(), "wb");
            if (!g_out)
                return usage();
            at += 2;
        } else {
            return usage();
        }
    }
    if (args.size() < at + 3 || timeout == 0)
        return usage();
    std::string service = args[at];
    std::string topic = args[at + 1];
    at += 2;

    if (DdeInitialize(&g_inst, Callback, 0, 0) != DMLERR_NO_ERROR) {
        std::fprintf(stderr, "ddeclient: cannot start DDE: %s\n", ipc::GetChannelError().c_str());
        return 1;
    }
    HSZ hszService = DdeCreateStringHandle(g_inst, service.c_str(), CP_WINANSI);
    HSZ hszTopic = DdeCreateStringHandle(g_inst, topic.c_str(), CP_WINANSI);
    HCONV conv = DdeConnect(g_inst, hszService, hszTopic, nullptr);
    if (!conv) {
        std::fprintf(stderr, "ddeclient: no conversation with %s|%s\n", service.c_str(), topic.c_str());
        DdeUninitialize(g_inst);
        return 1;
    }
    Session session(conv, timeout);
    int code = 0;
    while (at < args.size() && code == 0) {
        const std::string& command = args[at];
        size_t need = command == "poke" || command == "advise" ? 2 : 1;
        bool known = command == "request" || command == "poke" || command == "execute" || command == "advise";
        if (!known || at + need >= args.size()) {
            code = usage();
            break;
        }
        bool ok;
        if (command == "request") {
            ok = session.request(args[at + 1]);
        } else if (command == "execute") {
            ok = session.execute(args[at + 1]);
        } else if (command == "poke") {
            std::string data;
            if (!parseData(args[at + 2], data)) {
                code = usage();
                break;
            }
            ok = session.poke(args[at + 1], data);
        } else {
            int count = std::atoi(args[at + 2].c_str());
            ok = count > 0 && session.advise(args[at + 1], count);
        }
        if (!ok)
            code = 2;
        at += need + 1;
    }
    DdeDisconnect(conv);
    DdeUninitialize(g_inst);
    if (g_out != stdout)
        std::fclose(g_out);
    return code;
}
