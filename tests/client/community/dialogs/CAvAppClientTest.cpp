// The audio/video program's client against the DDE stand-in (testing/fakes/fakeddeprogram) and
// the registry of a home of the test's own, on the virtual clock: only the test moves it, so the
// wait for a program that was started is counted in ticks, while the stand-in and the DDE traffic
// run in real time.

#include "client/community/dialogs/CAvAppClient.h"

#include "client/browser/dde/TmblDdeClient.h"
#include "client/community/dialogs/IAvAppSite.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/profile/Profile.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/ReportPipe.h"
#include "testing/support/TempFolder.h"
#include "testing/support/UiThread.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "tests/platform/net/MessagePump.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win::test {
namespace {

namespace fs = std::filesystem;

class RecordingAvAppSite : public IAvAppSite, public RecordingMessageBoxes
{
public:
    struct Box
    {
        unsigned prefix;
        unsigned format;
        unsigned format2;
        std::string name;
        uint64_t at; // the platform clock when it showed
    };

    std::string nickname = "Ann";
    std::string picture;
    std::vector<Box> boxes;
    std::vector<std::string>* events = nullptr;

    std::string OwnNickname() override { return nickname; }
    std::string NormalFacePicture() override { return picture; }
    void Took(const RecordingMessageBoxes::Box& box) override
    {
        boxes.push_back(
            {box.ids.prefixId, box.ids.formatId, box.ids.formatId2, box.args.at(0), clock::NowMs()});
        if (events)
            events->push_back("box");
    }
};

class ObservedAvAppClient : public CAvAppClient
{
public:
    using CAvAppClient::CAvAppClient;
    // The DDE instance the client runs now; 0 for none.
    DWORD InstanceId() const { return implementation() ? implementation()->instanceId() : 0; }
};

const char* const kFakeVariables[] = {"ZX_FAKE_DDE_SERVICE", "ZX_FAKE_DDE_TOPIC", "ZX_FAKE_DDE_ANSWER",
                                      "ZX_FAKE_DDE_END_ON", "ZX_FAKE_DDE_HANG_UP_ON"};

constexpr unsigned kBlank = CAvAppClient::kBlankText;

class AvAppClientTest : public ProgramsFixture
{
protected:
    AvAppClientTest() : ProgramsFixture("zxav") {}

    void SetUp() override
    {
        clock::UseVirtual();
        pump.emplace();
        ProgramsFixture::SetUp();
        programs = home.path() + "/programs";
        fs::create_directories(programs);
    }
    void TearDown() override
    {
        client.reset();
        // The programs the client started are its children; those still running go with the test.
        for (pid_t pid : startedPids)
            ::kill(pid, SIGKILL);
        for (const char* v : kFakeVariables)
            ::unsetenv(v);
        ProgramsFixture::TearDown();
        pump.reset();
        clock::UseReal();
    }

    // HKEY_CURRENT_USER\Software\<company>\<program>\Settings with the values given.
    static void Register(const std::string& company, const std::string& program,
                         const std::optional<std::string>& path, const std::optional<std::string>& topic)
    {
        HKEY key = nullptr;
        const std::string name = "Software\\" + company + "\\" + program + "\\Settings";
        ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, name.c_str(), &key), LONG(ERROR_SUCCESS)) << name;
        for (const auto& [value, text] : {std::pair{"Path", path}, std::pair{"Topic", topic}})
            if (text)
                RegSetValueEx(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text->c_str()),
                              DWORD(text->size() + 1));
        RegCloseKey(key);
    }

    static void Unregister(const std::string& company, const std::string& program)
    {
        const std::string key = "Software\\" + company + "\\" + program;
        for (const std::string& name : {key + "\\Settings", key, "Software\\" + company})
            RegDeleteKey(HKEY_CURRENT_USER, name.c_str());
    }

    // The stand-in as the program file <folder>/<file>.
    static std::string Install(const std::string& folder, const std::string& file)
    {
        fs::create_directories(folder);
        const std::string path = folder + "/" + file;
        fs::create_symlink(ZX_FAKE_DDE_PROGRAM, path);
        return path;
    }

    // How the stand-in that the client starts behaves.
    static void StartedProgramAnswers(const std::string& service, const std::string& topic,
                                      const char* answer, const char* endOn = "Quit")
    {
        ::setenv("ZX_FAKE_DDE_SERVICE", service.c_str(), 1);
        ::setenv("ZX_FAKE_DDE_TOPIC", topic.c_str(), 1);
        ::setenv("ZX_FAKE_DDE_ANSWER", answer, 1);
        ::setenv("ZX_FAKE_DDE_END_ON", endOn, 1);
    }

    // The stand-in run by the test, registered once this returns.
    HANDLE RunProgram(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{ZX_FAKE_DDE_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        HANDLE p = keepProgram(SpawnProcess(argv));
        EXPECT_NE(p, nullptr);
        for (std::string line = nextLine(); line.rfind("registered ", 0) != 0; line = nextLine())
            if (line == "(no line)") {
                ADD_FAILURE() << "the stand-in did not register";
                break;
            }
        return p;
    }

    std::string nextLine()
    {
        if (!pump->until([&] { return reports.Readable(); }))
            return "(no line)";
        std::string line = reports.ReadLine(5000);
        if (line.rfind("pid ", 0) == 0)
            startedPids.push_back(pid_t(std::atoi(line.c_str() + 4)));
        return line;
    }
    void ExpectLines(const std::vector<std::string>& lines)
    {
        for (const std::string& expected : lines)
            EXPECT_EQ(nextLine(), expected);
    }
    // The first lines of a stand-in the client started from the file.
    void ExpectStarted(const std::string& file)
    {
        EXPECT_EQ(nextLine().rfind("pid ", 0), 0u);
        ExpectLines({"path " + file, "argv /ready"});
    }

    // One retry period of the virtual clock, and what it lets run.
    void Tick()
    {
        clock::Advance(CAvAppClient::kRetryMs);
        pump->settle();
    }

    std::unique_ptr<ObservedAvAppClient> MakeClient()
    {
        return std::make_unique<ObservedAvAppClient>(site, site);
    }

    TempHome home;
    std::optional<MessagePump> pump;
    ReportPipe reports;
    std::string programs;
    std::vector<pid_t> startedPids;
    RecordingAvAppSite site;
    std::unique_ptr<ObservedAvAppClient> client;
};

// Keys are matched without regard to capitals and the key's own spelling is the service: here it
// shows in the box of a program found whose file is missing. A program whose key lacks a value,
// or holds one too long to read whole, is not found.
TEST_F(AvAppClientTest, FindsTheProgramKeyIgnoringCapitals)
{
    struct Key
    {
        const char* company;
        const char* program;
        std::optional<std::string> path;
        std::optional<std::string> topic;
    };
    struct Case
    {
        const char* what;
        std::vector<Key> keys;
        const char* typed;
        unsigned box;
        const char* boxName;
    };
    const std::string empty = "/nonexistent/folder";
    const Case cases[] = {
        {"other capitals",
         {{"Vendor", "AvPhone", empty, "Phone"}},
         "avphone",
         CAvAppClient::kCannotStartText,
         "AvPhone"},
        {"under a later company",
         {{"Alpha", "Chess", empty, "Game"}, {"Beta", "VIDEOTALK", empty, "Talk"}},
         "VideoTalk",
         CAvAppClient::kCannotStartText,
         "VIDEOTALK"},
        {"a folder of 255 bytes",
         {{"Vendor", "LongPath", std::string(255, 'p'), "T"}},
         "LongPath",
         CAvAppClient::kCannotStartText,
         "LongPath"},
        {"no Topic",
         {{"Vendor", "NoTopic", empty, std::nullopt}},
         "notopic",
         CAvAppClient::kNotFoundText,
         "notopic"},
        {"no Path",
         {{"Vendor", "NoPath", std::nullopt, "T"}},
         "NoPath",
         CAvAppClient::kNotFoundText,
         "NoPath"},
        {"a folder of 256 bytes",
         {{"Vendor", "TooLong", std::string(256, 'p'), "T"}},
         "TooLong",
         CAvAppClient::kNotFoundText,
         "TooLong"},
        {"only a longer name",
         {{"Vendor", "AvPhone2", empty, "T"}},
         "AvPhone",
         CAvAppClient::kNotFoundText,
         "AvPhone"},
        {"no key at all", {}, "Nothing", CAvAppClient::kNotFoundText, "Nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Key& k : c.keys)
            Register(k.company, k.program, k.path, k.topic);
        site.boxes.clear();
        client = MakeClient();
        client->Start(c.typed);
        ASSERT_EQ(site.boxes.size(), 1u);
        EXPECT_EQ(site.boxes[0].prefix, kBlank);
        EXPECT_EQ(site.boxes[0].format, c.box);
        EXPECT_EQ(site.boxes[0].format2, kBlank);
        EXPECT_EQ(site.boxes[0].name, c.boxName);
        // Every failure forgets the program and the DDE instance.
        EXPECT_EQ(client->Service(), "");
        EXPECT_EQ(client->InstanceId(), 0u);
        EXPECT_FALSE(client->IsWaiting());
        for (const Key& k : c.keys)
            Unregister(k.company, k.program);
    }
}

// A program that answers already is told who the member is and that calls are answered, in that
// order and with the exact bytes; nothing is run, and when the client goes it only leaves the
// conversation.
TEST_F(AvAppClientTest, HandsARunningProgramTheMemberAndRunsNothing)
{
    struct Case
    {
        const char* nickname;
        const char* picture;
        const char* userId; // the report of the poke: bytes other than printable ASCII as \xHH
    };
    const Case cases[] = {
        {"Ann", "", "poke UserID Ann\\x00"},
        {"Ann", "pics/a b.bmp", "poke UserID Ann,pics/a b.bmp\\x00"},
        {"Zo\xc3\xab", "C:\\faces\\z.gif", "poke UserID Zo\\xc3\\xab,C:\\x5cfaces\\x5cz.gif\\x00"},
    };
    RunProgram({"AvPhone", "Phone"});
    // A folder without the program: running it would show a box.
    Register("Vendor", "AvPhone", programs, "Phone");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        site.nickname = c.nickname;
        site.picture = c.picture;
        client = MakeClient();
        client->Start("AvPhone");
        ExpectLines({"connected Phone", c.userId, "poke AutoAnswer 1\\x00"});
        EXPECT_TRUE(client->HandedOver());
        EXPECT_FALSE(client->StartedProgram());
        EXPECT_TRUE(site.boxes.empty());
        client.reset();
        ExpectLines({"disconnected"});
    }
}

// A program that does not answer is run from its folder, whatever that folder's name holds, with
// the one argument "/ready"; the client connects as soon as it answers, hands the member over,
// and at its end hangs the program up and tells it to quit.
TEST_F(AvAppClientTest, RunsAProgramNotRunningAndHandsTheMemberOverOnceItAnswers)
{
    struct Case
    {
        const char* what;
        const char* service;
        const char* file;
        const char* answer;
        bool slashAfterFolder;
        std::vector<std::string> untilAnswering; // its lines after its arguments
    };
    const Case cases[] = {
        {"the .exe file, answering at once", "AvCall", "AvCall.exe", "now", false, {"registered AvCall"}},
        {"the bare file, answering late",
         "AvTalk",
         "AvTalk",
         "300",
         true,
         {"waiting 300", "registered AvTalk"}},
    };
    const std::string folder = programs + "/a b;touch x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Install(folder, c.file);
        Register("Vendor", c.service, folder + (c.slashAfterFolder ? "/" : ""), "Call");
        StartedProgramAnswers(c.service, "call", c.answer);
        client = MakeClient();
        client->Start(c.service);
        EXPECT_TRUE(site.boxes.empty());
        EXPECT_TRUE(client->StartedProgram());
        Tick();
        ExpectStarted(file);
        ExpectLines(c.untilAnswering);
        for (int tick = 0; tick < 3 && !client->HandedOver(); ++tick)
            Tick();
        EXPECT_TRUE(client->HandedOver());
        EXPECT_FALSE(client->IsWaiting());
        ExpectLines({"connected Call", "poke UserID Ann\\x00", "poke AutoAnswer 1\\x00"});
        client.reset();
        ExpectLines({"execute HangUp", "execute Quit"});
        EXPECT_TRUE(site.boxes.empty());
    }
    // The folder's name reached the program as it is, never a shell.
    EXPECT_FALSE(fs::exists("x"));
    EXPECT_FALSE(fs::exists(programs + "/x"));
}

// A program that was run but never answers gets 15 s of the platform clock, and the user
// interface goes on meanwhile; a Start during the wait changes nothing.
TEST_F(AvAppClientTest, GivesUpOnAProgramThatNeverAnswersAfterFifteenSeconds)
{
    std::vector<std::string> events;
    site.events = &events;
    MessageFn onMessage = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_USER)
            events.push_back("message");
        return DefWindowProc(hwnd, message, wParam, lParam);
    };
    HWND window = MakeTopWindow("ZxAvAppTestWindow", "", &onMessage);
    ASSERT_NE(window, nullptr);

    const std::string file = Install(programs, "Silent.exe");
    Register("Vendor", "Silent", programs, "Phone");
    StartedProgramAnswers("Silent", "Phone", "never");
    client = MakeClient();
    client->Start("Silent");
    const uint64_t started = clock::NowMs();
    ASSERT_TRUE(client->IsWaiting());
    ExpectStarted(file);
    ExpectLines({"silent"});

    const uint64_t limit = CAvAppClient::kAnswerWithinMs;
    for (uint64_t tick = 1; tick < limit / CAvAppClient::kRetryMs; ++tick) {
        Tick();
        if (tick == 10) {
            // Were the second Start not ignored, it would run the program again and find it gone.
            fs::remove(file);
            client->Start("Silent");
        }
    }
    EXPECT_TRUE(site.boxes.empty()) << "before the limit";
    EXPECT_TRUE(client->IsWaiting());

    PostMessage(window, WM_USER, 0, 0);
    Tick();
    ASSERT_EQ(site.boxes.size(), 1u);
    EXPECT_EQ(site.boxes[0].at - started, limit);
    EXPECT_EQ(site.boxes[0].format, CAvAppClient::kNoAnswerText);
    EXPECT_EQ(site.boxes[0].name, "Silent");
    EXPECT_EQ(events, (std::vector<std::string>{"message", "box"}));
    EXPECT_FALSE(client->IsWaiting());
    EXPECT_EQ(client->Service(), "");
    EXPECT_EQ(client->InstanceId(), 0u);
    DestroyWindow(window);
}

// A program file that is not there, or cannot be run, is the same failure: box 230.
TEST_F(AvAppClientTest, AProgramFileThatCannotBeRunSaysSo)
{
    struct Case
    {
        const char* what;
        const char* service;
        std::function<void(const std::string& folder)> prepare;
    };
    const Case cases[] = {
        {"no file", "Gone", [](const std::string&) {}},
        {"no execute permission", "Plain",
         [](const std::string& folder) {
             std::ofstream(folder + "/Plain.exe") << "#!/bin/sh\ntouch ran\n";
             ::chmod((folder + "/Plain.exe").c_str(), 0644);
         }},
        {"a folder of the file's name", "Nested",
         [](const std::string& folder) {
             fs::create_directories(folder + "/Nested.exe");
             fs::create_directories(folder + "/Nested");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(programs);
        Register("Vendor", c.service, programs, "Phone");
        site.boxes.clear();
        client = MakeClient();
        client->Start(c.service);
        ASSERT_EQ(site.boxes.size(), 1u);
        EXPECT_EQ(site.boxes[0].format, CAvAppClient::kCannotStartText);
        EXPECT_EQ(site.boxes[0].name, c.service);
        EXPECT_FALSE(client->IsWaiting());
        EXPECT_FALSE(client->StartedProgram());
        EXPECT_EQ(client->InstanceId(), 0u);
    }
    EXPECT_FALSE(fs::exists("ran"));
}

// The program's end of the conversation on the client's topic, in any capitals, resets the client;
// the next Start looks the program up again and begins with a fresh DDE instance.
TEST_F(AvAppClientTest, AfterTheProgramEndsTheConversationTheNextStartBeginsAfresh)
{
    Register("Vendor", "AvPhone", programs, "Phone");
    RunProgram({"--hang-up-on", "AutoAnswer", "AvPhone", "Phone"});
    client = MakeClient();
    client->Start("AvPhone");
    ExpectLines({"connected Phone", "poke UserID Ann\\x00", "poke AutoAnswer 1\\x00"});
    ASSERT_TRUE(pump->until([&] { return !client->HandedOver(); }));
    EXPECT_EQ(client->Service(), "");
    const DWORD first = client->InstanceId();
    EXPECT_NE(first, 0u);

    client->Start("AvPhone");
    ExpectLines({"connected Phone", "poke UserID Ann\\x00", "poke AutoAnswer 1\\x00"});
    EXPECT_NE(client->InstanceId(), 0u);
    EXPECT_NE(client->InstanceId(), first);
    EXPECT_TRUE(site.boxes.empty());
}

TEST_F(AvAppClientTest, OnlyTheClientsTopicInAnyCapitalsEndsIt)
{
    struct Case
    {
        const char* topic;
        bool ends;
    };
    const Case cases[] = {{"Other", false}, {"", false}, {"pHONE", true}, {"Phone", true}};
    Register("Vendor", "AvPhone", programs, "Phone");
    RunProgram({"AvPhone", "Phone"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        client = MakeClient();
        client->Start("AvPhone");
        ExpectLines({"connected Phone", "poke UserID Ann\\x00", "poke AutoAnswer 1\\x00"});
        client->onDisconnected(c.topic);
        EXPECT_EQ(client->HandedOver(), !c.ends);
        EXPECT_EQ(client->Service(), c.ends ? "" : "AvPhone");
        client.reset();
        ExpectLines({"disconnected"});
    }
}

} // namespace
} // namespace win::test
