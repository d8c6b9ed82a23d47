// The vote window: its rows laid out in the group box (grown for many options), the ticking
// rules of one and of several choices, and Vote Now with and without the auditorium service.

#include "client/community/events/CAuditoriumVoteDlg.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/community/events/EventDialogKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using community_test::ItemText;
using events_test::EventDialogTest;
using Log = std::vector<std::string>;

// At most one vote is reachable at a time, through the static Open of the dialog. Tests therefore
// end one vote before they make the next.
class CAuditoriumVoteDlgTest : public EventDialogTest
{
protected:
    void TearDown() override
    {
        // Also runs after tests whose dialog has already closed itself, so End has to accept that
        // no vote is open.
        CAuditoriumVoteDlg::End();
        EventDialogTest::TearDown();
    }

    // A vote of count options ("Option_k note k") of which maxSelect may be ticked.
    win::HWND Open(int count, int maxSelect, const char* title = "Lunch")
    {
        // A number below ten is followed by a blank, a larger one by a comma. Open(3, 2) begins
        // "VOTE:: r17 Lunch,3 2 Option_1 note 1," and Open(10, 1) begins "VOTE:: r17 Lunch,10,1
        // Option_1 note 1,".
        std::string line = "VOTE:: r17 " + std::string(title) + "," + std::to_string(count) +
                           (count < 10 ? " " : ",") + std::to_string(maxSelect) + (maxSelect < 10 ? " " : ",");
        // The first blank parts an option from its note, so a blank inside the option is written
        // as an underscore: "Option_1 note 1" is shown as "Option 1" beside "note 1".
        for (int k = 1; k <= count; ++k)
            line += "Option_" + std::to_string(k) + " note " + std::to_string(k) + ",";
        line += "What shall we eat?";
        EXPECT_TRUE(CAuditoriumVoteDlg::Make(line, static_cast<IParticipateDlgSite&>(site), site));
        return CAuditoriumVoteDlg::Open() ? CAuditoriumVoteDlg::Open()->m_hWnd : nullptr;
    }
    // Options count from 1 and control ids run on from the first, so option 1 is kFirstCheck
    // itself and option 3 is kFirstCheck + 2. Note works the same way.
    static int Check(int option) { return CAuditoriumVoteDlg::kFirstCheck + option - 1; }
    static int Note(int option) { return CAuditoriumVoteDlg::kFirstNote + option - 1; }
};

TEST_F(CAuditoriumVoteDlgTest, RowsShareTheGroupBoxWhichGrowsWithTheDialogForManyOptions)
{
    struct Case
    {
        int count;
        bool grows;
    };
    constexpr Case cases[] = {{1, false}, {5, false}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A vote of one option never needs more room than the template gives, so its group box and
        // window supply the sizes that growth is measured against.
        win::RECT templateGroup{}, templateWindow{};
        {
            const win::HWND plain = Open(1, 1);
            win::GetWindowRect(plain, &templateWindow);
            // The template's group box, before any growth.
            templateGroup = Rect(plain, CAuditoriumVoteDlg::kOptionsGroup);
            // Ended before the vote under test is made, so that Open below returns the new dialog
            // and not this one.
            CAuditoriumVoteDlg::End();
        }
        const win::HWND dialog = Open(c.count, 1);
        ASSERT_NE(dialog, nullptr);
        const win::RECT group = Rect(dialog, CAuditoriumVoteDlg::kOptionsGroup);
        const win::RECT first = Rect(dialog, Check(1));
        const int h = first.bottom - first.top;
        // Each row asks for its own height plus 4, and the box for 14 more. With rows 16 high, ten
        // options would need (16 + 4) * 10 + 14 = 214.
        const int needed = (h + 4) * c.count + 14;
        win::RECT window{};
        win::GetWindowRect(dialog, &window);
        const int templateHeight = templateGroup.bottom - templateGroup.top;
        // Checks the table against the real font and template: should either change so that five
        // rows no longer fit, this line fails before the layout checks confuse matters.
        EXPECT_EQ(needed > templateHeight, c.grows);
        EXPECT_EQ(group.bottom - group.top, c.grows ? needed : templateHeight);
        // The window gains exactly what the group box gains, so whatever lies below the box keeps
        // its room.
        EXPECT_EQ((window.bottom - window.top) - (templateWindow.bottom - templateWindow.top),
                  c.grows ? needed - templateHeight : 0);
        // What the rows and the 10 at the top leave over is shared among count + 1 gaps, rounded
        // down. In a grown box that is 4 * count + 4, so ten options give 44 / 11 = 4; a box that
        // did not grow spreads its rows wider.
        const int gap = (group.bottom - h * c.count - group.top - 10) / (c.count + 1);
        for (int k = 1; k <= c.count; ++k) {
            SCOPED_TRACE(k);
            const win::RECT check = Rect(dialog, Check(k));
            const win::RECT note = Rect(dialog, Note(k));
            // Row 1 starts one gap below the 10 at the top, and each further row is a row height
            // plus a gap lower. With height 16 and gap 4, rows 1 and 2 start 14 and 34 below the
            // top of the box.
            EXPECT_EQ(check.top, group.top + gap + 10 + (k - 1) * (h + gap));
            EXPECT_EQ(check.left, first.left);
            EXPECT_EQ(check.right - check.left, first.right - first.left);
            EXPECT_EQ(note.top, check.top);
            EXPECT_EQ(ItemText(dialog, Check(k)), "Option " + std::to_string(k));
            EXPECT_EQ(ItemText(dialog, Note(k)), "note " + std::to_string(k));
            EXPECT_TRUE(win::IsWindowVisible(win::GetDlgItem(dialog, Check(k))));
        }
        EXPECT_LE(Rect(dialog, Check(c.count)).bottom, group.bottom);
        // Only the options of the vote get controls. At kMaxOptions the next id is outside the
        // check boxes' range, so looking it up would prove nothing.
        if (c.count < VoteText::kMaxOptions) {
            EXPECT_EQ(win::GetDlgItem(dialog, Check(c.count + 1)), nullptr);
        }
        EXPECT_EQ(ItemText(dialog, CAuditoriumVoteDlg::kQuestion), "What shall we eat?");
        if (c.count == 10) {
            // Lets waiting messages, painting among them, be handled before the screen is saved.
            win::test::Pump();
            const win::test::TempFolder pictures("zx-auditorium-vote");
            const std::string shot = pictures.path("zx-auditorium-vote-10.png");
            ASSERT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window));
        }
        CAuditoriumVoteDlg::End();
    }
}

TEST_F(CAuditoriumVoteDlgTest, CaptionAndGroupBoxTellTheTitleAndHowManyMayBeTicked)
{
    const win::HWND one = Open(3, 1);
    EXPECT_EQ(ItemText(one, CAuditoriumVoteDlg::kOptionsGroup), "Vote options (select one)");
    char caption[64] = {};
    win::GetWindowText(one, caption, int(sizeof caption));
    EXPECT_STREQ(caption, "Auditorium Vote: Lunch");
    CAuditoriumVoteDlg::End();
    const win::HWND two = Open(3, 2);
    // The number is how many may be ticked, not how many options there are: 2 of the 3 here.
    EXPECT_EQ(ItemText(two, CAuditoriumVoteDlg::kOptionsGroup), "Vote options (select up to 2 options)");
}

TEST_F(CAuditoriumVoteDlgTest, OneChoiceKeepsOneTick)
{
    const win::HWND dialog = Open(3, 1);
    // The second press on 3 matters: the box is already ticked and has to stay so, as a radio
    // button would, instead of toggling off.
    for (int option : {2, 3, 3}) {
        Press(dialog, Check(option));
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Checked(dialog, Check(k)), k == option) << option << " then " << k;
    }
    EXPECT_EQ(CAuditoriumVoteDlg::Open()->Selected(), std::vector<int>{3});
    Press(dialog, CAuditoriumVoteDlg::kVoteNow);
    // After the ballot's id comes the number of ticks and then each ticked option with a blank
    // behind it: one tick, option 3. Vote Now also closes the dialog.
    EXPECT_EQ(site.Take(), Log{"Send(3, VOTE r17 1 3 )"});
    EXPECT_FALSE(win::IsWindow(dialog));
}

TEST_F(CAuditoriumVoteDlgTest, SeveralChoicesRefuseOneTooManyAndSendInTickingOrder)
{
    const win::HWND dialog = Open(3, 2);
    Press(dialog, Check(1));
    Press(dialog, Check(2));
    EXPECT_TRUE(site.Take().empty());
    // The third tick goes past the limit of 2. It is taken back, the user is told, and the focus
    // returns to the first option; the two earlier ticks stay.
    Press(dialog, Check(3));
    EXPECT_EQ(site.Take(), Log{"Box(Please select up to 2 vote option(s).)"});
    EXPECT_FALSE(Checked(dialog, Check(3)));
    EXPECT_EQ(win::GetFocus(), win::GetDlgItem(dialog, Check(1)));
    // Unticking 1 makes room, so the same press on 3 that was refused above now succeeds.
    Press(dialog, Check(1));
    Press(dialog, Check(3));
    EXPECT_FALSE(Checked(dialog, Check(1)));
    EXPECT_TRUE(Checked(dialog, Check(3)));
    Press(dialog, CAuditoriumVoteDlg::kVoteNow);
    // Option 1 has left the selection altogether: two ticks, 2 and then 3, in the order they were
    // made.
    EXPECT_EQ(site.Take(), Log{"Send(3, VOTE r17 2 2 3 )"});
    EXPECT_EQ(CAuditoriumVoteDlg::Open(), nullptr);
}

TEST_F(CAuditoriumVoteDlgTest, SelectionOrderIsTheOrderTicked)
{
    const win::HWND dialog = Open(3, 3);
    Press(dialog, Check(3));
    Press(dialog, Check(1));
    Press(dialog, CAuditoriumVoteDlg::kVoteNow);
    // Two ticks, with 3 ahead of 1 because it was ticked first. Sorting the selection by option
    // number would break this.
    EXPECT_EQ(site.Take(), Log{"Send(3, VOTE r17 2 3 1 )"});
}

TEST_F(CAuditoriumVoteDlgTest, VoteNowWithNothingTickedOrNoServiceTellsWhy)
{
    const win::HWND dialog = Open(3, 2);
    // Nothing ticked gets the same message as one too many, and the dialog stays open so the user
    // can still choose.
    Press(dialog, CAuditoriumVoteDlg::kVoteNow);
    EXPECT_EQ(site.Take(), Log{"Box(Please select up to 2 vote option(s).)"});
    EXPECT_TRUE(win::IsWindow(dialog));
    EXPECT_EQ(win::GetFocus(), win::GetDlgItem(dialog, Check(1)));

    // From here the site has no service to send through. Unlike an empty selection this ends the
    // dialog: the user is told, nothing is sent and the window closes.
    site.keepsService = false;
    Press(dialog, Check(2));
    Press(dialog, CAuditoriumVoteDlg::kVoteNow);
    EXPECT_EQ(site.Take(), Log{"Box(This Auditorium is not active. Try again later.)"});
    EXPECT_FALSE(win::IsWindow(dialog));
}

TEST_F(CAuditoriumVoteDlgTest, CancelSendsNothingAndAMalformedLineOpensNothing)
{
    const win::HWND dialog = Open(2, 1);
    // Ticked first, so that Cancel has a selection it could wrongly send.
    Press(dialog, Check(1));
    Press(dialog, win::IDCANCEL);
    EXPECT_FALSE(win::IsWindow(dialog));
    EXPECT_TRUE(site.Take().empty());
    // Eleven options are announced and one is given. Make has to return false and leave neither a
    // window nor an open vote behind.
    EXPECT_FALSE(CAuditoriumVoteDlg::Make("VOTE:: r17 Lunch,11 1 a b,",
                                          static_cast<IParticipateDlgSite&>(site), site));
    EXPECT_EQ(CAuditoriumVoteDlg::Open(), nullptr);
    EXPECT_TRUE(TopLevelWindows().empty());
}

} // namespace
