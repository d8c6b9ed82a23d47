// The hand-over to the buddy-list program and the directory, against the stand-ins of
// testing/fakes that the client starts itself (they report their command line and every record
// with its exact bytes), and an in-process buddy-list window where the one-sender rule needs a
// window that keeps the sender waiting.

#include "tests/client/core/CoreTestKit.h"
#include "tests/client/core/app/RecordingProgramWindow.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "testing/support/ReportPipe.h"
#include "testing/support/UiThread.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace coretest {
namespace {

using win::test::ReportPipe;

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HandoverTest : public CoreTest
{
protected:
    win::test::TempFolder programs{"zxprograms"};
    std::unique_ptr<ReportPipe> reports;
    std::vector<pid_t> started;
    // The last question box: its text, caption and type.
    win::MessageBoxShown question;

    void SetUp() override
    {
        CoreTest::SetUp();
        // The other programs run on the real clock, and so do the waits for them.
        win::clock::UseReal();
        reports = std::make_unique<ReportPipe>();
        std::filesystem::create_symlink(ZX_FAKE_BUDDYLIST, programs.path() + "/kesto");
        std::filesystem::create_symlink(ZX_FAKE_DIRECTORY, programs.path() + "/ZxDirectory");
        app->Programs().SetFolder(programs.path());
        app->m_serverHost = "chat.example.com";
        app->m_loginUser = "ann";
        app->m_loginPassword = "s3cret";
        win::SetMessageBoxScript([this](const win::MessageBoxShown& shown) {
            question = shown;
            int answer = boxAnswers.empty() ? win::IDNO : boxAnswers.front();
            if (!boxAnswers.empty())
                boxAnswers.pop_front();
            return answer;
        });
    }

    void TearDown() override
    {
        for (pid_t pid : started)
            ::kill(pid, SIGKILL);
        if (app->BuddyListWorker())
            win::WaitForSingleObject(app->BuddyListWorker(), 20000);
        reports.reset();
        CoreTest::TearDown();
    }

    // A stand-in's start: its process id (kept, to end it with the test) and its arguments,
    // read up to its "ready".
    std::vector<std::string> ReadStart(pid_t& pid)
    {
        std::vector<std::string> argv;
        pid = 0;
        for (std::string line = reports->ReadLine(); !line.empty() && line != "ready";
             line = reports->ReadLine()) {
            if (line.rfind("pid ", 0) == 0) {
                pid = static_cast<pid_t>(std::stol(line.substr(4)));
                started.push_back(pid);
            } else if (line.rfind("argv ", 0) == 0) {
                argv.push_back(line.substr(5));
            } else {
                ADD_FAILURE() << line;
            }
        }
        return argv;
    }

    win::DWORD WorkerExitCode()
    {
        win::DWORD code = win::STILL_ACTIVE;
        if (win::WaitForSingleObject(app->BuddyListWorker(), 20000) == win::WAIT_OBJECT_0)
            win::GetExitCodeThread(app->BuddyListWorker(), &code);
        return code;
    }

    void SetChatWindowSize(int cx, int cy)
    {
        win::SetWindowPos(fakes.GetChatWindowResult, nullptr, 0, 0, cx, cy,
                          win::SWP_NOZORDER | win::SWP_NOMOVE);
    }
};

// Programs are taken from beside the running executable, never from the home folder.
TEST(SuiteProgramsTest, TheProgramsLieBesideTheRunningExecutable)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(SuitePrograms().PathOf("kesto"), (self.parent_path() / "kesto").string());
}

TEST_F(HandoverTest, WithoutABuddyListAddingAskedYesStartsItAndHandsItTheSignOnOffItsCommandLine)
{
    app->SendBuddyListConnect("", "", "pw");
    EXPECT_EQ(app->BuddyListWorker(), nullptr);

    boxAnswers = {win::IDNO, win::IDYES};
    app->AddToBuddyList("Mary Ann");
    EXPECT_EQ(question.text,
              "You do not have Buddy List running right now.\nIn order to add someone to your Buddy "
              "List, it must be running.\nWould you like to start your Buddy List?");
    EXPECT_EQ(question.caption, "Run Buddy List?");
    EXPECT_EQ(question.type & (win::MB_TYPEMASK | win::MB_ICONMASK), win::MB_YESNO | win::MB_ICONQUESTION);
    EXPECT_EQ(app->BuddyListWorker(), nullptr);

    app->AddToBuddyList("Mary Ann");
    reports->CloseWriteEnd();
    pid_t pid = 0;
    EXPECT_EQ(ReadStart(pid), std::vector<std::string>{"chat.example.com:ann@buddy"});
    ASSERT_NE(pid, 0);
    const std::string proc = "/proc/" + std::to_string(pid);
    EXPECT_EQ(ReadWholeFile(proc + "/cmdline"), programs.path() + "/kesto" + std::string(1, '\0') +
                                                    "chat.example.com:ann@buddy" + std::string(1, '\0'));
    EXPECT_EQ(std::filesystem::canonical(proc + "/cwd"), std::filesystem::canonical(folder.path()));

    // The sign-on comes once the window is up; the nickname that asked for the start is not sent.
    EXPECT_EQ(reports->ReadLine(), "copydata 1 35 chat.example.com\\x0aann@buddy\\x0as3cret\\x0a\\x00");
    EXPECT_EQ(WorkerExitCode(), BuddyListSender::kSent);
}

TEST_F(HandoverTest, ARunningBuddyListGetsTheSignOnWithTheSessionsValuesInPlaceOfEmptyOnesForTheCurrentServer)
{
    app->Programs().Start("kesto", {}, "");
    reports->CloseWriteEnd();
    pid_t pid = 0;
    ReadStart(pid);

    struct Case
    {
        const char* host;
        const char* user;
        const char* password;
        const char* loginPassword;
        const char* record; // null: nothing is sent and no worker starts
    };
    const Case cases[] = {
        {"", "", "", "s3cret", nullptr},
        {"CHAT.example.com", "", "", "s3cret",
         "copydata 1 35 CHAT.example.com\\x0aann@buddy\\x0as3cret\\x0a\\x00"},
        // Another host goes alone: neither the session's user nor its password goes with it,
        // and a host alone is no sign-on.
        {"other.example.org", "", "", "s3cret", nullptr},
        {"other.example.org", "bob", "", "s3cret", nullptr},
        {"other.example.org", "", "pw", "s3cret", nullptr},
        {"other.example.org", "bob", "pw", "s3cret",
         "copydata 1 32 other.example.org\\x0abob@buddy\\x0apw\\x0a\\x00"},
        {"", "bob", "pw", "s3cret", "copydata 1 31 chat.example.com\\x0abob@buddy\\x0apw\\x0a\\x00"},
        {"", "bob", "", "", nullptr},
    };
    for (const Case& c : cases) {
        app->m_loginPassword = c.loginPassword;
        win::HANDLE before = app->BuddyListWorker();
        app->SendBuddyListConnect(c.host, c.user, c.password);
        if (!c.record) {
            EXPECT_EQ(app->BuddyListWorker(), before) << c.host << "|" << c.user;
            continue;
        }
        EXPECT_EQ(reports->ReadLine(), c.record);
        EXPECT_EQ(WorkerExitCode(), BuddyListSender::kSent);
    }

    app->AddToBuddyList("Mary Ann");
    EXPECT_EQ(reports->ReadLine(), "copydata 2 9 Mary Ann\\x00");
    EXPECT_EQ(WorkerExitCode(), BuddyListSender::kSent);
    app->AddToBuddyList("");
    EXPECT_EQ(question.text, "");
}

// The buddy-list window belongs to this thread, so the first worker waits in its send until the
// thread dispatches; a record handed over meanwhile is dropped, one after it goes.
TEST_F(HandoverTest, OneSenderAtATime)
{
    RecordingProgramWindow list("VOzedaList");
    ASSERT_TRUE(list.Published()) << win::ipc::GetChannelError();

    app->AddToBuddyList("first");
    win::HANDLE first = app->BuddyListWorker();
    app->AddToBuddyList("second");
    EXPECT_EQ(app->BuddyListWorker(), first);
    EXPECT_TRUE(win::test::PumpUntil([&] { return !list.records.empty(); }));
    EXPECT_EQ(WorkerExitCode(), BuddyListSender::kSent);

    app->AddToBuddyList("third");
    EXPECT_TRUE(win::test::PumpUntil([&] { return list.records.size() == 2; }));
    EXPECT_EQ(WorkerExitCode(), BuddyListSender::kSent);
    EXPECT_EQ(list.records,
              (std::vector<std::string>{std::string("2 first\0", 8), std::string("2 third\0", 8)}));
}

TEST_F(HandoverTest, TheDirectoryProgramIsStartedThenDrivenByItsRecords)
{
    app->m_externalDirectory = 1;
    app->GetSettings().Resources = "ZxRes.dll"; // the settings' default
    SetChatWindowSize(640, 500);
    app->OpenDirectory(0);
    reports->CloseWriteEnd();
    pid_t pid = 0;
    EXPECT_EQ(ReadStart(pid),
              (std::vector<std::string>{"Directory", "ZxRes.dll", "0", "40", "25", "560", "450"}));

    // Offsets truncate toward zero: (101 - 720) / 2 is -309.
    SetChatWindowSize(101, 500);
    app->OnEventManagement();
    EXPECT_EQ(reports->ReadLine(), "copydata 1547 17 Event_Management\\x00");
    EXPECT_EQ(reports->ReadLine(), "copydata 1549 17 -309 -50 720 600\\x00");
    EXPECT_EQ(reports->ReadLine(), "copydata 1548 1 \\x00");

    app->HideDirectory();
    EXPECT_EQ(reports->ReadLine(), "copydata 1537 1 \\x00");

    app->m_signOn.secondDirectoryPage = "http://dir.example.com/second.htm";
    app->m_signOn.pendingDirectoryPage = 2;
    app->ShowDirectory(1);
    EXPECT_EQ(reports->ReadLine(), "copydata 1547 10 Directory\\x00");
    EXPECT_EQ(reports->ReadLine(), "copydata 1549 16 -229 25 560 450\\x00");
    EXPECT_EQ(reports->ReadLine(), "copydata 1542 1 \\x00");
    EXPECT_EQ(app->m_currentDirectoryPage, "http://dir.example.com/second.htm");
    EXPECT_EQ(app->m_signOn.pendingDirectoryPage, 0);

    app->CloseClient();
    EXPECT_EQ(reports->ReadLine(), "copydata 1538 1 \\x00");
    EXPECT_EQ(reports->ReadLine(), "copydata 1536 1 \\x00");
    EXPECT_FALSE(win::IsWindow(fakes.GetChatWindowResult));
    EXPECT_EQ(reports->ReadLine(), ""); // the directory program ended
    EXPECT_EQ(fakes.Take(), "");
}

TEST_F(HandoverTest, TheInClientDirectoryShowsThePendingPage)
{
    app->m_signOn.directoryUrl = "http://dir.example.com/1.htm";
    app->m_signOn.secondDirectoryPage = "http://dir.example.com/2.htm";
    app->m_signOn.thirdDirectoryPage = "http://dir.example.com/3.htm";
    fakes.answers["OpenDirectoryWindow"] = true;
    struct Case
    {
        uint16_t pending;
        const char* page;
    };
    const Case cases[] = {{0, "http://dir.example.com/shown.htm"},
                          {1, "http://dir.example.com/1.htm"},
                          {2, "http://dir.example.com/2.htm"},
                          {3, "http://dir.example.com/3.htm"},
                          {4, "http://dir.example.com/shown.htm"}};
    for (const Case& c : cases) {
        app->m_currentDirectoryPage = "http://dir.example.com/shown.htm";
        app->m_signOn.pendingDirectoryPage = c.pending;
        app->m_directoryAtStart = 1;
        app->ShowDirectory(0);
        EXPECT_EQ(fakes.Take(),
                  "OpenDirectoryWindow(1, 0) | NavigateDirectoryWindow(\"" + std::string(c.page) + "\")")
            << c.pending;
        EXPECT_EQ(app->m_signOn.pendingDirectoryPage, 0);
        EXPECT_EQ(app->m_directoryAtStart, 1);
    }

    // The event-management page: every value of its address is form-encoded.
    app->GetSettings().nickname = "Mary Ann";
    app->m_eventManagementUrl = "http://events.example.com/manage.htm";
    fakes.texts["GetPageUrl"] = "zx://chat.example.com/Hall A?x=1&y=2";
    app->OnEventManagement();
    EXPECT_EQ(fakes.Take(),
              "OpenDirectoryWindow(2, 1) | GetPageUrl() | NavigateDirectoryWindow(\"http://"
              "events.example.com/manage.htm?version=2.11b150&nickname=Mary+Ann&place=zx%3A%2F%2F"
              "chat.example.com%2FHall+A%3Fx%3D1%26y%3D2\")");

    app->HideDirectory();
    EXPECT_EQ(fakes.Take(), "CloseDirectoryWindow()");

    // A directory window that cannot be made ends the client.
    fakes.answers["OpenDirectoryWindow"] = false;
    app->ShowDirectory(1);
    EXPECT_EQ(app->m_directoryAtStart, 0);
    EXPECT_FALSE(win::IsWindow(fakes.GetChatWindowResult));
    fakes.Take();

    // Without a place nothing happens.
    app->SetPlace(nullptr);
    app->ShowDirectory(1);
    app->OnEventManagement();
    EXPECT_EQ(fakes.Take(), "");
}

// A listener in this user's rendezvous folder whose socket belongs to another uid is not taken
// for a buddy list: nothing reaches it and no worker starts.
TEST_F(HandoverTest, ABuddyListOfAnotherUserGetsNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a listener of another uid needs root";
    ASSERT_EQ(win::FindProgramWindow("ZxNothing", nullptr), nullptr);
    win::DWORD peerPid = 0;
    win::HANDLE peer = win::SpawnProcess({ZX_IPC_TEST_PEER, std::to_string(reports->WriteFd()),
                                          "fake-listener", win::ipc::RendezvousFolder(), "65534"},
                                         {}, &peerPid);
    ASSERT_NE(peer, nullptr);
    started.push_back(static_cast<pid_t>(peerPid));
    reports->CloseWriteEnd();
    ASSERT_EQ(reports->ReadLine(), "ready");

    app->SendBuddyListConnect("", "", "pw");
    EXPECT_EQ(app->BuddyListWorker(), nullptr);
    EXPECT_EQ(reports->ReadLine(), "got 0");
    EXPECT_NE(win::ipc::GetChannelError().find("runs as uid 65534"), std::string::npos)
        << win::ipc::GetChannelError();
    win::CloseHandle(peer);
}

} // namespace
} // namespace coretest
