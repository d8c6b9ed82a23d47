// kesto end to end as `scripts/run` runs it: the homes seeded by the run's own functions
// (scripts/room.sh, scripts/kesto.sh), kesto A in this process on the headless presenter, and as
// child programs the chat client kivrooms, the members Mira (in a room) and Ann (in her buddy
// role) and a second kesto B with a home and rendezvous folder of its own (so the single-instance
// rule sees two machines), each list holding the other member. What the windows do not show is
// read from the test server's records, the programs' traces and files, never through hooks in the
// program.

#include "tests/buddylist/program/KestoPairFixture.h"
#include "tests/buddylist/program/RunHomeSeed.h"

#include "buddylist/dialogs/CAwayNoticeDlg.h"
#include "buddylist/messages/CConversationWnd.h"

#include <chrono>
#include <cstring>
#include <string>

namespace kesto_end_to_end {

TEST_F(KestoEndToEndTest, EachSeesTheOtherWhileItIsThereAndVisible)
{
    ASSERT_TRUE(zxtest::StartBuddyListServer(server, places, kAddress));
    ASSERT_NO_FATAL_FAILURE(SeedBoth(std::to_string(server->port())));
    ASSERT_NO_FATAL_FAILURE(StartA());
    win::HANDLE b = StartB();
    ASSERT_TRUE(b);
    ASSERT_NO_FATAL_FAILURE(BothSeeEachOther());

    // B restarted with its saved mode hidden: signed on, but A sees it offline.
    ASSERT_NO_FATAL_FAILURE(EndB(b));
    ASSERT_TRUE(Until([&] { return !AShowsOnline(kMemberB); }));
    ASSERT_NO_FATAL_FAILURE(SetInvisibleB(2));
    const size_t states = StatesFrom(kMemberB);
    b = StartB();
    ASSERT_TRUE(b);
    ASSERT_TRUE(Until([&] { return StatesFrom(kMemberB) > states; })) << win::test::ReadWholeFile(traceB());
    // B still sees A, and A's list has had every word the service said about B.
    EXPECT_TRUE(Until([&] {
        return Count(win::test::ReadWholeFile(traceB()), "kesto: status Runner is online") == 2;
    })) << win::test::ReadWholeFile(traceB());
    EXPECT_FALSE(places->model()->buddyList().seen(kMemberA, kMemberB));
    EXPECT_FALSE(AShowsOnline(kMemberB));

    // Back in sight.
    ASSERT_NO_FATAL_FAILURE(EndB(b));
    ASSERT_NO_FATAL_FAILURE(SetInvisibleB(0));
    b = StartB();
    ASSERT_TRUE(b);
    ASSERT_TRUE(Until([&] { return AShowsOnline(kMemberB); })) << win::test::ReadWholeFile(traceB());

    // B leaves: A shows it offline, with no box.
    ASSERT_NO_FATAL_FAILURE(EndB(b));
    EXPECT_TRUE(Until([&] { return !AShowsOnline(kMemberB); }));
    EXPECT_NE(win::test::ReadWholeFile(traceA()).find("kesto: status Partner is offline"), std::string::npos);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The server stops mid-session: both say they are connecting and retry; back on its port, both
// sign on again at the next retry (30 s) and see each other. A hand-over from the chat client's
// side naming A's own community and member then changes nothing. The server is a process of its
// own here, so that its end closes the programs' connections as a real server's would.
TEST_F(KestoEndToEndTest, BothSignOnAgainWhenTheServerComesBack)
{
    const std::string scene = home.write("run.scene", "service 327\nservice 334\nservice 335\n");
    const auto startServer = [&](ServerProcess& process, const std::string& port, const std::string& log) {
        return process.start(ZX_TESTSERVER,
                             {"--address", kAddress, "--port", port, "--value", "1009=", "--value", "1019=0",
                              "--hex-log", log, "--scene", scene},
                             log + ".err");
    };
    ServerProcess first;
    ASSERT_TRUE(startServer(first, "0", home.path() + "/first.hex"));
    const std::string port = first.listeningPort(kAddress);
    ASSERT_FALSE(port.empty()) << first.errorOutput();
    ASSERT_NO_FATAL_FAILURE(SeedBoth(port));
    ASSERT_NO_FATAL_FAILURE(StartA());
    ASSERT_TRUE(StartB());
    ASSERT_NO_FATAL_FAILURE(BothSeeEachOther());

    const std::string connecting = "kesto: status Connecting to server...";
    const size_t connectingA = Count(win::test::ReadWholeFile(traceA()), connecting);
    const size_t connectingB = Count(win::test::ReadWholeFile(traceB()), connecting);
    EXPECT_EQ(first.stop(), 0) << first.errorOutput();
    ASSERT_TRUE(Until([&] {
        return Count(win::test::ReadWholeFile(traceA()), connecting) > connectingA &&
               Count(win::test::ReadWholeFile(traceB()), connecting) > connectingB;
    })) << "A:\n" << win::test::ReadWholeFile(traceA())
        << "B:\n" << win::test::ReadWholeFile(traceB());

    ServerProcess back;
    const std::string log = home.path() + "/back.hex";
    ASSERT_TRUE(startServer(back, port, log));
    ASSERT_EQ(back.listeningPort(kAddress), port) << back.errorOutput();
    // The retry comes 30 s after the loss; the bound leaves room for a slow build.
    const std::optional<std::string> password = win::secrets::Get(std::string("kesto/") + kMemberA + "/Password");
    ASSERT_TRUE(password);
    // The sign-ons that carried A's password: the frames the server received holding its bytes.
    const auto signOnsOfA = [&] {
        std::istringstream lines(win::test::ReadWholeFile(log));
        size_t n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.find(" <- ") != std::string::npos && line.find(Hex(*password)) != std::string::npos;
        return n;
    };
    ASSERT_TRUE(Until([&] { return signOnsOfA() == 1; }, std::chrono::seconds(90)));
    ASSERT_NO_FATAL_FAILURE(BothSeeEachOther(2));
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    win::HANDLE client = keepProgram(
        win::SpawnProcessWithDescriptors({ZX_FAKE_BUDDYLIST, "--client"}, {{input[0], 0}, {STDERR_FILENO, 2}}));
    ::close(input[0]);
    const std::string text = std::string(kAddress) + "\n" + kMemberA + "\n" + *password + "\n";
    ASSERT_EQ(::write(input[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(input[1]);
    ASSERT_TRUE(client);
    ASSERT_TRUE(Until([&] { return win::WaitForSingleObject(client, 0) == win::WAIT_OBJECT_0; }));
    win::DWORD code = 99;
    win::GetExitCodeProcess(client, &code);
    EXPECT_EQ(code, 0u);
    // Time for a switch that would be wrong.
    Until([] { return false; }, std::chrono::seconds(2));
    EXPECT_EQ(signOnsOfA(), 1u);
    EXPECT_TRUE(AShowsOnline(kMemberB));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    a->App().ExitInstance();
    a.reset();
    EXPECT_EQ(back.stop(), 0) << back.errorOutput();
}

// The run's cast beside kesto A: the chat client kivrooms (a child program started as scripts/run
// starts it, over the same home) signs on and enters the room where Mira stands, Ann signs on in
// her buddy role; A, over the home as scripts/run seeds it, shows Ann and Mira online (Mira
// counted for the buddy-list service through the chat client), holds a conversation with Ann
// (Send Message, her answer, Respond and a second line), turns Ann offline when she ends,
// and ends on WM_CLOSE with its list saved and its password in the secret store alone.
TEST_F(KestoEndToEndTest, BesideTheChatClientTheRunsBuddiesShowOnline)
{
    ASSERT_TRUE(zxtest::StartBuddyListServer(server, places, kAddress));
    const std::string port = std::to_string(server->port());
    ASSERT_EQ(kestotest::SeedRunHome(home.path(), kAddress, port), 0);
    const std::optional<std::string> password = win::secrets::Get(std::string("kesto/") + kMemberA + "/Password");
    ASSERT_TRUE(password && !password->empty());

    const std::string place = std::string("http://") + kAddress + "/lobby.htm";
    ASSERT_TRUE(keepProgram(win::SpawnProcess({ZX_MEMBER, "--address", kAddress, "--port", port, "--nickname",
                                               "Mira", "--place", place, "--locator", "3000,5000"},
                                              home.path())));
    win::DWORD annPid = 0;
    ASSERT_TRUE(keepProgram(kestotest::StartAnn(home, kAddress, server->port(), "ann-run-pw", &annPid)));
    const std::string chatTrace = home.path() + "/kivrooms.trace";
    win::DWORD chatPid = 0;
    win::HANDLE chat = keepProgram(
        win::SpawnProcess({"env", "ZX_TRACE=" + chatTrace, ZX_KIVROOMS, "Place=" + place}, home.path(), &chatPid));
    ASSERT_TRUE(chat);
    ASSERT_TRUE(Until([&] {
        return places->model()->placeOf("Runner") == place && places->model()->placeOf("Mira") == place;
    })) << win::test::ReadWholeFile(chatTrace);

    ASSERT_NO_FATAL_FAILURE(StartA());
    ASSERT_TRUE(Until([&] { return AShowsOnline("ann@buddy") && AShowsOnline("mira"); }))
        << win::test::ReadWholeFile(traceA());
    for (const char* shown : {"kesto: status Ann is online", "kesto: status Mira is online"})
        EXPECT_NE(win::test::ReadWholeFile(traceA()).find(shown), std::string::npos) << shown;
    // The rows as the member sees them: the list's rows drawn in the online colour.
    const auto onlineRows = [&] {
        win::UpdateWindow(a->App().Frame()->m_hWnd);
        win::test::PumpPending();
        CBuddyListView& view = a->Panel().View();
        int rows = 0;
        for (int row = 0; row < view.GetItemCount(); ++row) {
            const win::CRect r = view.List().RowRect(row);
            bool online = false;
            for (int x = r.left; x < r.right && !online; ++x)
                for (int y = r.top; y < r.bottom && !online; ++y)
                    online = kestotest::PixelOf(view.List(), x, y) == CBuddyListView::kOnlineText;
            rows += online;
        }
        return rows;
    };
    EXPECT_TRUE(Until([&] { return onlineRows() == 2; })) << onlineRows();
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(a->App().Frame()->m_hWnd,
                                                               std::string(ZX_TEST_OUTPUT) + "/kesto-run.png"));

    // A line to Ann and her answer; then Respond and a second line in the same window.
    kestotest::AnnConversation talk(*a, home, kMemberA);
    ASSERT_NO_FATAL_FAILURE(talk.Begin("hello Ann"));
    ASSERT_NO_FATAL_FAILURE(talk.Respond("are you in the lobby"));
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(
        talk.Window()->m_hWnd, std::string(ZX_TEST_OUTPUT) + "/kesto-run-conversation.png"));

    // The conversation lies over the list: moved aside and the frame painted whole, so that the
    // list shows again and only what the presence change paints changes it.
    win::CRect frameAt;
    a->App().Frame()->GetWindowRect(&frameAt);
    win::SetWindowPos(talk.Window()->m_hWnd, nullptr, frameAt.right + 10, frameAt.top, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    win::RedrawWindow(a->App().Frame()->m_hWnd, nullptr, nullptr,
                      win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN);
    EXPECT_TRUE(Until([&] { return onlineRows() == 2; })) << onlineRows();
    ASSERT_EQ(::kill(static_cast<pid_t>(annPid), SIGTERM), 0);
    EXPECT_TRUE(Until([&] { return !AShowsOnline("ann@buddy"); }));
    EXPECT_TRUE(AShowsOnline("mira"));
    EXPECT_TRUE(Until([&] { return onlineRows() == 1; })) << onlineRows();

    // The close ends the program's message loop; the application then saves on its way out.
    ASSERT_TRUE(win::PostMessage(a->App().Frame()->m_hWnd, win::WM_CLOSE, 0, 0));
    bool quit = false;
    ASSERT_TRUE(win::test::PollUntil(
        [&] {
            win::MSG m;
            while (!quit && win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE)) {
                quit = m.message == win::WM_QUIT;
                if (!quit)
                    win::DispatchMessage(&m);
            }
            return quit;
        },
        std::chrono::seconds(30)));
    a->App().ExitInstance();
    a.reset();
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    const std::string list = win::test::ReadWholeFile(home.path() + "/kesto/runner.dat");
    for (const char* entry : {"B Ann ann@buddy", "B Mira mira"})
        EXPECT_NE(list.find(entry), std::string::npos) << entry << " missing from:\n" << list;
    struct stat secretFile{};
    ASSERT_EQ(::stat((home.path() + "/secrets.txt").c_str(), &secretFile), 0);
    EXPECT_EQ(secretFile.st_mode & 0777, 0600u);
    // No settings, list, trace or other file of the home holds the password.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
        if (entry.is_regular_file() && entry.path().filename() != "secrets.txt") {
            EXPECT_EQ(win::test::ReadWholeFile(entry.path().string()).find(*password), std::string::npos)
                << entry.path();
        }
    }

    // kivrooms ends as the run ends it.
    ASSERT_EQ(::kill(static_cast<pid_t>(chatPid), SIGTERM), 0);
    ASSERT_TRUE(Until([&] { return win::WaitForSingleObject(chat, 0) == win::WAIT_OBJECT_0; }));
    win::DWORD code = 99;
    win::GetExitCodeProcess(chat, &code);
    EXPECT_EQ(code, 0u) << win::test::ReadWholeFile(chatTrace);
}

// A's first message to B from a Send Message window: the window closes, A keeps the line for the
// conversation that B's answer opens, and the server hands the line to B with A as its sender.
TEST_F(KestoEndToEndTest, AFirstMessageFromSendMessageReachesB)
{
    ASSERT_NO_FATAL_FAILURE(StartLoggedServer());
    ASSERT_NO_FATAL_FAILURE(SeedBoth(std::to_string(server->port())));
    ASSERT_NO_FATAL_FAILURE(StartA());
    win::HANDLE b = StartB();
    ASSERT_TRUE(b);
    ASSERT_NO_FATAL_FAILURE(BothSeeEachOther());

    CSendMessageDlg* send = OpenSendToB();
    ASSERT_TRUE(send);
    EXPECT_EQ(send->TitleText(), "To: Partner <partner@buddy>");
    Send(*send, "hello Partner");
    CIMManager& manager = MessengerOfA();
    EXPECT_TRUE(Until([&] { return manager.GetSendWindowCount() == 0; }, std::chrono::seconds(10)));
    const uint32_t memberB = a->App().Frame()->GetBuddyManager().GetNumber(kMemberB);
    ASSERT_NE(memberB, 0u);
    EXPECT_GE(manager.FindPending(memberB), 0) << "the first line waits for B's answer";
    EXPECT_EQ(manager.GetMessageWindowCount(), 0u);
    ASSERT_TRUE(Until([&] { return Frames("->", {"hello Partner", kMemberA}) == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(Frames("<-", {"hello Partner"}), 1u);
    ASSERT_NO_FATAL_FAILURE(EndB(b));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// B started with its saved mode away (Invisible 1) is active, as a stored away mode starts:
// two lines typed within a second into A's conversation window reach B, B answers neither by
// itself, A shows no away notice, and B saves its mode as active. kesto traces nothing of a line
// it receives, so the server's records stand for B's side.
TEST_F(KestoEndToEndTest, BStartedWithItsSavedModeAwayIsActiveAndAnswersNothingByItself)
{
    std::vector<std::string> notices;
    win::SetDialogScript([&](const win::DialogShown& d) {
        (d.caption == "partner@buddy is away" ? notices : boxes).push_back(d.caption);
        d.end(win::IDCANCEL);
    });
    ASSERT_NO_FATAL_FAILURE(StartLoggedServer());
    ASSERT_NO_FATAL_FAILURE(SeedBoth(std::to_string(server->port())));
    ASSERT_NO_FATAL_FAILURE(SetInvisibleB(1));
    ASSERT_NO_FATAL_FAILURE(StartA());
    win::HANDLE b = StartB();
    ASSERT_TRUE(b);
    ASSERT_NO_FATAL_FAILURE(BothSeeEachOther());

    CIMManager& manager = MessengerOfA();
    const uint32_t memberB = a->App().Frame()->GetBuddyManager().GetNumber(kMemberB);
    ASSERT_NE(memberB, 0u);
    auto* window = dynamic_cast<CConversationWnd*>(manager.OpenMessageWindow(memberB, "Partner", true, true));
    ASSERT_TRUE(window);
    kestotest::ClickPictureButton(*a, *window, CConversationWnd::kRespond);
    ASSERT_TRUE(Until([&] { return window->HasResponded(); }));
    const auto typed = std::chrono::steady_clock::now();
    const char* const lines[] = {"are you there", "still there"};
    for (const char* line : lines)
        kestotest::TypeLineAndEnter(*a, window->Input().m_hWnd, line);
    EXPECT_LT(std::chrono::steady_clock::now() - typed, std::chrono::seconds(1));
    // Each handed to B with A as its sender.
    for (const char* line : lines) {
        const auto handedOn = [&] { return Frames("->", {line, kMemberA}) == 1; };
        EXPECT_TRUE(Until(handedOn, std::chrono::seconds(20))) << line;
    }

    // Time for automatic answers that would be wrong.
    Until([] { return false; }, std::chrono::seconds(3));
    EXPECT_EQ(Frames("<-", {"I'm temporarily away from my computer"}), 0u);
    EXPECT_TRUE(notices.empty()) << notices.front();
    ASSERT_NO_FATAL_FAILURE(EndB(b));
    const std::string traced = win::test::ReadWholeFile(traceB());
    EXPECT_EQ(traced.find("kesto: status Away"), std::string::npos) << traced;
    const std::string saved = win::test::ReadWholeFile(homeB() + "/kesto/partner.txt");
    EXPECT_NE(saved.find("Invisible=0\n"), std::string::npos) << saved;
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// B on a private X server, set away from its Options menu by the keyboard as its member does;
// A in this process. B answers A's lines by itself, once in an absence: again only once its member
// has edited the away message. The notice's two ways out reach the server: the urgent line, and
// the e-mail through the e-mail service.
class KestoAwayXvfbTest : public KestoBOnDisplayTest
{
protected:
    // B: Options, I am away, by F10 and the letters; the away message's dialog keeps its text.
    void SetBAwayByKeys(const std::string& frame)
    {
        const auto away = [&] {
            return win::test::ReadWholeFile(traceB()).find("kesto: status Away") != std::string::npos;
        };
        for (int attempt = 0; attempt < 6 && !away(); ++attempt) {
            ASSERT_TRUE(win::test::FocusWindow(frame));
            ASSERT_TRUE(win::test::TypeKeys("", {"Escape", "F10", "o", "a"}));
            std::string edit;
            Until(
                [&] {
                    return away() ||
                           !(edit = win::test::MappedWindowTitled(pid_t(pidB), "Edit Away Message")).empty();
                },
                std::chrono::seconds(10));
            if (!edit.empty() && win::test::FocusWindow(edit))
                win::test::TypeKeys("", {"Return"});
            Until(away, std::chrono::seconds(5));
        }
        ASSERT_TRUE(away()) << win::test::ReadWholeFile(traceB());
    }
    // An item of B's Options menu by F10 and its letter. The frame is clicked on its status bar
    // before the keys, as the focus alone does not make it B's active window.
    bool ChooseOptionOnB(const std::string& frame, const char* letter)
    {
        const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(frame);
        return at && win::test::FocusWindow(frame) &&
               win::test::ClickAt(at->x + at->width / 2, at->y + at->height - 8) &&
               win::test::TypeKeys("", {"Escape", "F10", "o", letter});
    }
    // B: Options, I am active, until B's status bar says so once more.
    void SetBActiveByKeys(const std::string& frame)
    {
        const auto connectedB = [&] { return Count(win::test::ReadWholeFile(traceB()), "kesto: status Connected"); };
        const size_t wasConnected = connectedB();
        for (int attempt = 0; attempt < 4 && connectedB() == wasConnected; ++attempt) {
            ASSERT_TRUE(ChooseOptionOnB(frame, "v"));
            Until([&] { return connectedB() > wasConnected; }, std::chrono::seconds(10));
        }
        ASSERT_GT(connectedB(), wasConnected) << win::test::ReadWholeFile(traceB());
    }
    // B's conversation window with A, once open.
    std::string ConversationOfB()
    {
        std::string conversation;
        Until([&] {
            return !(conversation = win::test::MappedWindowTitledFrom(pid_t(pidB), "Runner [started: ")).empty();
        });
        return conversation;
    }
    // Closed by its Cancel button at the bottom left, so that B's frame shows whole.
    void CloseConversationOfB(const std::string& conversation)
    {
        const std::optional<win::test::NativeGeometry> at = win::test::GeometryOf(conversation);
        ASSERT_TRUE(at);
        ASSERT_TRUE(win::test::ClickAt(at->x + 44, at->y + at->height - 22));
        ASSERT_TRUE(Until([&] { return win::test::MappedWindowTitledFrom(pid_t(pidB), "Runner [started: ").empty(); },
                          std::chrono::seconds(10)));
    }
};

TEST_F(KestoAwayXvfbTest, AnAwayBAnswersByItselfAndTheNoticesWaysOutReachTheServer)
{
    std::string display;
    ASSERT_NO_FATAL_FAILURE(StartDisplay(display));
    if (IsSkipped())
        return;

    // A's away notices: the first leaves "call me" on the screen, the second mails "mail me".
    std::vector<std::string> notices;
    win::SetDialogScript([&](const win::DialogShown& d) {
        if (d.caption != "partner@buddy is away") {
            boxes.push_back(d.caption);
            d.end(win::IDCANCEL);
            return;
        }
        notices.push_back(d.caption);
        const bool mail = notices.size() > 1;
        d.setText(CAwayNoticeDlg::kMessage, mail ? "mail me" : "call me");
        d.check(CAwayNoticeDlg::kLeaveOnScreen, mail ? win::BST_UNCHECKED : win::BST_CHECKED);
        d.check(CAwayNoticeDlg::kSendEmail, mail ? win::BST_CHECKED : win::BST_UNCHECKED);
        d.click(win::IDOK);
    });

    win::HANDLE b = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartBothOnDisplay(display, b));

    std::string frame;
    ASSERT_TRUE(Until([&] { return !(frame = FrameOfB()).empty(); })) << win::test::ReadWholeFile(traceB());
    ASSERT_NO_FATAL_FAILURE(SetBAwayByKeys(frame));

    // Two lines from A's conversation window: B answers the first by itself with its away message,
    // the block naming the line answered and B's away address; the second it leaves, having
    // answered A once in this absence.
    CIMManager& manager = MessengerOfA();
    const uint32_t memberB = a->App().Frame()->GetBuddyManager().GetNumber(kMemberB);
    ASSERT_NE(memberB, 0u);
    ASSERT_TRUE(manager.OpenMessageWindow(memberB, "Partner", true, true));
    manager.SendAndRemember(memberB, 5, "are you there", nullptr, 0, true);
    manager.SendAndRemember(memberB, 5, "still there", nullptr, 0, true);
    const std::string awayText = "I'm temporarily away from my computer";
    const std::string address = std::string("\x00\x0d", 2) + kMemberB;
    const auto answerTo = [&](const std::string& line) {
        return std::string("\x00\x00\x00\x01\x00", 5) + char(line.size()) + line + address;
    };
    EXPECT_TRUE(Until([&] { return Frames("<-", {awayText, answerTo("are you there")}) == 1; },
                      std::chrono::seconds(20)));
    // The notice's answer goes out as the urgent form, which the server hands to B.
    ASSERT_TRUE(Until([&] {
        return Frames("<-", {"call me", std::string("\x00\x00\x00\x02", 4)}) == 1;
    })) << win::test::ReadWholeFile(traceA());
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(Until([&] { return Frames("->", {"call me", kMemberA}) == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(Frames("<-", {answerTo("still there")}), 0u);

    // B comes back and goes away again with a new message, from the Options menu: a new absence,
    // in which A is answered again. First the urgent line's window, which stands over the frame,
    // is closed; coming back shows the two lines B answered by itself, in a window that is
    // closed in turn.
    const std::string urgentB = ConversationOfB();
    ASSERT_FALSE(urgentB.empty()) << win::test::ReadWholeFile(traceB());
    ASSERT_NO_FATAL_FAILURE(CloseConversationOfB(urgentB));
    const size_t shown = LinesShownByB();
    ASSERT_NO_FATAL_FAILURE(SetBActiveByKeys(frame));
    EXPECT_TRUE(Until([&] { return LinesShownByB() == shown + 2; })) << win::test::ReadWholeFile(traceB());
    const std::string heldB = ConversationOfB();
    ASSERT_FALSE(heldB.empty()) << win::test::ReadWholeFile(traceB());
    ASSERT_NO_FATAL_FAILURE(CloseConversationOfB(heldB));
    std::string edit;
    for (int attempt = 0; attempt < 4 && edit.empty(); ++attempt) {
        ASSERT_TRUE(ChooseOptionOnB(frame, "a"));
        Until([&] { return !(edit = win::test::MappedWindowTitled(pid_t(pidB), "Edit Away Message")).empty(); },
              std::chrono::seconds(10));
    }
    ASSERT_FALSE(edit.empty()) << win::test::ReadWholeFile(traceB());
    ASSERT_TRUE(win::test::FocusWindow(edit));
    ASSERT_TRUE(win::test::TypeKeys("", {"ctrl+a", "BackSpace"}));
    ASSERT_TRUE(win::test::TypeKeys("back soon", {"Return"}));
    ASSERT_TRUE(Until([&] { return win::test::MappedWindowTitled(pid_t(pidB), "Edit Away Message").empty(); }));

    // The server offers its e-mail service (330) now. A second on, a third line's answer opens
    // the notice again: "Send email" asks that service with code 2, the body B's away address and
    // the text.
    places->model()->announceService({0x5330, 330, 0, {}});
    Until([] { return false; }, std::chrono::seconds(2));
    manager.SendAndRemember(memberB, 5, "hello", nullptr, 0, true);
    EXPECT_TRUE(Until([&] { return Frames("<-", {"back soon", answerTo("hello")}) == 1; }));
    const std::string body = address + std::string("\x00\x07", 2) + "mail me";
    ASSERT_TRUE(Until([&] { return Frames("<-", {body}) == 1; }))
        << notices.size() << " notices; boxes: " << ::testing::PrintToString(boxes);
    size_t mails = 0;
    for (const auto& r : places->model()->serviceRequests())
        mails += r.member == kMemberA && r.serviceId == 0x5330 && r.kind == 2 && r.data == body;
    EXPECT_EQ(mails, 1u);
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(Count(win::test::ReadWholeFile(traceB()), "kesto: status Away"), 2u) << "away twice";

    const std::string png = std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-away.png";
    EXPECT_EQ(win::test::RunProgram({"import", "-display", display, "-window", "root", png}), 0) << png;
    ASSERT_NO_FATAL_FAILURE(EndB(b));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// Three lines from A reach an away B: A hears B's away message once, and B shows none of them
// while away; once its member chooses I am active from the Options menu, B's conversation window
// with A shows all three.
TEST_F(KestoAwayXvfbTest, LinesThatCameWhileAwayAllShowOnceTheMemberIsActive)
{
    std::string display;
    ASSERT_NO_FATAL_FAILURE(StartDisplay(display));
    if (IsSkipped())
        return;
    std::vector<std::string> notices;
    win::SetDialogScript([&](const win::DialogShown& d) {
        (d.caption == "partner@buddy is away" ? notices : boxes).push_back(d.caption);
        d.end(win::IDCANCEL);
    });
    win::HANDLE b = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartBothOnDisplay(display, b));
    std::string frame;
    ASSERT_TRUE(Until([&] { return !(frame = FrameOfB()).empty(); })) << win::test::ReadWholeFile(traceB());
    ASSERT_NO_FATAL_FAILURE(SetBAwayByKeys(frame));

    CIMManager& manager = MessengerOfA();
    const uint32_t memberB = a->App().Frame()->GetBuddyManager().GetNumber(kMemberB);
    ASSERT_NE(memberB, 0u);
    const std::vector<std::string> lines{"first while away", "second while away", "third while away"};
    for (const std::string& line : lines) {
        manager.SendAndRemember(memberB, 5, line, nullptr, 0, false);
        ASSERT_TRUE(Until([&] { return Frames("->", {line, kMemberA}) == 1; }, std::chrono::seconds(20)))
            << line;
    }
    EXPECT_TRUE(Until([&] { return Frames("<-", {"I'm temporarily away from my computer"}) == 1; }));
    Until([] { return false; }, std::chrono::seconds(2));
    EXPECT_EQ(Frames("<-", {"I'm temporarily away from my computer"}), 1u) << "answered once in an absence";
    EXPECT_EQ(LinesShownByB(), 0u);
    EXPECT_TRUE(win::test::MappedWindowTitledFrom(pid_t(pidB), "Runner [started: ").empty());

    ASSERT_NO_FATAL_FAILURE(SetBActiveByKeys(frame));
    const std::string conversation = ConversationOfB();
    EXPECT_FALSE(conversation.empty()) << "nothing of A's lines shows on B\n" << win::test::ReadWholeFile(traceB());
    EXPECT_TRUE(Until([&] { return LinesShownByB() == lines.size(); })) << LinesShownByB() << " lines shown";
    // The picture once the transcript has drawn them.
    ASSERT_TRUE(Until([&] {
        return win::test::ReadWholeFile(traceB()).find("transcript: drew rows at ") != std::string::npos;
    }));
    Until([] { return false; }, std::chrono::seconds(1));
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/kesto-xvfb-away-lines-shown.png";
    EXPECT_EQ(win::test::RunProgram({"import", "-display", display, "-window", "root", png}), 0) << png;
    EXPECT_LE(notices.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(EndB(b));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace kesto_end_to_end
