// Instant messages between two kesto programs on the test server (A as kesto's objects in this
// process, B a kesto child program with its own home and rendezvous folder) where B does not
// simply show A's line: B hidden, B's visibility keeping A out, lines that cannot be delivered,
// and A signing on again with its windows open. What B does is read from the server's frame log
// and B's trace: B's sounds go to the null device, which traces every clip it plays, so the
// message alert of a conversation window tells that B showed a line.

#include "tests/buddylist/program/KestoPairFixture.h"

#include "buddylist/dialogs/CFrameQuestionDlgs.h"
#include "buddylist/frame/FrameCommandRules.h"
#include "buddylist/messages/CConversationWnd.h"
#include "buddylist/messages/CIMDlg.h"
#include "platform/media/WavReader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kesto_end_to_end {

class KestoMessagesBetweenProgramsTest : public KestoEndToEndTest
{
protected:
    void SetUp() override
    {
        KestoEndToEndTest::SetUp();
        ::setenv("ZX_AUDIO", "null", 1);
        win::SetDialogScript([this](const win::DialogShown& d) {
            dialogs.push_back(d);
            d.end(win::IDCANCEL);
        });
    }
    void TearDown() override
    {
        KestoEndToEndTest::TearDown();
        ::unsetenv("ZX_AUDIO");
    }

    // B signed on and seeing A; B's own presence may keep it off A's list.
    win::HANDLE StartBSignedOn()
    {
        const size_t states = StatesFrom(kMemberB);
        const size_t online = Count(win::test::ReadWholeFile(traceB()), "kesto: status Runner is online");
        win::HANDLE b = StartB();
        const bool up =
            b && Until([&] {
                return StatesFrom(kMemberB) > states &&
                       Count(win::test::ReadWholeFile(traceB()), "kesto: status Runner is online") > online;
            });
        EXPECT_TRUE(up) << "B:\n"
                        << win::test::ReadWholeFile(traceB()) << "A:\n"
                        << win::test::ReadWholeFile(traceA());
        return up ? b : nullptr;
    }

    // A's Send Message window opened without a recipient (the panel's Send button with no person
    // current): the member types B's name as A's list shows it and a line; the window looks B up
    // and sends, and closes.
    bool SendByNameToB(const std::string& text)
    {
        CIMManager& manager = MessengerOfA();
        a->App().Frame()->GetBuddyManager().SendMessageTo(nullptr);
        if (!Until([&] { return manager.GetSendWindowCount() == 1; }, std::chrono::seconds(10)))
            return false;
        auto* window = dynamic_cast<CSendMessageDlg*>(manager.GetSendWindowEntry(0)->window.get());
        if (!window)
            return false;
        window->SetDlgItemText(CSendMessageDlg::kRecipient, "Partner");
        Send(*window, text);
        return Until([&] { return manager.GetSendWindowCount() == 0; }, std::chrono::seconds(20));
    }

    // The line that went to B's connection from A.
    bool ServerHandedToB(const std::string& text)
    {
        return Until([&] { return Frames("->", {text, kMemberA}) == 1; }, std::chrono::seconds(10));
    }

    // B's saved visibility: the mode and its two lists as kesto writes them at the head of the
    // member's list file, before B starts.
    void SetVisibilityB(int mode, const std::vector<std::string>& allowed,
                        const std::vector<std::string>& notAllowed)
    {
        const std::string path = "kesto/partner.dat";
        const std::string saved = win::test::ReadWholeFile(homeB() + "/" + path);
        const size_t list = saved.find("[List]\n");
        ASSERT_NE(list, std::string::npos) << saved;
        std::string text = std::to_string(mode) + "\n";
        const auto section = [&](const char* name, const std::vector<std::string>& names) {
            if (names.empty())
                return;
            text += std::string(name) + "\n" + std::to_string(names.size()) + "\n";
            for (const std::string& n : names)
                text += n + "\n";
        };
        section("[Allowed]", allowed);
        section("[Not Allowed]", notAllowed);
        second.write(path, text + saved.substr(list));
    }

    // A's conversation window with B, as the manager opens it for a line of B's.
    CConversationWnd* OpenConversationWithB()
    {
        const uint32_t memberB = a->App().Frame()->GetBuddyManager().GetNumber(kMemberB);
        return memberB ? dynamic_cast<CConversationWnd*>(
                             MessengerOfA().OpenMessageWindow(memberB, "Partner", true, true))
                       : nullptr;
    }
    // A line typed in the conversation window after Respond, sent with Send.
    static void Respond(CConversationWnd& window, const std::string& text)
    {
        window.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CConversationWnd::kRespond, win::BN_CLICKED), 0);
        window.SetDlgItemText(CIMDlg::kInput, text.c_str());
        window.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CIMDlg::kSend, win::BN_CLICKED), 0);
    }

    // Time for an answer that would be wrong.
    static void Linger()
    {
        Until([] { return false; }, std::chrono::seconds(2));
    }

    std::vector<win::DialogShown> dialogs;
};

// A table whose every case needs a process of its own: a second A does not sign on in one process.
template <class Case>
class KestoCasesTest : public KestoMessagesBetweenProgramsTest, public ::testing::WithParamInterface<Case>
{
};

// B hidden: A's line gets string 610 back as an automatic reply, which A shows in its away notice,
// unless A's type word sees hidden members (0x102, kesto's own): then B shows the line and
// answers nothing. (0x182 is that word with the library's local mark, which no server sends.)
struct HiddenCase
{
    const char* name;
    // Attested by the server for A; 0: the type word of A's own sign-on (0x102).
    uint16_t typeOfA;
    bool answered;
};

using KestoHiddenBTest = KestoCasesTest<HiddenCase>;

TEST_P(KestoHiddenBTest, AnswersNotAvailableUnlessTheSendersTypeSeesHiddenMembers)
{
    const HiddenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartLoggedServer());
    if (c.typeOfA)
        places->model()->setMemberType(kMemberA, c.typeOfA);
    ASSERT_NO_FATAL_FAILURE(SeedBoth(std::to_string(server->port())));
    ASSERT_NO_FATAL_FAILURE(SetInvisibleB(2));
    ASSERT_NO_FATAL_FAILURE(StartA());
    win::HANDLE b = StartBSignedOn();
    ASSERT_TRUE(b);
    // The whisper that reaches B carries A's type word in its sender's reference.
    const uint16_t attested = c.typeOfA ? c.typeOfA : 0x102;
    const std::string sender =
        std::string(1, char(attested >> 8)) + char(attested & 0xFF) + std::string("\x00\x0c", 2) + kMemberA;

    ASSERT_TRUE(SendByNameToB("are you there"));
    ASSERT_TRUE(Until([&] { return Frames("->", {"are you there", sender}) == 1; }));
    const std::string notAvailable = "Sorry, this person is not available";
    // The automatic reply: string 610, and the block naming the line answered and B's address.
    const std::string block = std::string("\x00\x00\x00\x22\x00\x00\x00\x01\x00\x0d", 10) + "are you there" +
                              std::string("\x00\x0d", 2) + kMemberB;
    const std::string reply = std::string("\x00\x23", 2) + notAvailable + block;
    CIMManager& manager = MessengerOfA();
    const uint32_t memberB = places->model()->memberId(kMemberB);
    if (c.answered) {
        ASSERT_TRUE(Until([&] { return dialogs.size() == 1; })) << ::testing::PrintToString(boxes);
        EXPECT_EQ(Frames("<-", {reply}), 1u);
        EXPECT_EQ(Frames("->", {reply}), 1u);
        const win::DialogShown& notice = dialogs.front();
        EXPECT_EQ(notice.caption, "partner@buddy is away");
        ASSERT_TRUE(notice.find(CAwayNoticeDlg::kAwayMessage));
        EXPECT_EQ(notice.find(CAwayNoticeDlg::kAwayMessage)->text, notAvailable + ".");
        ASSERT_TRUE(notice.find(CAwayNoticeDlg::kMessage));
        EXPECT_EQ(notice.find(CAwayNoticeDlg::kMessage)->text, "are you there");
        EXPECT_LT(manager.FindPending(memberB), 0) << "the reply ends the wait for B's answer";
        Linger();
        EXPECT_EQ(LinesShownByB(), 0u);
    } else {
        ASSERT_TRUE(Until([&] { return LinesShownByB() == 1; })) << win::test::ReadWholeFile(traceB());
        Linger();
        EXPECT_EQ(Frames("<-", {notAvailable}), 0u);
        EXPECT_TRUE(dialogs.empty()) << dialogs.front().caption;
        EXPECT_GE(manager.FindPending(memberB), 0) << "A still waits for B's answer";
    }
    ASSERT_NO_FATAL_FAILURE(EndB(b));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

INSTANTIATE_TEST_SUITE_P(TypeWords, KestoHiddenBTest,
                         ::testing::Values(HiddenCase{"ChatClientMember0x100", 0x100, true},
                                           HiddenCase{"KestosOwn0x102", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// B's visibility keeps A out (mode 1 with A not on the Allowed list, mode 2 with A on the Not
// Allowed list): A's line reaches B's connection and disappears there, with no answer and nothing
// on B's screen. With A on the Allowed list the same line is shown. B starts again for each case;
// A stays.
TEST_F(KestoMessagesBetweenProgramsTest, BsVisibilityDropsTheLinesOfMembersItKeepsOut)
{
    struct Case
    {
        const char* name;
        int mode;
        std::vector<std::string> allowed, notAllowed;
        bool shown;
    };
    const Case cases[] = {
        {"mode 1, A not allowed", 1, {"ann@buddy"}, {}, false},
        {"mode 2, A not allowed", 2, {}, {"ann@buddy", "runner@buddy"}, false},
        {"mode 1, A allowed", 1, {"runner@buddy"}, {}, true},
    };
    ASSERT_NO_FATAL_FAILURE(StartLoggedServer());
    ASSERT_NO_FATAL_FAILURE(SeedBoth(std::to_string(server->port())));
    ASSERT_NO_FATAL_FAILURE(StartA());
    CIMManager& manager = MessengerOfA();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(SetVisibilityB(c.mode, c.allowed, c.notAllowed));
        win::HANDLE b = StartBSignedOn();
        ASSERT_TRUE(b);
        // B's lists took effect: the service keeps B out of A's sight, or not.
        EXPECT_EQ(places->model()->buddyList().seen(kMemberA, kMemberB), c.shown);
        // B's trace goes on from its earlier starts.
        const size_t shownBefore = LinesShownByB();
        const std::string line = std::string("line for ") + c.name;
        ASSERT_TRUE(SendByNameToB(line));
        ASSERT_TRUE(ServerHandedToB(line));
        if (c.shown) {
            EXPECT_TRUE(Until([&] { return LinesShownByB() > shownBefore; }))
                << win::test::ReadWholeFile(traceB());
        }
        Linger();
        EXPECT_EQ(LinesShownByB() - shownBefore, c.shown ? 1u : 0u) << win::test::ReadWholeFile(traceB());
        // Nothing came back: no automatic reply quoting the line.
        EXPECT_EQ(Frames("<-", {line}), 1u);
        EXPECT_GE(manager.FindPending(places->model()->memberId(kMemberB)), 0)
            << "A still waits for B's answer";
        ASSERT_NO_FATAL_FAILURE(EndB(b));
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.front().caption;
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A line that cannot be delivered: to a member who has left, the server reports the whisper
// undelivered (code 3) and A shows 573 filled with "This person"; while the server bars A from
// whispering (a gag), A's own library refuses the line with reason 8 and A shows nothing. Either
// way the first line no longer waits for an answer.
struct UndeliveredCase
{
    const char* name;
    bool gagged; // else B has left
};

using KestoUndeliveredTest = KestoCasesTest<UndeliveredCase>;

TEST_P(KestoUndeliveredTest, ShowsThisPersonIsNotOnlineExceptForReason8)
{
    const UndeliveredCase& c = GetParam();
    win::HANDLE b = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartBothOnLoggedServer(b));
    const uint32_t memberA = places->model()->memberId(kMemberA);
    const uint32_t memberB = places->model()->memberId(kMemberB);
    ASSERT_NE(memberB, 0u);
    CSendMessageDlg* send = OpenSendToB();
    ASSERT_TRUE(send);

    const auto u32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    if (c.gagged) {
        places->model()->gag(kMemberA, 60);
        ASSERT_TRUE(Until([&] {
            return Frames("->", {std::string("\x00\x11\x00", 3) + u32(memberA) + "\x01" + u32(60)}) == 1;
        }));
        // A takes the bar in before the member sends.
        Until([] { return false; }, std::chrono::seconds(1));
    } else {
        ASSERT_NO_FATAL_FAILURE(EndB(b));
        ASSERT_TRUE(Until([&] { return !AShowsOnline(kMemberB); }));
    }
    const std::string line = std::string("line for ") + c.name;
    Send(*send, line);
    CIMManager& manager = MessengerOfA();
    ASSERT_TRUE(Until([&] { return manager.GetSendWindowCount() == 0; }, std::chrono::seconds(10)));
    if (c.gagged) {
        Linger();
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(Frames("<-", {line}), 0u) << "the line left A";
        EXPECT_EQ(LinesShownByB(), 0u);
        ASSERT_NO_FATAL_FAILURE(EndB(b));
    } else {
        ASSERT_TRUE(Until([&] { return !boxes.empty(); })) << win::test::ReadWholeFile(traceA());
        EXPECT_EQ(boxes, std::vector<std::string>{"This person is not online right now."});
        // The server's report: A's id, the member it could not reach, code 3.
        EXPECT_EQ(Frames("->", {std::string("\x00\x06\x00", 3) + u32(memberA) + u32(memberB) +
                                std::string("\x00\x03", 2)}),
                  1u);
    }
    EXPECT_LT(manager.FindPending(memberB), 0);
    EXPECT_TRUE(dialogs.empty()) << dialogs.front().caption;
}

INSTANTIATE_TEST_SUITE_P(Reasons, KestoUndeliveredTest,
                         ::testing::Values(UndeliveredCase{"BHasLeft", false},
                                           UndeliveredCase{"AGagged", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A signs on again with its conversation with B and a Send Message window to B open. After the
// server ended A's binding the member reconnects under the same name: both windows stay, and a
// line from the conversation still reaches B. The chat client's hand-over to another member (the
// switch confirmed): every message window of A closes.
TEST_F(KestoMessagesBetweenProgramsTest, SigningOnAgainKeepsTheWindowsOnlyUnderTheSameName)
{
    win::HANDLE b = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartBothOnLoggedServer(b));
    // Send Message first: with a conversation open, a double click on B's row brings that forward.
    CSendMessageDlg* send = OpenSendToB();
    ASSERT_TRUE(send);
    CConversationWnd* conversation = OpenConversationWithB();
    ASSERT_TRUE(conversation);
    const win::HWND windows[] = {conversation->m_hWnd, send->m_hWnd};
    CIMManager& manager = MessengerOfA();
    const auto open = [&] {
        return manager.GetMessageWindowCount() == 1 && manager.GetSendWindowCount() == 1 &&
               win::IsWindow(windows[0]) && win::IsWindow(windows[1]);
    };

    // The server ends A's binding; the member reconnects.
    const size_t states = StatesFrom(kMemberA);
    places->model()->kick(kMemberA, 0);
    ASSERT_TRUE(Until([&] { return !a->App().Frame()->IsServiceUp(); }))
        << win::test::ReadWholeFile(traceA());
    // A tells the member why it was disconnected.
    ASSERT_TRUE(Until([&] { return boxes.size() == 1; }));
    EXPECT_NE(boxes.front().find("You were disconnected"), std::string::npos) << boxes.front();
    boxes.clear();
    EXPECT_TRUE(open());
    a->App().Frame()->PostMessage(win::WM_COMMAND, framecmd::kReconnect, 0);
    ASSERT_TRUE(Until([&] { return StatesFrom(kMemberA) > states && a->App().Frame()->IsServiceUp(); }))
        << win::test::ReadWholeFile(traceA());
    ASSERT_TRUE(Until([&] { return AShowsOnline(kMemberB); }));
    EXPECT_TRUE(open());
    Respond(*conversation, "still here");
    EXPECT_TRUE(ServerHandedToB("still here"));
    EXPECT_TRUE(Until([&] { return LinesShownByB() == 1; })) << win::test::ReadWholeFile(traceB());

    // The chat client signs on as another member; A asks whether to switch, and the member agrees.
    std::vector<std::string> questions;
    win::SetDialogScript([&](const win::DialogShown& d) {
        if (const win::DialogItemShown* question = d.find(CSwitchSignOnDlg::kQuestion)) {
            questions.push_back(question->text);
            d.click(win::IDOK);
            return;
        }
        dialogs.push_back(d);
        d.end(win::IDCANCEL);
    });
    ASSERT_TRUE(HandOverSignOnToA("other@buddy", "other-pw"));
    ASSERT_TRUE(Until([&] {
        return places->model()->memberId("other@buddy") && a->App().Frame()->IsServiceUp();
    })) << win::test::ReadWholeFile(traceA());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions.front().ends_with("\nNew Username: other")) << questions.front();
    EXPECT_TRUE(
        Until([&] { return manager.GetMessageWindowCount() == 0 && manager.GetSendWindowCount() == 0; }));
    for (win::HWND w : windows)
        EXPECT_FALSE(win::IsWindow(w));
    ASSERT_NO_FATAL_FAILURE(EndB(b));
    EXPECT_TRUE(dialogs.empty()) << dialogs.front().caption;
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace kesto_end_to_end
