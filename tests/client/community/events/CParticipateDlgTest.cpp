// Participate: one button per option spread over the dialog (widened for many), the prompt
// naming the options, and a button sending the typed text as its option in an ADD text.

#include "client/community/events/CParticipateDlg.h"
#include "client/community/events/EventQuestion.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/community/events/EventDialogKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using community_test::ItemText;
using events_test::EventDialogTest;
using Log = std::vector<std::string>;

// Runs the dialog over a recording site: each test opens a question with its labels, presses
// buttons or reads controls, then compares what the site logged. The open dialog is reached
// through the class itself, not through an object the fixture holds, so tests close it by End
// before opening another. The question and the site belong to the fixture and outlive each dialog.
class CParticipateDlgTest : public EventDialogTest
{
protected:
    // The dialog goes before the base class takes the screen down. Ending it here also covers a
    // test that an ASSERT left early, so the next test starts without a dialog.
    void TearDown() override
    {
        CParticipateDlg::End();
        EventDialogTest::TearDown();
    }

    // The site is passed twice because it plays two parts: the place the dialog sends to and the
    // taker of its message boxes. A failed Make is noted but does not stop the test, and the
    // answer is then nullptr, so callers that go on to use the window should check it.
    win::HWND Open(std::vector<std::string> labels)
    {
        question.Open("the question", std::move(labels));
        EXPECT_TRUE(CParticipateDlg::Make(site, site, question));
        return CParticipateDlg::Open() ? CParticipateDlg::Open()->m_hWnd : nullptr;
    }

    // Starts without an open question, which NoOpenQuestionOpensNothing relies on.
    EventQuestion question;
};

TEST_F(CParticipateDlgTest, ButtonsSpreadOverTheDialogWhichWidensForMany)
{
    struct Case
    {
        std::vector<std::string> labels;
        bool widens;
    };
    const Case cases[] = {
        {{"Question"}, false},
        {{"Question", "Comment", "Idea", "Praise", "Complaint", "Joke"}, true},
    };
    // The one-button dialog gives the measures the others are compared with. Growth is a
    // difference from this width, so it has to be measured and closed before the cases run.
    win::RECT plainCancel{}, plainEdit{}, plainPrompt{}, plainClient{};
    {
        const win::HWND plain = Open({"Question"});
        plainCancel = Rect(plain, win::IDCANCEL);
        plainEdit = Rect(plain, CParticipateDlg::kQuestion);
        plainPrompt = Rect(plain, CParticipateDlg::kPrompt);
        plainClient = Client(plain);
        CParticipateDlg::End();
    }
    for (const Case& c : cases) {
        const int count = int(c.labels.size());
        SCOPED_TRACE(count);
        const win::HWND dialog = Open(c.labels);
        ASSERT_NE(dialog, nullptr);
        const win::RECT first = Rect(dialog, CParticipateDlg::kFirstButton);
        const int w = first.right - first.left;
        const win::RECT client = Client(dialog);
        // Each button needs its width and 8 pixels, with 8 more at the end: six buttons of 75 need
        // 83 * 6 + 8 = 506. In a plain client area 400 wide that is a growth of 106; where the
        // buttons fit already, the growth is 0 and not negative.
        const int growth = std::max(0, (w + 8) * count + 8 - plainClient.right);
        EXPECT_EQ(growth > 0, c.widens);
        EXPECT_EQ(client.right, plainClient.right + growth);
        // Cancel keeps its distance from the right edge and so moves by the whole growth, while
        // the edit field and the prompt stay centred and move by half, rounded down.
        EXPECT_EQ(Rect(dialog, win::IDCANCEL).left, plainCancel.left + growth);
        EXPECT_EQ(Rect(dialog, CParticipateDlg::kQuestion).left, plainEdit.left + growth / 2);
        EXPECT_EQ(Rect(dialog, CParticipateDlg::kPrompt).left, plainPrompt.left + growth / 2);
        // What the buttons leave free is shared among count + 1 gaps, the two outer ones included.
        // In a widened dialog six buttons leave 56 pixels for seven gaps, which is exactly 8 each.
        const int gap = (client.right - w * count) / (count + 1);
        for (int i = 0; i < count; ++i) {
            const win::RECT button = Rect(dialog, CParticipateDlg::kFirstButton + i);
            EXPECT_EQ(button.left, gap + i * (w + gap)) << i;
            EXPECT_EQ(button.top, first.top) << i;
            EXPECT_EQ(button.right - button.left, w) << i;
            EXPECT_EQ(ItemText(dialog, CParticipateDlg::kFirstButton + i), c.labels[size_t(i)]);
        }
        // The frame reaches half a gap beyond the outer buttons on both sides, so its place
        // follows from the gap and not from a fixed margin.
        const win::RECT frame = Rect(dialog, CParticipateDlg::kSendAsFrame);
        EXPECT_EQ(frame.left, gap / 2);
        EXPECT_EQ(frame.right, client.right - gap / 2);
        EXPECT_EQ(frame.top, first.top - 20);
        EXPECT_EQ(frame.bottom, first.bottom + 15);
        EXPECT_EQ(win::GetFocus(), win::GetDlgItem(dialog, CParticipateDlg::kQuestion));
        // Pumping first lets the dialog paint before the screen is read. Only the saving is
        // checked; the picture is not compared with a reference.
        if (c.widens) {
            win::test::Pump();
            win::RECT window{};
            win::GetWindowRect(dialog, &window);
            const win::test::TempFolder pictures("zx-participate");
            const std::string shot = pictures.path("zx-participate-6.png");
            ASSERT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window));
        }
        CParticipateDlg::End();
    }
}

TEST_F(CParticipateDlgTest, ThePromptNamesTheOptions)
{
    const win::HWND one = Open({"Question"});
    EXPECT_EQ(ItemText(one, CParticipateDlg::kPrompt),
              "Type your Question here, then click on the appropriate button below to send it to the stage.");
    CParticipateDlg::End();
    // The whole sentence is compared, so the commas and the two blanks before "or" count as well.
    const win::HWND three = Open({"Question", "Comment", "Idea"});
    EXPECT_EQ(ItemText(three, CParticipateDlg::kPrompt),
              "Type your Question, Comment,  or Idea here, then click on the appropriate button below to send it "
              "to the stage.");
}

// Goes through both outcomes on one dialog: a press without text leaves it open for another try, a
// press with text sends and closes it.
TEST_F(CParticipateDlgTest, AButtonSendsTheTextAsItsOption)
{
    const win::HWND dialog = Open({"Question", "Comment"});
    // An empty text asks for it by the option's name.
    Press(dialog, CParticipateDlg::kFirstButton + 1);
    // Take also empties the log, so the check after the second press sees only what that press
    // caused.
    EXPECT_EQ(site.Take(), Log{"Box(Please enter your Comment.)"});
    EXPECT_TRUE(win::IsWindow(dialog));
    EXPECT_EQ(win::GetFocus(), win::GetDlgItem(dialog, CParticipateDlg::kQuestion));

    // "<,>" separates the parts of other texts to the service, so typed text must not carry it:
    // "Why<,>not" goes out as "Why,not".
    win::SetDlgItemText(dialog, CParticipateDlg::kQuestion, "Why<,>not");
    win::SendMessage(win::GetDlgItem(dialog, CParticipateDlg::kAnonymous), win::BM_SETCHECK, win::BST_CHECKED, 0);
    Press(dialog, CParticipateDlg::kFirstButton + 1);
    // The second button sends option 2, since options count from one while button ids count from
    // kFirstButton. The checked box adds "-a", and the idle count is reset after the send.
    EXPECT_EQ(site.Take(), (Log{"Send(1, ADD http://x/aud 2 -a Why,not)", "ResetIdleCount"}));
    EXPECT_FALSE(win::IsWindow(dialog));
}

TEST_F(CParticipateDlgTest, WithoutTheServiceItTellsAndCloses)
{
    // The site now refuses the send and logs nothing for it, so the box is the only entry: no
    // ResetIdleCount follows a failed send.
    site.keepsService = false;
    const win::HWND dialog = Open({"Question"});
    win::SetDlgItemText(dialog, CParticipateDlg::kQuestion, "Hello");
    Press(dialog, CParticipateDlg::kFirstButton);
    EXPECT_EQ(site.Take(), Log{"Box(This Auditorium is not active. Try again later.)"});
    // Unlike an empty text, a missing service closes the dialog, and the typed text goes with it.
    EXPECT_FALSE(win::IsWindow(dialog));
}

TEST_F(CParticipateDlgTest, NoOpenQuestionOpensNothing)
{
    EXPECT_FALSE(CParticipateDlg::Make(site, site, question));
    EXPECT_EQ(CParticipateDlg::Open(), nullptr);
    EXPECT_TRUE(TopLevelWindows().empty());
}

} // namespace
