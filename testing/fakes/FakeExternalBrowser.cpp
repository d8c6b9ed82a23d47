// fakeexternalbrowser: the external web browser that the chat client's external browser view
// drives over DDE. It serves the DDE service "NETSCAPE" on the topics WWW_RegisterURLEcho,
// WWW_RegisterProtocol, WWW_OpenURL and WWW_GetWindowInfo, opens and publishes one top window,
// and carries a version block of its own (FakeExternalBrowser.zxr). Arguments are only reported.
//
// A test drives it through executes on the topic "FakeBrowserScript" of the same service:
//   title ID TEXT            WWW_GetWindowInfo answers TEXT as the title of window ID (decimal)
//   request TOPIC ITEM       a request to the chat client's service "Razerer Chat"
//   poke TOPIC ITEM          a poke there (data "<null>", as the browser sends); a WWW_URLEcho
//                            of a page (text/html) makes it what WWW_GetWindowInfo answers
// The transactions go out after the execute was acknowledged, from the message loop, so the
// test's thread is free to answer them.
//
// With ZX_FAKE_BROWSER_LOADS set, every URL opened is loaded as the browser does: WWW_BeginProgress,
// WWW_URLEcho of the page (text/html) and WWW_EndProgress of the progress the client numbered go
// to "Razerer Chat" (the script "load ID" does the same for window ID).
//
// Window ids are handed out from 1 by WWW_OpenURL for the id 0xFFFFFFFF; a known id is kept.
// Fields are read and written as the browser's interface writes them: a field that begins with
// '"' runs to its closing quote, and '\' escapes the character after it.
//
// Reports (see FakeProgramSupport.h): "pid", "path", "argv" lines, "registered NETSCAPE", then
// "request TOPIC ITEM", "poke TOPIC ITEM BYTES", "script TEXT", "answer TOPIC BYTES" or
// "answer TOPIC none" (what the chat client answered a scripted request), "acked TOPIC 1|0" (a
// scripted poke) and "command 0xID" (a WM_COMMAND at its window) as they happen.
//
// Exit codes: 0 after WM_QUIT, 1 DDE could not start.

#include "platform/base/Kernel.h"
#include "platform/base/StrCase.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/fakes/FakeProgramSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#include <map>
#include <string>
#include <vector>

using namespace win;

namespace {

constexpr const char* kService = "NETSCAPE";
constexpr const char* kScriptTopic = "FakeBrowserScript";
constexpr const char* kClientService = "Razerer Chat";
constexpr const char* kTopics[] = {"WWW_RegisterURLEcho", "WWW_RegisterProtocol", "WWW_OpenURL",
                                   "WWW_GetWindowInfo", kScriptTopic};
constexpr UINT kRunScript = WM_USER + 1;
constexpr std::chrono::milliseconds kAnswerHeadStart{50};
constexpr DWORD kTimeoutMs = 5000;

DWORD g_inst = 0;
DWORD g_thread = 0;
uint32_t g_nextWindow = 1;
std::map<uint32_t, std::string> g_urls;
std::map<uint32_t, std::string> g_titles;
std::deque<std::string> g_scripts;
bool g_loadsPages = false;

std::string textOf(HSZ hsz)
{
    char buffer[256] = {};
    if (hsz)
        DdeQueryString(g_inst, hsz, buffer, sizeof buffer, CP_WINANSI);
    return buffer;
}

std::string dataOf(HDDEDATA data)
{
    DWORD size = 0;
    const char* bytes = data ? reinterpret_cast<const char*>(DdeAccessData(data, &size)) : nullptr;
    return bytes ? std::string(bytes, size) : std::string();
}

// The comma-separated fields, quoted ones unquoted.
std::vector<std::string> fields(const std::string& item)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < item.size(); ++i) {
        char c = item[i];
        if (quoted && c == '\\' && i + 1 < item.size())
            out.back() += item[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::string quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

HDDEDATA answer(const std::string& bytes)
{
    return DdeCreateDataHandle(g_inst, reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.data())),
                               DWORD(bytes.size()), 0, nullptr, CF_TEXT, 0);
}

std::string littleEndian(uint32_t v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

HDDEDATA onRequest(const std::string& topic, const std::string& item)
{
    fakes::Report("request " + topic + " " + fakes::Escape(item.data(), item.size()));
    if (EqualsNoCase(topic, "WWW_OpenURL")) {
        std::vector<std::string> f = fields(item);
        uint32_t id = f.size() > 2 ? uint32_t(std::strtoul(f[2].c_str(), nullptr, 0)) : 0xFFFFFFFF;
        if (id == 0xFFFFFFFF || id == 0)
            id = g_nextWindow++;
        g_urls[id] = f[0];
        if (g_loadsPages) {
            g_scripts.push_back("load " + std::to_string(id));
            PostThreadMessage(g_thread, kRunScript, 0, 0);
        }
        return answer(littleEndian(id));
    }
    if (EqualsNoCase(topic, "WWW_GetWindowInfo")) {
        uint32_t id = uint32_t(std::strtoul(item.c_str(), nullptr, 0));
        auto url = g_urls.find(id);
        if (url == g_urls.end())
            return nullptr;
        auto title = g_titles.find(id);
        std::string text = quote(url->second) + "," + quote(title != g_titles.end() ? title->second : "Page");
        return answer(text + std::string(1, '\0'));
    }
    if (EqualsNoCase(topic, "WWW_RegisterProtocol"))
        return answer(littleEndian(1));
    return nullptr;
}

// One transaction to the chat client's service, reported; the answer of a request.
std::string transact(const std::string& verb, const std::string& topic, const std::string& item)
{
    if (verb == "poke") {
        // The echo of a page tells what the window shows now; its information follows it.
        std::vector<std::string> f = fields(item);
        if (EqualsNoCase(topic, "WWW_URLEcho") && f.size() > 2 &&
            (EqualsNoCase(f[1], "text/html") || EqualsNoCase(f[1], "internal/parser")))
            g_urls[uint32_t(std::strtoul(f[2].c_str(), nullptr, 0))] = f[0];
    }
    HSZ service = DdeCreateStringHandle(g_inst, kClientService, CP_WINANSI);
    HSZ topicName = DdeCreateStringHandle(g_inst, topic.c_str(), CP_WINANSI);
    HSZ itemName = DdeCreateStringHandle(g_inst, item.c_str(), CP_WINANSI);
    HCONV conversation = DdeConnect(g_inst, service, topicName, nullptr);
    std::string bytes;
    if (verb == "request") {
        HDDEDATA data = conversation ? DdeClientTransaction(nullptr, 0, conversation, itemName, CF_TEXT,
                                                            XTYP_REQUEST, kTimeoutMs, nullptr)
                                     : nullptr;
        bytes = dataOf(data);
        fakes::Report("answer " + topic + " " + (data ? fakes::Escape(bytes.data(), bytes.size()) : "none"));
        if (data)
            DdeFreeDataHandle(data);
    } else if (verb == "poke") {
        char null[] = "<null>";
        bool acked =
            conversation && DdeClientTransaction(reinterpret_cast<LPBYTE>(null), sizeof null, conversation,
                                                 itemName, CF_TEXT, XTYP_POKE, kTimeoutMs, nullptr);
        fakes::Report("acked " + topic + " " + (acked ? "1" : "0"));
    }
    if (conversation)
        DdeDisconnect(conversation);
    DdeFreeStringHandle(g_inst, itemName);
    DdeFreeStringHandle(g_inst, topicName);
    DdeFreeStringHandle(g_inst, service);
    return bytes;
}

// Loads the window's URL as the browser does, telling the chat client: progress begins, the
// page is echoed, and the progress the client numbered ends.
void loadPage(uint32_t window)
{
    const std::string id = std::to_string(window);
    const std::string progress = transact("request", "WWW_BeginProgress", id + ",\"Loading\"");
    transact("poke", "WWW_URLEcho", quote(g_urls[window]) + ",text/html," + id);
    uint32_t number = 0;
    for (size_t i = 0; i < 4 && i < progress.size(); ++i)
        number |= uint32_t(uint8_t(progress[i])) << (8 * i);
    transact("poke", "WWW_EndProgress", std::to_string(number));
}

// One scripted action.
void runScript(const std::string& script)
{
    size_t verbEnd = script.find(' ');
    size_t topicEnd = verbEnd == std::string::npos ? verbEnd : script.find(' ', verbEnd + 1);
    std::string verb = script.substr(0, verbEnd);
    if (verb == "load" && verbEnd != std::string::npos) {
        loadPage(uint32_t(std::strtoul(script.c_str() + verbEnd + 1, nullptr, 10)));
        return;
    }
    if (topicEnd == std::string::npos)
        return;
    std::string topic = script.substr(verbEnd + 1, topicEnd - verbEnd - 1);
    std::string item = script.substr(topicEnd + 1);
    if (verb == "title") {
        g_titles[uint32_t(std::strtoul(topic.c_str(), nullptr, 10))] = item;
        return;
    }
    transact(verb, topic, item);
}

HDDEDATA Callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT: {
        std::string topic = textOf(hsz1);
        bool known = false;
        for (const char* t : kTopics)
            known = known || EqualsNoCase(topic, t);
        return reinterpret_cast<HDDEDATA>(uintptr_t(known ? 1 : 0));
    }
    case XTYP_REQUEST:
        return onRequest(textOf(hsz1), textOf(hsz2));
    case XTYP_POKE: {
        std::string topic = textOf(hsz1), item = textOf(hsz2), bytes = dataOf(data);
        fakes::Report("poke " + topic + " " + fakes::Escape(item.data(), item.size()) + " " +
                      fakes::Escape(bytes.data(), bytes.size()));
        return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK));
    }
    case XTYP_EXECUTE: {
        std::string bytes = dataOf(data);
        std::string script(bytes.c_str()); // up to its terminating zero
        fakes::Report("script " + fakes::Escape(script.data(), script.size()));
        g_scripts.push_back(script);
        PostThreadMessage(g_thread, kRunScript, 0, 0);
        return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK));
    }
    default:
        return nullptr;
    }
}

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X", unsigned(LOWORD(wParam)));
        fakes::Report(std::string("command ") + text);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    fakes::ReportStart(argc, argv, /*withPath=*/true);
    g_thread = GetCurrentThreadId();
    g_loadsPages = std::getenv("ZX_FAKE_BROWSER_LOADS") != nullptr;
    if (DdeInitialize(&g_inst, Callback, 0, 0) != DMLERR_NO_ERROR) {
        std::fprintf(stderr, "fakeexternalbrowser: cannot start DDE: %s\n", ipc::GetChannelError().c_str());
        return 1;
    }
    // The service first: once its window is published, the browser is taken to be ready.
    HSZ name = DdeCreateStringHandle(g_inst, kService, CP_WINANSI);
    const bool served = DdeNameService(g_inst, name, nullptr, DNS_REGISTER) != nullptr;
    HWND window = served ? fakes::MakePublishedWindow("FakeExternalBrowser", WindowProc) : nullptr;
    if (!window) {
        std::fprintf(stderr, "fakeexternalbrowser: cannot register %s\n", kService);
        return 1;
    }
    fakes::Report(std::string("registered ") + kService);
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) > 0) {
        if (m.message == kRunScript && !m.hwnd) {
            // The answer to the transaction that queued the action goes out on another channel
            // than the action's own transactions: it gets a head start, or the action could reach
            // the chat client while it still waits for that answer, where a transaction of its
            // own is refused as re-entrant.
            std::this_thread::sleep_for(kAnswerHeadStart);
            std::string script = g_scripts.front();
            g_scripts.pop_front();
            runScript(script);
            continue;
        }
        DispatchMessage(&m);
    }
    DdeFreeStringHandle(g_inst, name);
    DdeUninitialize(g_inst);
    return 0;
}
