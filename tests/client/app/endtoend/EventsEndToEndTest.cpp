// The auditorium's events in the running program, headless, on the virtual clock, with the test
// server playing the auditorium's service and the stage's host: the host's vote line opens the
// vote window and the vote reaches the service; the service's event question opens the welcome
// and lets Participate send a contribution; a stage member's queue takes an item the host
// whispers, and the answer reaches the service and the contributor.

#include "client/app/events/ProgramEvents.h"
#include "client/community/events/CAuditoriumVoteDlg.h"
#include "client/community/events/CAuditoriumWelcomeDlg.h"
#include "client/community/events/CInteractionQueueDlg.h"
#include "client/community/events/CInvitationDlg.h"
#include "client/community/events/CInviteeResponseDlg.h"
#include "client/community/events/CInviteeSelectionDlg.h"
#include "client/community/events/CParticipateDlg.h"
#include "client/community/im/CImDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/place/CPlace.h"
#include "client/room/input/CChatInputPage.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ListControls.h"
#include "platform/present/HeadlessPresenter.h"
#include "server/wire/HexText.h"
#include "server/place/DataBlock.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace eventsrun {
namespace {

using namespace firstscreen;
using zxserver::AuditoriumService;

constexpr uint16_t kHostType = 0x111, kStageType = 0x112;

std::string Hex16(size_t v)
{
    return zxserver::hexText(std::string{char(v >> 8), char(v)});
}
std::string Hex32(uint32_t v)
{
    return zxserver::hexText(std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)});
}

// The program in an auditorium of two rows, the server playing the host Hana and Eve, a guest
// of no staff type, on the stage, where every member in the place sees them.
class EventsEndToEndTest : public VirtualClockRoomTest
{
protected:
    void TearDown() override
    {
        if (scenario)
            Program().Events().CloseAll();
        VirtualClockRoomTest::TearDown();
    }

    // The program of that member type (0: an ordinary member, in the audience) with Hana and Eve
    // in the place's room, an auditorium unless said otherwise.
    void Start(uint16_t ownType, bool auditorium = true)
    {
        ASSERT_NO_FATAL_FAILURE(StartInRoom(
            {},
            [ownType](zxserver::PlaceModel& model) {
                if (ownType)
                    model.setMemberType("Runner", ownType);
            },
            auditorium ? std::optional<zxserver::AuditoriumRows>(zxserver::AuditoriumRows{2, 10, "Row"})
                       : std::nullopt));
        // An ordinary member is left in the audience: the stage is its hosts'.
        if (auditorium && !ownType) {
            ASSERT_EQ(Place().myself()->parent(), Place().list1());
        }
        const std::string place = scenario->Options().StartPlace();
        hanaId = scenario->Server().Model()->addMember(place, Place().list0()->id(), "Hana", {}, kHostType);
        eveId = scenario->Server().Model()->addMember(place, Place().list0()->id(), "Eve");
        Settle();
    }
    CPlace& Place() { return *Program().App().GetPlace(); }
    void Press(win::HWND dialog, int id)
    {
        win::SendMessage(dialog, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(dialog, id)));
        Settle();
    }
    // The member's texts the auditorium's service kept from the program (not the client's own
    // notes on arrival), as "kind text".
    std::vector<std::string> ServiceTexts()
    {
        std::vector<std::string> texts;
        for (const zxserver::AuditoriumText& t : scenario->Server().Model()->auditoriumTexts())
            if (t.member == "Runner" &&
                (t.kind == AuditoriumService::kAdd || t.kind == AuditoriumService::kVote ||
                 t.kind == AuditoriumService::kAnswer))
                texts.push_back(std::to_string(t.kind) + " " + t.text);
        return texts;
    }
    bool ServiceHolds(const std::string& text)
    {
        return scenario->Until([&] {
            for (const std::string& t : ServiceTexts())
                if (t == text)
                    return true;
            return false;
        });
    }

    uint32_t hanaId = 0;
    uint32_t eveId = 0;
};

// The host's plain line from the stage comes up in the auditorium's page, as the audience's do.
TEST_F(EventsEndToEndTest, StageAndAudienceLinesComeUpInTheAuditoriumsPage)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    CChatInputPage* page = scenario->RoomPage();
    ASSERT_NE(page, nullptr);
    const TranscriptModel& model = page->transcript.Model();
    auto shown = [&](const std::string& text) {
        return scenario->Until([&] {
            for (size_t i = 0; i < model.LineCount(); ++i)
                if (model.Line(i).text.find(text) != std::string::npos)
                    return true;
            return false;
        });
    };
    for (const char* speaker : {"Hana", "Eve"}) {
        const std::string line = std::string("Good evening from ") + speaker;
        ASSERT_TRUE(scenario->Server().Model()->sayFrom(speaker, line, ""));
        EXPECT_TRUE(shown(line)) << speaker;
    }
}

TEST_F(EventsEndToEndTest, TheHostsVoteLineOpensTheVoteAndTheVoteReachesTheService)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    const std::string line = "VOTE:: r17 Lunch,2 1 Soup hot,Salad cold,What shall we eat?";
    const std::string voteBlock = zxserver::controlBlock(6);
    // The same line from a member who is no stage staff opens nothing, though it reaches the
    // program, which sees her.
    ASSERT_NE(Place().findIndexed(eveId), nullptr);
    ASSERT_TRUE(scenario->Server().Model()->sayFrom("Eve", line, voteBlock));
    Settle();
    EXPECT_EQ(CAuditoriumVoteDlg::Open(), nullptr);

    ASSERT_TRUE(scenario->Server().Model()->sayFrom("Hana", line, voteBlock));
    ASSERT_TRUE(scenario->Until([] { return CAuditoriumVoteDlg::Open() != nullptr; })) << Boxes();
    const win::HWND vote = CAuditoriumVoteDlg::Open()->m_hWnd;
    Press(vote, CAuditoriumVoteDlg::kFirstCheck + 1);
    Press(vote, CAuditoriumVoteDlg::kVoteNow);
    EXPECT_TRUE(ServiceHolds("3 VOTE r17 1 2 ")) << testing::PrintToString(ServiceTexts()) << Boxes();
    EXPECT_EQ(CAuditoriumVoteDlg::Open(), nullptr);
}

// A vote that comes while the member works in another dialog (here Send Instant Message, opened
// by Ctrl+I) shows under it without taking the activation: the member's click and keys still go
// to that dialog, and the vote takes them once clicked.
TEST_F(EventsEndToEndTest, AVoteComingWhileAnotherDialogIsOpenLeavesItTheClicksAndKeys)
{
    using win::present::HeadlessPresenter;
    ASSERT_NO_FATAL_FAILURE(Start(0));
    HeadlessPresenter::KeyCombo({win::VK_CONTROL}, 'I');
    Settle();
    const win::HWND im = win::GetActiveWindow();
    ASSERT_NE(win::GetDlgItem(im, CImDlg::kRecipientEdit), nullptr)
        << "Ctrl+I opened no Send Instant Message";
    win::RECT imRect;
    win::GetWindowRect(im, &imRect);

    ASSERT_TRUE(scenario->Server().Model()->sayFrom("Hana", "VOTE:: r17 Lunch,2 1 Soup hot,Salad cold,What?",
                                                    zxserver::controlBlock(6)));
    ASSERT_TRUE(scenario->Until([] { return CAuditoriumVoteDlg::Open() != nullptr; })) << Boxes();
    const win::HWND vote = CAuditoriumVoteDlg::Open()->m_hWnd;
    Settle();
    Shoot("vote-under-open-dialog");
    EXPECT_TRUE(win::IsWindowVisible(vote));
    EXPECT_EQ(win::GetActiveWindow(), im) << "the vote took the activation";

    // Where the two overlap, the member's click lands in the dialog the member works in.
    win::RECT voteRect;
    win::GetWindowRect(vote, &voteRect);
    win::RECT both;
    ASSERT_TRUE(win::IntersectRect(&both, &imRect, &voteRect)) << "the test needs them to overlap";
    const win::POINT middle{(both.left + both.right) / 2, (both.top + both.bottom) / 2};
    EXPECT_EQ(win::GetAncestor(win::WindowFromPoint(middle), win::GA_ROOT), im);
    const win::HWND recipient = win::GetDlgItem(im, CImDlg::kRecipientEdit);
    win::RECT field;
    win::GetWindowRect(recipient, &field);
    HeadlessPresenter::Click({(field.left + field.right) / 2, (field.top + field.bottom) / 2});
    HeadlessPresenter::Type("Mira");
    Settle();
    char typed[32] = {};
    win::GetWindowText(recipient, typed, sizeof typed);
    EXPECT_STREQ(typed, "Mira");
    EXPECT_EQ(win::GetActiveWindow(), im);

    // A click on the vote's own part brings it up.
    win::RECT voteOnly = voteRect;
    voteOnly.top = std::max(voteRect.top, imRect.bottom);
    if (voteOnly.top >= voteOnly.bottom)
        voteOnly = voteRect, voteOnly.bottom = std::min(voteRect.bottom, imRect.top);
    if (voteOnly.top < voteOnly.bottom) {
        HeadlessPresenter::Click(
            {(voteOnly.left + voteOnly.right) / 2, (voteOnly.top + voteOnly.bottom) / 2});
        Settle();
        EXPECT_EQ(win::GetActiveWindow(), vote);
    }
    win::SendMessage(im, win::WM_CLOSE, 0, 0);
}

// The event's welcome that comes while the member writes in Send Instant Message shows under that
// dialog without taking the activation: the click on the recipient field and the name typed reach
// the dialog the member works in, and Return sends from it rather than closing the welcome.
TEST_F(EventsEndToEndTest, AWelcomeComingWhileAnotherDialogIsOpenLeavesItTheClicksAndKeys)
{
    using win::present::HeadlessPresenter;
    ASSERT_NO_FATAL_FAILURE(Start(0));
    HeadlessPresenter::KeyCombo({win::VK_CONTROL}, 'I');
    Settle();
    const win::HWND im = win::GetActiveWindow();
    ASSERT_NE(win::GetDlgItem(im, CImDlg::kRecipientEdit), nullptr)
        << "Ctrl+I opened no Send Instant Message";
    win::RECT imRect;
    win::GetWindowRect(im, &imRect);

    ASSERT_TRUE(scenario->Server().Model()->auditoriumReply(
        "Runner", AuditoriumService::kEventQuestion, "QUESTN Show 2 Question,Comment,Welcome to the show"));
    ASSERT_TRUE(scenario->Until([] { return CAuditoriumWelcomeDlg::Open() != nullptr; })) << Boxes();
    const win::HWND welcome = CAuditoriumWelcomeDlg::Open()->m_hWnd;
    Settle();
    Shoot("welcome-under-open-dialog");
    EXPECT_TRUE(win::IsWindowVisible(welcome));
    EXPECT_EQ(win::GetActiveWindow(), im) << "the welcome took the activation";

    win::RECT welcomeRect;
    win::GetWindowRect(welcome, &welcomeRect);
    win::RECT both;
    ASSERT_TRUE(win::IntersectRect(&both, &imRect, &welcomeRect)) << "the test needs them to overlap";
    const win::POINT middle{(both.left + both.right) / 2, (both.top + both.bottom) / 2};
    EXPECT_EQ(win::GetAncestor(win::WindowFromPoint(middle), win::GA_ROOT), im);
    const win::HWND recipient = win::GetDlgItem(im, CImDlg::kRecipientEdit);
    win::RECT field;
    win::GetWindowRect(recipient, &field);
    HeadlessPresenter::Click({(field.left + field.right) / 2, (field.top + field.bottom) / 2});
    HeadlessPresenter::Type("Eve");
    Settle();
    char typed[32] = {};
    win::GetWindowText(recipient, typed, sizeof typed);
    EXPECT_STREQ(typed, "Eve");
    EXPECT_EQ(win::GetActiveWindow(), im);
    EXPECT_NE(CAuditoriumWelcomeDlg::Open(), nullptr) << "the member's keys closed the welcome";
    win::SendMessage(im, win::WM_CLOSE, 0, 0);
}

TEST_F(EventsEndToEndTest, TheEventQuestionOpensTheWelcomeAndParticipateSendsTheContribution)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    EXPECT_FALSE(Program().App().Auditorium().EventQuestionHasEntries());
    ASSERT_TRUE(scenario->Server().Model()->auditoriumReply(
        "Runner", AuditoriumService::kEventQuestion, "QUESTN Show 2 Question,Comment,Welcome to the show"));
    ASSERT_TRUE(scenario->Until([] { return CAuditoriumWelcomeDlg::Open() != nullptr; })) << Boxes();
    EXPECT_TRUE(Program().App().Auditorium().EventQuestionHasEntries());

    // Participate, as the menu's command reaches the application.
    Window()->SendMessage(win::WM_COMMAND, kCmdParticipate, 0);
    Settle();
    ASSERT_NE(CParticipateDlg::Open(), nullptr);
    const win::HWND participate = CParticipateDlg::Open()->m_hWnd;
    win::SetDlgItemText(participate, CParticipateDlg::kQuestion, "Why not?");
    Press(participate, CParticipateDlg::kFirstButton + 1);
    EXPECT_TRUE(ServiceHolds("1 ADD " + Place().name() + " 2 Why not?"))
        << testing::PrintToString(ServiceTexts()) << Boxes();
    EXPECT_EQ(CParticipateDlg::Open(), nullptr);
    // The service confirms it, and the member is told under the option's name.
    EXPECT_TRUE(scenario->Until([&] {
        Settle();
        return Boxes().find("Your Comment has been received.") != std::string::npos;
    })) << Boxes();
}

TEST_F(EventsEndToEndTest, AStageMembersQueueTakesTheHostsItemAndTheAnswerReachesServiceAndContributor)
{
    ASSERT_NO_FATAL_FAILURE(Start(kStageType));
    ASSERT_EQ(Place().myself()->parent(), Place().list0()) << "on the stage";
    // A second on, so that no flood guard drops the control whisper.
    Advance(1000);
    ASSERT_TRUE(scenario->Server().Model()->whisperFrom("Hana", "Runner", "ITEM Question,r9,Eve,Why, really?",
                                                        zxserver::controlBlock(7)));
    ASSERT_TRUE(scenario->Until([] { return CInteractionQueueDlg::Open() != nullptr; })) << Boxes();
    const win::HWND queue = CInteractionQueueDlg::Open()->m_hWnd;
    const win::HWND list = win::GetDlgItem(queue, CInteractionQueueDlg::kList);
    ASSERT_EQ(win::SendMessage(list, win::LB_GETCOUNT, 0, 0), 1);
    win::SendMessage(list, win::LB_SETCURSEL, 0, 0);
    win::SendMessage(queue, win::WM_COMMAND, win::MAKEWPARAM(CInteractionQueueDlg::kList, win::LBN_SELCHANGE),
                     reinterpret_cast<win::LPARAM>(list));
    Press(queue, CInteractionQueueDlg::kRespond);
    ASSERT_NE(CInviteeResponseDlg::Open(), nullptr);
    const win::HWND response = CInviteeResponseDlg::Open()->m_hWnd;
    win::SetDlgItemText(response, CInviteeResponseDlg::kResponse, "Because.");
    Press(response, win::IDOK);

    EXPECT_TRUE(ServiceHolds("4 ANSWER r9,Because.")) << testing::PrintToString(ServiceTexts()) << Boxes();
    // The whisper to the host who sent the item (message 5): the text, block 4/22, the target.
    const std::string text = "ANSWER Question,Eve,Why, really?<,>Because.";
    const std::string whisper = zxserver::hexText(
        zxserver::hexBytes("00 05 00 | " + Hex32(Place().myself()->id()) + " | " + Hex16(text.size()) + " '" +
                         text + "' | 00 00 00 02 04 16 | " + Hex32(hanaId)));
    EXPECT_TRUE(scenario->Until([&] {
        for (const std::string& sent : scenario->Server().FramesOf("Runner", "00 05 00"))
            if (sent == whisper)
                return true;
        return false;
    })) << testing::PrintToString(scenario->Server().FramesOf("Runner", "00 05 00"));
}

// Event Invitee Selection as the program's host would use it: the name typed, then Invite or
// UnIvite.
class InviteeSelectionEndToEndTest : public EventsEndToEndTest
{
protected:
    void Choose(const std::string& name, int button)
    {
        Window()->SendMessage(win::WM_COMMAND, kCmdEventInviteeSelection, 0);
        Settle();
        ASSERT_NE(CInviteeSelectionDlg::Open(), nullptr);
        const win::HWND dialog = CInviteeSelectionDlg::Open()->m_hWnd;
        win::SetDlgItemText(dialog, CInviteeSelectionDlg::kName, name.c_str());
        win::SendMessage(dialog, win::WM_COMMAND,
                         win::MAKEWPARAM(CInviteeSelectionDlg::kName, win::EN_CHANGE),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(dialog, CInviteeSelectionDlg::kName)));
        Press(dialog, button);
    }
    std::vector<std::string> Sent(const std::string& prefix)
    {
        return scenario->Server().FramesOf("Runner", prefix);
    }
    // The frames of that prefix once the server has read at least one: a button's frames cross a
    // socket, so a loaded machine may not have delivered them when the press returns.
    std::vector<std::string> Arrived(const std::string& prefix)
    {
        scenario->Until([&] { return !Sent(prefix).empty(); });
        return Sent(prefix);
    }
};

TEST_F(InviteeSelectionEndToEndTest, TheHostInvitesTheExactNameOfNetworkTwoAndUninvites)
{
    ASSERT_NO_FATAL_FAILURE(Start(kHostType));
    // Two members the search finds by the name in any case; only the exact one is invited.
    const std::string place = scenario->Options().StartPlace();
    const uint32_t shoutId = scenario->Server().Model()->addMember(place, Place().list1()->id() + 2, "EVA",
                                                                   zxserver::ModelLocator::number(1));
    const uint32_t evaId = scenario->Server().Model()->addMember(place, Place().list1()->id() + 2, "Eva",
                                                                 zxserver::ModelLocator::number(2));
    ASSERT_TRUE(scenario->Server().Model()->setPlayedNetwork("EVA", 2));
    ASSERT_TRUE(scenario->Server().Model()->setPlayedNetwork("Eva", 2));
    Settle();

    const std::string me = Hex32(Place().myself()->id());
    const std::string stage = Hex32(Place().list0()->id());
    ASSERT_NO_FATAL_FAILURE(Choose("Eva", CInviteeSelectionDlg::kInvite));
    // Operation 28 on the own member: 1, the stage, the key (the name, network 2).
    EXPECT_EQ(Arrived("00 0f 00 00 01 " + me + " 00 1c"),
              std::vector<std::string>{zxserver::hexText(zxserver::hexBytes(
                  "00 0f 00 00 01 " + me + " 00 1c | 00 01 | " + stage + " | 00 03 'Eva' 02"))});
    // The search (message 10): the request's number 1, value 0, the name, any case, exact.
    EXPECT_EQ(Arrived("00 0a 00"),
              std::vector<std::string>{zxserver::hexText(zxserver::hexBytes(
                  "00 0a 00 | " + me + " | 00 00 00 01 | 00 00 00 00 | 00 03 'Eva' | 00 | 01"))});
    // On the answer the invitation goes to Eva alone: the place's name with block 4/3.
    const std::string name = Place().name();
    const std::string invitation =
        zxserver::hexText(zxserver::hexBytes("00 05 00 | " + me + " | " + Hex16(name.size()) + " '" + name +
                                         "' | 00 00 00 02 04 03 | " + Hex32(evaId)));
    ASSERT_TRUE(scenario->Until([&] { return !Sent("00 05 00").empty(); })) << Boxes();
    EXPECT_EQ(Sent("00 05 00"), std::vector<std::string>{invitation}) << "not EVA (" << shoutId << ")";

    ASSERT_NO_FATAL_FAILURE(Choose("Eva", CInviteeSelectionDlg::kUninvite));
    EXPECT_EQ(Arrived("00 0f 00 00 01 " + me + " 00 1d"),
              std::vector<std::string>{zxserver::hexText(zxserver::hexBytes(
                  "00 0f 00 00 01 " + me + " 00 1d | 00 01 | " + stage + " | 00 03 'Eva' 02"))});
    scenario->Until([&] { return scenario->Server().Model()->stageRequests().size() >= 2; });
    EXPECT_EQ(scenario->Server().Model()->stageRequests().size(), 2u);
}

TEST_F(InviteeSelectionEndToEndTest, AnOrdinaryMembersInviteSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    ASSERT_NO_FATAL_FAILURE(Choose("Eve", CInviteeSelectionDlg::kInvite));
    Settle();
    EXPECT_TRUE(Sent("00 0a 00").empty());
    EXPECT_TRUE(scenario->Server().Model()->stageRequests().empty());
}

// The program invited onto a stage by Hana's whisper (block 4/3 with the stage's address).
class InvitationEndToEndTest : public EventsEndToEndTest
{
protected:
    // Hana's invitation, a second after anything before (the flood guard), and its window.
    win::HWND Invited(const std::string& address)
    {
        Advance(1000);
        EXPECT_TRUE(scenario->Server().Model()->whisperFrom("Hana", "Runner", address,
                                                            zxserver::controlBlock(3), "Hana"));
        win::HWND found = nullptr;
        scenario->Until([&] { return (found = InvitationWindow()) != nullptr; });
        return found;
    }
    static win::HWND InvitationWindow()
    {
        win::HWND found = nullptr;
        win::EnumWindows(
            [](win::HWND window, win::LPARAM into) -> win::BOOL {
                if (win::IsWindowVisible(window) &&
                    win::GetDlgItem(window, CInvitationDlg::kInvitationText)) {
                    *reinterpret_cast<win::HWND*>(into) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<win::LPARAM>(&found));
        return found;
    }
    // The opcodes of the place operations the program sent from the first on.
    std::vector<std::string> OpcodesFrom(size_t first)
    {
        std::vector<std::string> opcodes;
        const std::vector<std::string> sent = scenario->Server().FramesOf("Runner", "00 0f 00");
        for (size_t i = first; i < sent.size(); ++i)
            opcodes.push_back(sent[i].substr(27, 5));
        return opcodes;
    }
    size_t OperationsSent() { return scenario->Server().FramesOf("Runner", "00 0f 00").size(); }
    bool OnStage() { return Place().myself() && Place().myself()->parent() == Place().list0(); }
};

TEST_F(InvitationEndToEndTest, AcceptInThisPlaceOnlyAsksForTheMoveOntoTheStage)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    ASSERT_FALSE(OnStage());
    const win::HWND invitation = Invited(Place().name());
    ASSERT_NE(invitation, nullptr) << Boxes();
    const size_t before = OperationsSent();
    Press(invitation, win::IDOK);
    EXPECT_FALSE(win::IsWindow(invitation));
    ASSERT_TRUE(scenario->Until([&] { return OnStage(); })) << testing::PrintToString(OpcodesFrom(before));
    // A move (operation 6), no navigation (1).
    EXPECT_EQ(OpcodesFrom(before), std::vector<std::string>{"00 06"});
}

TEST_F(InvitationEndToEndTest, AnAddressThatDiffersOnlyInCaseIsAnotherPlace)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    std::string other = Place().name();
    other.replace(other.rfind('/') + 1, 1, "L");
    ASSERT_NE(other, Place().name());
    const win::HWND invitation = Invited(other);
    ASSERT_NE(invitation, nullptr) << Boxes();
    const size_t before = OperationsSent();
    Press(invitation, win::IDOK);
    // The place opened there (operation 0), not a move in this place.
    ASSERT_TRUE(scenario->Until([&] { return Place().name() == other; })) << Place().name();
    EXPECT_EQ(OpcodesFrom(before).front(), "00 00") << testing::PrintToString(OpcodesFrom(before));
}

TEST_F(InvitationEndToEndTest, AcceptFromAnotherPlaceGoesThereOntoTheStageButNotToAFileAddress)
{
    ASSERT_NO_FATAL_FAILURE(Start(0, /*auditorium=*/false));
    const std::string stage = "http://" + scenario->Options().address + "/stage.htm";
    scenario->Server().Model()->defineAuditorium(stage, 8, {2, 10, "Row"});
    const std::string start = Place().name();

    const win::HWND refused = Invited("file:///tmp/stage.htm");
    ASSERT_NE(refused, nullptr) << Boxes();
    const size_t before = OperationsSent();
    Press(refused, win::IDOK);
    EXPECT_FALSE(win::IsWindow(refused));
    EXPECT_EQ(OpcodesFrom(before), std::vector<std::string>{});
    EXPECT_EQ(Place().name(), start);

    const win::HWND invitation = Invited(stage);
    ASSERT_NE(invitation, nullptr) << Boxes();
    Press(invitation, win::IDOK);
    ASSERT_TRUE(scenario->Until([&] { return Place().name() == stage && OnStage(); }))
        << Place().name() << " " << testing::PrintToString(OpcodesFrom(before)) << Boxes()
        << scenario->Server().Model()->view("Runner");
}

} // namespace
} // namespace eventsrun
