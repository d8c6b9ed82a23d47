// The auditorium's events as the place reaches them: the event question opening its options,
// the welcome and the Participate button, the lookup behind the "received" box, and the reset
// that closes every event dialog.

#include "client/community/events/AuditoriumEvents.h"
#include "client/community/events/CAuditoriumVoteDlg.h"
#include "client/community/events/CAuditoriumWelcomeDlg.h"
#include "client/community/events/CInteractionQueueDlg.h"
#include "client/community/events/CInviteeResponseDlg.h"
#include "client/community/events/CParticipateDlg.h"
#include "lib/tmbl/TmblBuffer.h"
#include "platform/controls/ListControls.h"
#include "tests/client/community/events/EventDialogKit.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using events_test::EventDialogTest;
using Log = std::vector<std::string>;

// The browser frame: what the Participate button would show each time it is told to follow.
struct ButtonWatch : coretest::RecordingNeighbours
{
    // Not owned. SetUp points it at the fixture's events before a test runs, because
    // UpdateParticipateButton dereferences it without a check.
    AuditoriumEvents* events = nullptr;
    // One entry for each call, in order, so comparing the whole vector checks how often the frame
    // was told as well as what it would have shown. Tests clear it to look at a single step.
    std::vector<bool> shown;
    void UpdateParticipateButton() override { shown.push_back(events->EventQuestionHasEntries()); }
};

class AuditoriumEventsTest : public EventDialogTest
{
protected:
    void SetUp() override
    {
        EventDialogTest::SetUp();
        browser.answers["FrameExists"] = true;
        browser.events = &events;
    }
    void TearDown() override
    {
        // Tests end with the welcome still open, so the dialogs are closed here, while events and
        // the site they were made with still stand, and before the base class takes its own part
        // down.
        events.CloseAuditoriumDialogs();
        EventDialogTest::TearDown();
    }

    // Declared before events on purpose: members are initialised in declaration order and events
    // is built from browser. Destruction runs the other way, so browser also outlives events.
    ButtonWatch browser;
    // The one site fills every place but the browser's. The cast picks its IParticipateDlgSite
    // side for the first.
    AuditoriumEvents events{{static_cast<IParticipateDlgSite&>(site), site, site, site, browser, site}};
};

TEST_F(AuditoriumEventsTest, TheQuestionOpensItsOptionsTheWelcomeAndTheButton)
{
    // The count says how many comma-separated options follow, and the rest is the welcome: 2 takes
    // "Question" and "Comment" and leaves "Welcome to the show+". The closing plus announces a
    // picture, which PictureExpected confirms below.
    events.OnEventQuestion("QUESTN Show 2 Question,Comment,Welcome to the show+");
    EXPECT_TRUE(events.EventQuestionHasEntries());
    EXPECT_EQ(events.GetEventQuestion(), "QUESTN Show 2 Question,Comment,Welcome to the show+");
    // One true entry: the frame is told once, and only after the options are stored, since the
    // watch reads them at the moment of the call.
    EXPECT_EQ(browser.shown, std::vector<bool>{true});
    ASSERT_TRUE(events.WelcomeDialogOpen());
    EXPECT_TRUE(CAuditoriumWelcomeDlg::Open()->PictureExpected());
    // Opened so that the next question has a Participate dialog to close.
    events.OpenParticipateDialog();
    EXPECT_NE(CParticipateDlg::Open(), nullptr);

    // The next question clears this one and closes Participate; count 0 still welcomes.
    events.OnEventQuestion("QUESTN Show 0 Hello again");
    EXPECT_FALSE(events.EventQuestionHasEntries());
    EXPECT_EQ(CParticipateDlg::Open(), nullptr);
    // The log runs on from the first question. A single false is added, so clearing the old
    // options and taking in the new text tell the frame once between them, not twice.
    EXPECT_EQ(browser.shown, (std::vector<bool>{true, false}));
    ASSERT_TRUE(events.WelcomeDialogOpen());
    EXPECT_FALSE(CAuditoriumWelcomeDlg::Open()->PictureExpected());
    // With no options stored the call opens nothing, so the button and the dialog follow the same
    // condition.
    events.OpenParticipateDialog();
    EXPECT_EQ(CParticipateDlg::Open(), nullptr);
}

TEST_F(AuditoriumEventsTest, AMalformedOrUnknownQuestionLeavesItCleared)
{
    struct Case
    {
        const char* what;
        const char* text;
        Log log;
    };
    // The seven options of the first case match their number, so it is the count itself that is
    // refused. Only the unknown event tells the user something; the other two are dropped without
    // a box.
    const Case cases[] = {
        {"count 7", "QUESTN Show 7 a,b,c,d,e,f,g,Hi", {}},
        {"cut short", "QUESTN Show", {}},
        {"the unknown event", "QUESTN UNKNOWNEVENT 1 a,Hi", {"PostBox(This Auditorium is not active. Try again later.)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a good question with Participate open; otherwise the cleared state
        // checked below could simply be the state before the call.
        events.OnEventQuestion("QUESTN Show 1 Question,");
        events.OpenParticipateDialog();
        // Drops the true entry of the good question, so the check below counts only what the bad
        // one causes.
        browser.shown.clear();
        events.OnEventQuestion(c.text);
        EXPECT_FALSE(events.EventQuestionHasEntries());
        EXPECT_EQ(events.InteractionTypeName(1), "");
        EXPECT_EQ(CParticipateDlg::Open(), nullptr);
        // The frame is told even when the text is refused, or a button shown for the earlier
        // question would stay with no options behind it.
        EXPECT_EQ(browser.shown, std::vector<bool>{false});
        EXPECT_FALSE(events.WelcomeDialogOpen());
        EXPECT_EQ(site.Take(), c.log);
    }
}

TEST_F(AuditoriumEventsTest, TheReceivedBoxNamesOnlyAnOptionOfTheOpenQuestion)
{
    // No open question: nothing to name, so the place shows no box.
    EXPECT_EQ(events.InteractionTypeName(1), "");
    events.OnEventQuestion("QUESTN Show 2 Question,Comment,");
    struct Case
    {
        int option;
        const char* name;
    };
    // Options are numbered from 1. With two stored, 3 is the first number past the end and 6 lies
    // well beyond it; both give an empty name.
    constexpr Case cases[] = {{1, "Question"}, {2, "Comment"}, {3, ""}, {6, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(events.InteractionTypeName(c.option), c.name) << c.option;
}

TEST_F(AuditoriumEventsTest, TheResetClosesEveryEventDialogAndTheQuestionGoes)
{
    events.OnEventQuestion("QUESTN Show 2 Question,Comment,Welcome");
    events.OpenParticipateDialog();
    // Ballot r1, title T, two options of which one may be ticked, "a b" and "c d", then the
    // question.
    events.ReplaceVoteDialog("VOTE:: r1 T,2 1 a b,c d,Q?");
    // A malformed ITEM opens no queue; a good one does.
    events.AddInteractionItem(7, "ITEM Question,r9");
    EXPECT_EQ(CInteractionQueueDlg::Open(), nullptr);
    events.AddInteractionItem(7, "ITEM Question,r9,bob,Why?");
    ASSERT_NE(CInteractionQueueDlg::Open(), nullptr);
    const win::HWND queue = CInteractionQueueDlg::Open()->m_hWnd;
    // LB_SETCURSEL sends the parent no LBN_SELCHANGE, so Respond is pressed here without the
    // dialog having been notified of the selection.
    win::SendMessage(win::GetDlgItem(queue, CInteractionQueueDlg::kList), win::LB_SETCURSEL, 0, 0);
    Press(queue, CInteractionQueueDlg::kRespond);
    // The five are the welcome, Participate, the vote, the queue and the response that Respond
    // opened.
    EXPECT_EQ(TopLevelWindows().size(), 5u);
    EXPECT_NE(CAuditoriumVoteDlg::Open(), nullptr);
    EXPECT_NE(CInviteeResponseDlg::Open(), nullptr);

    browser.shown.clear();
    events.CloseAuditoriumDialogs();
    events.ClearEventQuestion();
    EXPECT_EQ(CAuditoriumVoteDlg::Open(), nullptr);
    EXPECT_EQ(CAuditoriumWelcomeDlg::Open(), nullptr);
    EXPECT_EQ(CParticipateDlg::Open(), nullptr);
    EXPECT_EQ(CInteractionQueueDlg::Open(), nullptr);
    EXPECT_EQ(CInviteeResponseDlg::Open(), nullptr);
    EXPECT_TRUE(TopLevelWindows().empty());
    EXPECT_FALSE(events.EventQuestionHasEntries());
    EXPECT_EQ(events.InteractionTypeName(1), "");
    // The place's reset then has the frame follow the question: the button goes.
    browser.UpdateParticipateButton();
    // One entry only: neither closing the dialogs nor clearing the question told the frame, so the
    // caller has to do it. It must come after the clearing, since the frame reads the options when
    // told.
    EXPECT_EQ(browser.shown, std::vector<bool>{false});
}

TEST_F(AuditoriumEventsTest, TheWelcomePictureArrivesAsBytes)
{
    const TmblBuffer none;
    events.SetWelcomeEvent(none); // no welcome: nothing to do
    events.OnEventQuestion("QUESTN Show 1 Question,Hi+");
    ASSERT_TRUE(events.WelcomeDialogOpen());
    // With a welcome open, an empty buffer still counts as the answer to the announced picture: it
    // brings none, but the dialog stops expecting one.
    events.SetWelcomeEvent(none);
    EXPECT_FALSE(CAuditoriumWelcomeDlg::Open()->PictureExpected());
}

} // namespace
