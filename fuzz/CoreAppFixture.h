#pragma once
// The client core as its unit tests build it (the application object with its chat window,
// settings in a home of their own, the recording neighbours of tests/client/core), made once per
// fuzz process: made per input, the run would go on loading resources and making windows. Each
// input starts from Reset(). Nothing leaves the process: no host name resolves, the chat window
// drops the core's connect-again message (and stays when the client closes it), downloads go to
// a proxy that refuses them, and the desktop's URL handler is recorded instead of started.
//
// The readers take the fuzz input in order: a failed read ends the input (ByteReader).

#include "client/core/place/CPlace.h"
#include "client/core/place/ChatWindowMessages.h"
#include "platform/base/ByteReader.h"
#include "platform/shell/Shell.h"
#include "tests/client/core/CoreTestKit.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <cctype>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corefuzz {

class CoreApp : public coretest::CoreTest
{
public:
    static CoreApp& Get()
    {
        static CoreApp* made = new CoreApp;
        return *made;
    }

    using CoreTest::app;
    using CoreTest::boxInsideCallback;
    using CoreTest::fakes;
    using CoreTest::folder;
    using CoreTest::Place;
    using CoreTest::RunPosted;

    // The addresses the desktop's URL handler would have been given.
    std::vector<std::string> shellOpened;

    // Forgets what an input left in the stand-ins, at its start and at its end (so that an
    // input frees what it allocated and libFuzzer's leak check stays quiet). The answers are
    // the next input's to choose.
    void Reset()
    {
        fakes.log.clear();
        for (auto& [name, answer] : fakes.answers)
            answer = false;
        fakes.numbers.clear();
        fakes.texts.clear();
        boxAnswers.clear();
        boxInsideCallback.clear();
        shellOpened.clear();
    }

    // An input is a run of the program: it starts with the stand-ins forgotten and a fresh place,
    // and no reconnect (the retry rule counts from -1: none is started).
    static CoreApp& StartInput()
    {
        CoreApp& core = Get();
        core.Reset();
        core.app->SetPlace(new CPlace(new ZxMember(), new ZxGroup(), new ZxGroup()));
        core.app->m_retryCount = -1;
        return core;
    }

    // The input's end: the chat window runs what was posted, the properties every target checks
    // hold (a failure traps, for libFuzzer to keep the input), and the place goes.
    void EndInput()
    {
        RunPosted();
        if (!NoBoxInsideCallback() || !OnlyWebAddressesOpened())
            __builtin_trap();
        app->SetPlace(nullptr);
        Reset();
    }

    // Answers true for the stand-ins' questions whose bit is set in mask (in list order).
    void Answer(uint32_t mask, std::initializer_list<const char*> names)
    {
        uint32_t bit = 1;
        for (const char* name : names) {
            fakes.answers[name] = (mask & bit) != 0;
            bit <<= 1;
        }
    }

    // Every box was raised outside the communication library's callbacks (they are posted there).
    bool NoBoxInsideCallback() const
    {
        for (bool inside : boxInsideCallback)
            if (inside)
                return false;
        return true;
    }

    // Every address handed to the browser view's OpenUrl or SetLocation, and to the desktop's URL
    // handler, is http or https.
    bool OnlyWebAddressesOpened() const;

private:
    CoreApp()
    {
        SetUp();
        // The communication library's client side, as start-up starts it. Its debug switches are
        // read at every session from a file that, when missing, is looked for in the home folder
        // entry by entry: present and empty, it sets none and is found at once.
        std::ofstream(folder.path() + "/TMBLDEBUG.INI") << "[Debug]\n";
        app->StartProtocol();
        // libcurl takes its proxy from the environment: a port nobody listens on.
        ::setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
        ::setenv("http_proxy", "http://127.0.0.1:9", 1);
        ::setenv("HTTPS_PROXY", "http://127.0.0.1:9", 1);
        ::unsetenv("NO_PROXY");
        ::unsetenv("no_proxy");
        win::SetShellSpawnHook([this](const std::vector<std::string>& argv) {
            shellOpened.push_back(argv.empty() ? std::string() : argv.back());
            return win::DWORD(0);
        });
        chatBehaviour.on = [this](win::HWND, win::UINT m, win::WPARAM w, win::LPARAM l, bool& handled) {
            // The window stays for the next input when the client closes it.
            handled =
                m == kWmConnectAgain || m == win::WM_CLOSE || (app && app->OnChatWindowMessage(m, w, l));
            return win::LRESULT(0);
        };
    }
    void TestBody() override {}

    coretest::NoHostResolves m_noHostResolves;
};

// libFuzzer's entropic schedule weighs every feature of every run; these targets reach tens of
// thousands of features a run (most of the client core), and the weighing took most of the run
// time (about 20 runs a second against 150 without it). For LLVMFuzzerInitialize: the plain
// schedule, unless the command line chooses.
inline void PreferPlainSchedule(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).starts_with("-entropic="))
            return;
    static char flag[] = "-entropic=0";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(flag);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size() - 1);
    *argv = args.data();
}

// The targets' LLVMFuzzerInitialize: the schedule, and the application made before the first
// input.
inline int Initialize(int* argc, char*** argv)
{
    PreferPlainSchedule(argc, argv);
    CoreApp::Get();
    return 0;
}

// ---- reading the input ----

inline std::string Text(win::ByteReader& in)
{
    const auto bytes = in.bytes(in.u8());
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// One of the values, most often; the input's own u32 when the choice byte is 0xFF.
inline uint32_t Pick(win::ByteReader& in, std::span<const uint32_t> values)
{
    const uint8_t choice = in.u8();
    return choice == 0xFF ? in.u32() : values[choice % values.size()];
}
inline uint32_t Pick(win::ByteReader& in, std::initializer_list<uint32_t> values)
{
    return Pick(in, std::span<const uint32_t>(values.begin(), values.size()));
}

// The address a recording-neighbour log line hands to the browser's OpenUrl or SetLocation
// ("Name(\"address\", n)"); false for other lines.
inline bool BrowserAddress(const std::string& line, std::string& address)
{
    for (std::string_view name : {"OpenUrl(\"", "SetLocation(\""}) {
        if (line.rfind(name, 0) != 0)
            continue;
        const size_t end = line.rfind("\", ");
        if (end == std::string::npos || end < name.size())
            return false;
        address = line.substr(name.size(), end - name.size());
        return true;
    }
    return false;
}

// The scheme is http or https, in any case.
inline bool IsWebAddress(std::string_view address)
{
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string scheme(address.substr(0, colon));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

inline bool CoreApp::OnlyWebAddressesOpened() const
{
    std::string address;
    for (const std::string& line : fakes.log)
        if (BrowserAddress(line, address) && !IsWebAddress(address))
            return false;
    for (const std::string& opened : shellOpened)
        if (!IsWebAddress(opened))
            return false;
    return true;
}

} // namespace corefuzz
