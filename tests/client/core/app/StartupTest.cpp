// Start-up and shutdown of the chat client: the ordered effects of InitInstance and ExitInstance
// on the recording stand-ins, each way start-up gives up, the hand-over to a running client, the
// server chosen at start, the settings written on the first run, and what a shutdown after a
// partial start-up ends.

#include "client/core/place/CPlace.h"
#include "client/core/settings/AppFilePath.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/base/Trace.h"
#include "platform/framework/AfxOle.h"
#include "platform/profile/Profile.h"
#include "testing/support/TempFolder.h"
#include "tests/client/core/CoreTestKit.h"
#include "tests/client/core/app/StartupFakes.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace coretest {
namespace {

constexpr const char* kDefaultServer = "127.0.0.2";

// The application as the program sets it up before the framework runs it: settings neighbours,
// the stand-ins, the program's own module as the resource source, a home of its own. Start-up
// and shutdown trace lines join the ordered log as "trace: ...".
class StartupTest : public win::test::WmTest
{
public:
    win::test::TempHome home{"zxstart"};
    win::test::TempFolder runtime{"zxstartrt"};
    StartupStandIns standIns;
    FakeEdition& edition = standIns.edition;
    RecordingNeighbours& fakes = standIns.fakes;
    RecordingCommandUi& commandUi = standIns.commandUi;
    RecordingStartup& startup = standIns.startup;
    std::unique_ptr<CRarozedApp> app;

protected:
    void SetUp() override
    {
        WmTest::SetUp();
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        edition.editionStrings[11] = kDefaultServer;
        m_resourcesBefore = win::AfxGetResourceHandle();
        // The state from which start-up begins and to which shutdown must return; several tests
        // compare the resource handle with the instance handle after Stop.
        win::AfxSetResourceHandle(win::AfxGetInstanceHandle());
        // Kept out of the log so that the expected lists need not name it.
        fakes.quiet.push_back("SetModalState");
        // Answers with the first button, or 0 when there is none, so no box waits for a person.
        // The text joins the log of calls, which lets a test check when the box came.
        win::SetMessageBoxScript([this](const win::MessageBoxShown& shown) {
            fakes.log.push_back("box: " + shown.text);
            return shown.buttons.empty() ? 0 : shown.buttons.front();
        });
        // Keeps the lines with one of the two prefixes and drops other trace output. They go to a
        // list of their own, read with TakeTraces, so their order is checked among themselves and
        // not against the calls.
        win::trace::SetCallback([this](std::string_view line) {
            if (line.starts_with("start-up: ") || line.starts_with("shutdown: "))
                m_traces.push_back("trace: " + std::string(line));
        });
        NewApp();
    }

    void TearDown() override
    {
        app.reset();
        ZxClnPlc::stopProtocol();
        win::test::SetOleInitFails(false);
        win::trace::ResetToEnvironment();
        win::SetMessageBoxScript(nullptr);
        win::AfxSetResourceHandle(m_resourcesBefore);
        WmTest::TearDown();
    }

    void NewApp()
    {
        // The old application is destroyed before the new one is built; with the assignment alone,
        // both would exist for a moment.
        app.reset();
        app = std::make_unique<CRarozedApp>();
        standIns.Wire(*app);
    }

    // Worked out anew on each call, so the path is not fixed before the test's own home is in
    // place.
    static std::string SettingsFile() { return GetSettingsFileStem() + ".ini"; }
    static void Setting(const char* section, const char* key, const std::string& value)
    {
        // Writes straight to the file, past the application's settings object, so a test calls it
        // before Start for the value to count.
        win::WritePrivateProfileString(section, key, value.c_str(), SettingsFile().c_str());
    }
    void SetArguments(const std::string& arguments)
    {
        app->m_strCmdLine = arguments;
        // Points into the buffer of m_strCmdLine, so it has to be set after that string and again
        // whenever the string changes. NewApp drops both, so a loop must set the arguments for
        // each application.
        app->m_lpCmdLine = app->m_strCmdLine.c_str();
    }

    bool Start() { return app->InitInstance() != FALSE; }
    void Stop() { app->ExitInstance(); }

    // The log since the last take, the traces merged in where they came.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        // Swapping empties the log but keeps the vector object itself, to which the other doubles
        // hold references.
        out.swap(fakes.log);
        return out;
    }
    std::vector<std::string> TakeTraces()
    {
        std::vector<std::string> out;
        out.swap(m_traces);
        return out;
    }

private:
    win::HINSTANCE m_resourcesBefore = nullptr;
    std::vector<std::string> m_traces;
};

TEST_F(StartupTest, StartUpRunsItsStepsInOrderAndConnects)
{
    // Marks the first run as done, which keeps the writing of first-run settings out of this test.
    Setting("Settings", "StartUpDone", "1");
    Setting("Tips", "LastTipNew", "1,Y;");
    Setting("Windows", "Layout", "50,30,20,0");
    Setting("Settings", "MainXPos", "5");
    Setting("Settings", "MainYPos", "6");
    Setting("Settings", "WinWidth", "640");
    Setting("Settings", "WinHeight", "480");
    Setting("Community", "HomeServer", "127.0.0.3");
    Setting("Community", "ServerTitle", "Home Title");
    SetArguments("Place=Lobby");
    // The parser is a double: it logs the raw text, and what it answers is set here. The two are
    // therefore given separately and should agree.
    fakes.parsedCommandLine.place = "Lobby";
    fakes.answers["LoadFaceFromFile"] = true;
    // Makes start-up mark the browser control as in use and ask for document template 1. The
    // failure test leaves this unanswered and expects template 0 without the mark.
    commandUi.answers["BrowserControlAvailable"] = true;

    ASSERT_TRUE(Start());

    // Compared as a whole, so an added, lost or moved call fails the test. The layout line shows
    // the settings passing through: 5 and 6 as position, 640 and 480 as size.
    const std::vector<std::string> expected = {
        "Tulamp3_InitModule(program)",
        "ParseCommandLine(\"Place=Lobby\")",
        "TakeWindowLayout(\"50,30,20,0\", 5, 6, 640, 480)",
        "NetscapeDefault()",
        "ExternalBrowserInstalled()",
        "BrowserControlAvailable()",
        "MarkBrowserControlInUse()",
        "CreateDocumentTemplate(1)",
        "Make(PageBrowser)",
        "CreateChatWindow()",
        "Make(InPlaceTransfer)",
        "Make(MemberWindows)",
        "Make(DirectoryCallback)",
        "CreateMember()",
        "CreateGroup()",
        "Make(AvatarMetrics)",
        "Make(PlacesHistory)",
        "Make(RectAnimator)",
        "CreateStatusPicture(chat)",
        "MakeAutomation()",
        "Make(AvAppClient)",
        "SetStatusText(\"Connecting to 127.0.0.3...\", 1)",
        "FinishCreate(1, 1)",
        "PlaceChatWindow()",
        "CloseSplash()",
        // The connection starts: the place's browser frame shows the welcome page.
        "SetHistoryRecording(0)",
        "OpenPage(\"" + home.path() + "/welcome.htm\")",
        "ShowTip(1, 0)",
    };
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(TakeTraces(), (std::vector<std::string>{
                                "trace: start-up: ending the external browser: not applicable here",
                                "trace: start-up: the browser's registry value: not applicable here",
                                "trace: start-up: the \".htm\" content type: not applicable here",
                            }));
    EXPECT_TRUE(app->IsRunning());
    EXPECT_EQ(app->m_pMainWnd, &startup.chatWindow);
    // After a good start, resources come from the resource library and no longer from the program,
    // as SetUp had it.
    EXPECT_EQ(win::AfxGetResourceHandle(), app->GetResourceLibrary());
    EXPECT_EQ(app->m_startPlace, "Lobby");
    EXPECT_EQ(app->m_homeArmed, 0);
    EXPECT_EQ(app->m_signOn.serverTitle, "Home Title");
    EXPECT_EQ(app->m_retryCount, -1);
    // The parsed command line names no community, so the home server from the settings is used.
    EXPECT_EQ(app->GetConnection().host(), "127.0.0.3");
    EXPECT_NE(app->GetPlace(), nullptr);
    EXPECT_EQ(&app->Automation(), static_cast<IAutomationOwner*>(&fakes));
    auto* record = dynamic_cast<ZxMemberInfo*>(app->GetMyself()->info());
    // Stops the test here if the record has another type, since the next line dereferences it.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->extraText(), "Pomerly Version 1.2,branding:WEX");
    Stop();
}

TEST_F(StartupTest, ShutdownEndsTheGameBeforeTheServiceAndUndoesStartUpInOrder)
{
    Setting("Settings", "StartUpDone", "1");
    // One companion that cannot be made does not stop start-up; it just has no "End" line at
    // shutdown.
    startup.failing = {StartupObject::PlacesHistory};
    ASSERT_TRUE(Start());
    // Taken before Stop, because DestroyChatWindow detaches the wrapper and the handle could not
    // be read from it afterwards.
    const win::HWND chat = startup.chatWindow.GetSafeHwnd();
    // With the file gone, its presence after Stop proves that shutdown wrote it.
    std::filesystem::remove(SettingsFile());
    Take();
    TakeTraces();
    // Only the voice call is said to be running. The expected log therefore has End(VoiceCall)
    // after its question, while FileSessionRunning() is followed by no End(FileSession).
    fakes.answers["VoiceCallRunning"] = true;

    Stop();

    // The places history that could not be made is not ended.
    const std::vector<std::string> expected = {
        "EndHostedGame()",
        "DestroyAutomation()",
        "End(AvAppClient)",
        "VoiceCallRunning()",
        "End(VoiceCall)",
        "FileSessionRunning()",
        "End(PlacesManager)",
        "End(LocateDialog)",
        "End(InviteeSelection)",
        "CloseDirectoryWindow()",
        "End(PrivateRoomDialog)",
        "TakeBackTornOffPages()",
        "DestroyChatWindow()",
        "DestroyStatusPicture()",
        "End(SharedPictures)",
        "End(RectAnimator)",
        "End(MemberWindows)",
        "End(DirectoryCallback)",
        "End(InPlaceTransfer)",
    };
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(TakeTraces(),
              (std::vector<std::string>{"trace: shutdown: the browser's registry value: not applicable here"}));
    EXPECT_TRUE(std::filesystem::exists(SettingsFile())) << "the settings of the run are saved";
    EXPECT_FALSE(win::IsWindow(chat));
    EXPECT_FALSE(app->IsRunning());
    EXPECT_EQ(app->GetPlace(), nullptr);
    EXPECT_EQ(app->GetResourceLibrary(), nullptr);
    EXPECT_EQ(win::AfxGetResourceHandle(), win::AfxGetInstanceHandle());
}

// Every way start-up gives up: what the user sees, how far it got, and that the shutdown which
// follows ends only that and saves no settings.
TEST_F(StartupTest, EachFailureEndsStartUpAndShutdownEndsOnlyWhatWasMade)
{
    // One way to fail: arrange sets it up on the fixture, startLog is the complete log of
    // InitInstance, and stopLog that of the ExitInstance after it.
    struct Case
    {
        const char* name;
        std::function<void(StartupTest&)> arrange;
        std::vector<std::string> startLog;
        std::vector<std::string> stopLog;
    };
    // The calls made before the browser is looked at, with no layout stored: position 0, 0 and
    // size -1, -1.
    const std::vector<std::string> upToBrowser = {"Tulamp3_InitModule(program)", "ParseCommandLine(\"\")",
                                                  "TakeWindowLayout(\"\", 0, 0, -1, -1)"};
    // Builds the log of a start-up that got past the browser choice: the three lines above, four
    // browser lines, then the tail. The chat window case has a tail of two, so it expects nine
    // lines.
    auto withBrowser = [&](std::vector<std::string> tail) {
        std::vector<std::string> log = upToBrowser;
        for (const char* line : {"NetscapeDefault()", "ExternalBrowserInstalled()", "BrowserControlAvailable()",
                                 "CreateDocumentTemplate(0)"})
            log.push_back(line);
        log.insert(log.end(), tail.begin(), tail.end());
        return log;
    };
    // Ordered by how far start-up gets. The two resource library cases end before even the sound
    // library is initialised, so their logs hold just the box. The protocol case starts the
    // protocol itself beforehand and ends without a box.
    const std::vector<Case> cases = {
        {"resource library missing",
         [](StartupTest&) { Setting("DLLs", "Resources", "NoSuchRes.dll"); },
         {"box: NoSuchRes.dll not found."},
         {}},
        {"resource library of another version",
         [](StartupTest&) { Setting("DLLs", "Resources", "ZxResOld.dll"); },
         {"box: Pomerly is not compatible with the current version of ZxResOld.dll."},
         {}},
        {"protocol already running", [](StartupTest&) { ZxClnPlc::startProtocol(0, "Tmbl32Sock", 0); }, upToBrowser,
         {}},
        {"component support fails", [](StartupTest&) { win::test::SetOleInitFails(true); },
         withBrowser({"box: OLE Libraries initialization failed."}), {}},
        {"chat window cannot be made", [](StartupTest& t) { t.startup.chatWindowFails = true; },
         withBrowser({"Make(PageBrowser)", "CreateChatWindow()"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Creates the file and leaves the first run open. A save would store 1 here, so the
        // comparison of the file's text below would notice it.
        Setting("Settings", "StartUpDone", "0");
        c.arrange(*this);
        // Read after arrange, because the resource library cases write to this same file.
        const std::string before = win::test::ReadWholeFile(SettingsFile());

        EXPECT_FALSE(Start());
        EXPECT_EQ(Take(), c.startLog);
        // The framework calls ExitInstance also after InitInstance has failed, so shutdown has to
        // cope with an application that was made in part.
        Stop();
        EXPECT_EQ(Take(), c.stopLog);
        EXPECT_EQ(win::test::ReadWholeFile(SettingsFile()), before) << "no settings saved";
        EXPECT_EQ(app->GetResourceLibrary(), nullptr);
        EXPECT_EQ(win::AfxGetResourceHandle(), win::AfxGetInstanceHandle());

        // Undoes what any of the cases may have arranged. A protocol left running or a DLLs entry
        // left in the file would make the next case fail for the reason of this one.
        ZxClnPlc::stopProtocol();
        win::test::SetOleInitFails(false);
        startup.chatWindowFails = false;
        std::filesystem::remove(SettingsFile());
        TakeTraces();
        NewApp();
    }
}

// A second start hands its command line to the running chat window and ends, unless the settings
// allow several.
TEST_F(StartupTest, SecondStartHandsItsCommandLineToTheRunningClient)
{
    win::WNDCLASS wc{};
    wc.lpfnWndProc = win::test::BehaviourProc;
    // The class name by which start-up finds a running client; the window made below carries it
    // and so plays that client.
    wc.lpszClassName = "ZXFrame";
    win::RegisterClass(&wc);
    std::vector<std::pair<uintptr_t, std::string>> received;
    win::test::Behaviour running{"running"};
    // Takes note of WM_COPYDATA and leaves other messages unhandled, so that they get their usual
    // treatment.
    running.on = [&](win::HWND, win::UINT message, win::WPARAM, win::LPARAM lParam, bool& handled) {
        if (message != win::WM_COPYDATA)
            return win::LRESULT(0);
        auto* block = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
        // The block belongs to the sender and is valid only while the message is handled, so its
        // bytes are copied. The length comes from cbData, which keeps a closing null in the
        // string.
        received.emplace_back(block->dwData, std::string(static_cast<const char*>(block->lpData), block->cbData));
        handled = true;
        return win::LRESULT(1);
    };
    win::test::Make(&running, win::WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0, "ZXFrame");

    // The window stays open for both rounds, so the MultiInstance setting alone decides between
    // handing over and starting.
    for (int multiInstance : {0, 1}) {
        SCOPED_TRACE(multiInstance);
        Setting("Settings", "StartUpDone", "1");
        Setting("Settings", "MultiInstance", std::to_string(multiInstance));
        SetArguments("Community=chat.example.org Place=Lobby");
        received.clear();

        const bool started = Start();
        const std::vector<std::string> log = Take();

        if (multiInstance == 0) {
            EXPECT_FALSE(started);
            // Exactly one message, checked with ASSERT because the next lines index the first
            // element.
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0].first, 0x14E1u);
            // The text has 38 characters, and 39 includes the closing null. The length is given
            // because a string built from the literal alone would stop before that null.
            EXPECT_EQ(received[0].second, std::string("Community=chat.example.org Place=Lobby\0", 39));
            // The hand-over comes before the command line is parsed; the running client gets the
            // raw text.
            EXPECT_EQ(log, (std::vector<std::string>{"Tulamp3_InitModule(program)"}));
            EXPECT_TRUE(TakeTraces().empty()) << "no browser step for a second start";
        } else {
            EXPECT_TRUE(started);
            EXPECT_TRUE(received.empty());
            EXPECT_NE(std::find(log.begin(), log.end(), "CreateChatWindow()"), log.end());
        }
        Stop();
        ZxClnPlc::stopProtocol();
        TakeTraces();
        NewApp();
    }
}

// The server of the first connection: the command line's community, else the home server; the
// loopback names stand for the edition's default server, exactly as written; port 21 when the
// settings ask for the tunnel port, else 1533 (which the connector carries as 0).
TEST_F(StartupTest, FirstConnectionGoesToTheChosenServerAndPort)
{
    struct Case
    {
        const char* community;
        const char* homeServer;
        int tunnel;
        const char* host;
        uint16_t port;
    };
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.3", 0, kDefaultServer, 0},
        {"localhost", "127.0.0.3", 0, kDefaultServer, 0},
        {"", "localhost", 0, kDefaultServer, 0},
        {"", "127.0.0.1", 1, kDefaultServer, 21},
        {"LOCALHOST", "127.0.0.3", 0, "LOCALHOST", 0},
        {"127.0.0.4", "127.0.0.3", 1, "127.0.0.4", 21},
        {"", "127.0.0.3", 0, "127.0.0.3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.community) + " / " + c.homeServer + " / " + std::to_string(c.tunnel));
        Setting("Settings", "StartUpDone", "1");
        Setting("Community", "HomeServer", c.homeServer);
        Setting("Community", "UseFTPTunnel", std::to_string(c.tunnel));
        // A fresh command, so that nothing from the previous row remains in its other fields.
        fakes.parsedCommandLine = PlaceCommand();
        fakes.parsedCommandLine.community = c.community;

        ASSERT_TRUE(Start());
        EXPECT_EQ(app->GetServerHost(), c.host);
        EXPECT_EQ(app->GetConnection().host(), c.host);
        // targetPort is in network byte order. Port 21 read without ntohs would be 5376 on a
        // little-endian machine, while 0 is the same either way.
        EXPECT_EQ(ntohs(app->GetConnection().params().targetPort), c.port);
        // The origin depends on whether a community was given, not on the host that results:
        // "localhost" on the command line still counts as a place link.
        EXPECT_EQ(app->GetSignOnOrigin(),
                  *c.community ? SignOnOrigin::PlaceLink : SignOnOrigin::UserChoice);

        Stop();
        // A protocol still running makes InitInstance fail, as the failure test shows, so it is
        // stopped before the next row starts.
        ZxClnPlc::stopProtocol();
        Take();
        TakeTraces();
        NewApp();
    }
}

// The first run writes the settings file once during start-up; the next run reads it back and
// writes nothing while it starts.
TEST_F(StartupTest, FirstRunWritesTheSettingsOnceAndTheNextRunReadsThemBack)
{
    // The test means something only from an empty home; a file already there would hide the
    // first-run write.
    ASSERT_FALSE(std::filesystem::exists(SettingsFile()));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(std::filesystem::exists(SettingsFile()));
    // The default of 0 is what a missing key would give, so 1 must have come from the file.
    EXPECT_EQ(win::GetPrivateProfileInt("Settings", "StartUpDone", 0, SettingsFile().c_str()), 1u);
    Stop();
    ZxClnPlc::stopProtocol();

    // Changed behind the application's back after the first run has saved, so the second run can
    // know this server only by reading the file.
    Setting("Community", "HomeServer", "127.0.0.5");
    const std::string written = win::test::ReadWholeFile(SettingsFile());
    NewApp();
    ASSERT_TRUE(Start());
    // Compared before Stop, since shutdown saves the settings itself.
    EXPECT_EQ(win::test::ReadWholeFile(SettingsFile()), written);
    EXPECT_EQ(app->GetSettings().StartUpDone, 1);
    EXPECT_EQ(app->GetServerHost(), "127.0.0.5");
    Stop();
}

// An avatar picture that cannot be loaded: the selected face, then the normal picture when that
// is another file, then the box naming the file, and start-up goes on without a picture.
TEST_F(StartupTest, AvatarPictureThatCannotBeLoadedIsReportedAndCleared)
{
    struct Case
    {
        const char* selected;
        std::vector<std::string> log;
    };
    // With "1" the selected face is the normal picture, so there is no second file to try and one
    // load is expected. With "2" the happy face is tried first and the normal picture after it.
    // The box names the normal picture in both.
    const Case cases[] = {
        {"1",
         {"CreateMember()", "LoadFaceFromFile(\"/nowhere/me.gif\")",
          "box:  Can not load avatar file /nowhere/me.gif. Using default."}},
        {"2",
         {"CreateMember()", "LoadFaceFromFile(\"/nowhere/happy.gif\")", "LoadFaceFromFile(\"/nowhere/me.gif\")",
          "box:  Can not load avatar file /nowhere/me.gif. Using default."}},
    };
    // Silences the calls around the making of the member, so that the log starts with
    // CreateMember() and the expected lists stay short.
    fakes.quiet.insert(fakes.quiet.end(), {"ParseCommandLine", "TakeWindowLayout", "NetscapeDefault",
                                           "ExternalBrowserInstalled", "BrowserControlAvailable",
                                           "CreateDocumentTemplate", "CreateChatWindow", "Make",
                                           "Tulamp3_InitModule", "CreateGroup"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        const std::string section = std::string("Identity-") + kDefaultServer;
        Setting("Settings", "StartUpDone", "1");
        Setting(section.c_str(), "Normal", "/nowhere/me.gif");
        Setting(section.c_str(), "Happy", "/nowhere/happy.gif");
        Setting(section.c_str(), "Sel", c.selected);

        ASSERT_TRUE(Start());

        std::vector<std::string> log = Take();
        // Cuts off what start-up logs after the box. Taking the smaller size keeps a log that is
        // too short from being padded with empty strings, so the mismatch shows what was really
        // logged.
        log.resize(std::min(log.size(), c.log.size()));
        EXPECT_EQ(log, c.log);
        EXPECT_TRUE(app->GetSettings().PictureNormal.empty());
        EXPECT_TRUE(app->IsRunning());
        Stop();
        ZxClnPlc::stopProtocol();
        Take();
        TakeTraces();
        // Removes the pictures and the selection, together with what shutdown saved, before the
        // next case writes its own.
        std::filesystem::remove(SettingsFile());
        NewApp();
    }
}

// With the resource library missing from beside the program, the box names the settings'
// default module and has no prefix: start-up runs from a folder that holds every library of the
// build except the resource library.
TEST(StartupAloneTest, MissingResourceLibraryIsNamedWithoutPrefix)
{
    namespace fs = std::filesystem;
    win::test::TempFolder folder{"zxprobe"};
    win::test::TempHome home{"zxprobehome"};
    const fs::path probe = ZX_STARTUP_PROBE;
    // Copied, not linked: a program started through a symbolic link resolves to its real place,
    // and would then look for libraries beside the original.
    fs::copy_file(probe, fs::path(folder.path()) / "startup_probe");
    for (const fs::directory_entry& entry : fs::directory_iterator(probe.parent_path())) {
        const std::string name = entry.path().filename().string();
        // Links are enough for the libraries, as they are found by name in the new folder. Leaving
        // out this one name creates the situation under test.
        if (entry.is_regular_file() && name.ends_with(".so") && name != "libZxRes.so")
            fs::create_symlink(entry.path(), fs::path(folder.path()) / name);
    }

    std::string output;
    // The error output is discarded, so the text compared below is just what the probe prints to
    // standard output.
    FILE* run = ::popen((folder.path() + "/startup_probe 2>/dev/null").c_str(), "r");
    ASSERT_NE(run, nullptr);
    char buffer[256];
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    while (std::fgets(buffer, sizeof buffer, run))
        output += buffer;
    // The probe returns 0 even when start-up gives up, so another status means that it crashed or
    // could not be run, not that the client refused to start.
    EXPECT_EQ(::pclose(run), 0);
    EXPECT_EQ(output, "box: ZxRes.dll not found.\nstarted: 0\n");
}

} // namespace
} // namespace coretest
