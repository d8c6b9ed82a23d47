// The Duration dialog of a moderator's action: the entries each kind offers, the minutes each
// entry stands for, and the number typed for "other", which must be a whole number of minutes
// from one to "forever".

#include "client/community/dialogs/CDurationDlg.h"
#include "platform/controls/ListControls.h"
#include "tests/client/community/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using community_test::ItemVisible;
using community_test::kLeftOpen;
using community_test::RunScripted;

// Runs the real modal dialog under a script and checks both what it shows and what it hands on.
// RunScripted opens the dialog, passes the open window to the test's lambda and returns how the
// run ended: IDOK, or kLeftOpen when OK was refused. Inside the lambda Entries reads the list and
// Choose picks from it by the same index. After the run the dialog object is asked for Duration()
// and Comment(). Each table row builds its own dialog, but the messages gathered in boxes belong
// to the fixture and carry over between rows unless they are cleared.
class CDurationDlgTest : public community_test::SmallDialogTest
{
protected:
    static std::vector<std::string> Entries(win::HWND dialog)
    {
        const win::HWND list = win::GetDlgItem(dialog, CDurationDlg::kDurationList);
        std::vector<std::string> entries;
        const int count = int(win::SendMessage(list, win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXTLEN leaves out the terminating null while LB_GETTEXT writes it, so the
            // buffer is one byte longer: 8 for "forever".
            std::string text(size_t(win::SendMessage(list, win::LB_GETTEXTLEN, win::WPARAM(i), 0)) + 1, '\0');
            win::SendMessage(list, win::LB_GETTEXT, win::WPARAM(i),
                             reinterpret_cast<win::LPARAM>(text.data()));
            // The null goes again, since a std::string that still held it would not equal "60".
            text.resize(text.size() - 1);
            entries.push_back(text);
        }
        return entries;
    }

    // The member picks an entry of the list.
    static void Choose(const win::DialogShown& shown, int index)
    {
        const win::HWND list = win::GetDlgItem(shown.dialog, CDurationDlg::kDurationList);
        // LB_SETCURSEL sends no LBN_SELCHANGE by itself, so the notification is sent by hand
        // below. The selection comes first, so that it is in place when the dialog hears of the
        // change.
        win::SendMessage(list, win::LB_SETCURSEL, win::WPARAM(index), 0);
        win::SendMessage(shown.dialog, win::WM_COMMAND,
                         win::MAKEWPARAM(CDurationDlg::kDurationList, win::LBN_SELCHANGE),
                         reinterpret_cast<win::LPARAM>(list));
    }
};

TEST_F(CDurationDlgTest, EachKindOffersItsEntriesUnderItsCaption)
{
    struct Case
    {
        int kind;
        bool foreverOnly;
        const char* caption;
        std::vector<std::string> entries;
    };
    // The position in each list is the index the other tests pass to Choose. Only kEject offers
    // "forever" beside the numbers, yet with foreverOnly set a gag offers it too, as its single
    // entry.
    const Case cases[] = {
        {CDurationDlg::kEject, false, "Eject Duration", {"60", "120", "other", "forever"}},
        {CDurationDlg::kGag, false, "Gag Duration", {"60", "120", "other"}},
        {CDurationDlg::kBanAvatar, false, "Avatar Duration", {"60", "120", "other"}},
        {CDurationDlg::kEject, true, "Eject Duration", {"forever"}},
        {CDurationDlg::kGag, true, "Gag Duration", {"forever"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.foreverOnly ? ", forever only" : ""));
        CDurationDlg dialog(c.kind, c.foreverOnly, nullptr);
        RunScripted(dialog, [&](const win::DialogShown& shown) {
            EXPECT_EQ(shown.caption, c.caption);
            EXPECT_EQ(Entries(shown.dialog), c.entries);
            EXPECT_FALSE(ItemVisible(shown.dialog, CDurationDlg::kOtherEdit));
            // The script has to end the dialog itself; Cancel does so without choosing an entry.
            shown.click(win::IDCANCEL);
        });
    }
}

// The comment typed before the entry is chosen stays.
TEST_F(CDurationDlgTest, AnEntryGivesItsMinutesAndKeepsTheComment)
{
    struct Case
    {
        int index;
        int minutes;
    };
    // Index 2 is "other" and has its own test. Index 3 exists only in the kEject list, which is
    // why that kind is used here. Its 262800 minutes are 182.5 days of 1440 minutes, the same
    // number that bounds a typed duration.
    for (const Case c : {Case{0, 60}, Case{1, 120}, Case{3, 262800}}) {
        SCOPED_TRACE(c.index);
        CDurationDlg dialog(CDurationDlg::kEject, false, nullptr);
        const win::INT_PTR result = RunScripted(dialog, [&](const win::DialogShown& shown) {
            shown.setText(CDurationDlg::kCommentEdit, "flooding");
            // Going through "other" first brings up the number box, so the check below shows that
            // the second pick hides it again and that its minutes win.
            Choose(shown, CDurationDlg::kOtherIndex);
            Choose(shown, c.index);
            EXPECT_FALSE(ItemVisible(shown.dialog, CDurationDlg::kOtherEdit));
            shown.click(win::IDOK);
        });
        EXPECT_EQ(result, win::IDOK);
        EXPECT_EQ(dialog.Duration(), c.minutes);
        EXPECT_EQ(dialog.Comment(), "flooding");
    }
    // Nothing clears boxes inside the loop, so this one check covers all three runs.
    EXPECT_TRUE(boxes.empty());
}

// A negative number or 0 would reach the server as a huge or a permanent action.
TEST_F(CDurationDlgTest, OtherTakesWholeMinutesFromOneToForever)
{
    struct Case
    {
        const char* typed;
        int minutes; // 0: the dialog stays open with the message
        const char* message;
    };
    // Two refusals are told apart: text that is no number, the empty one included, and a number
    // out of range. The rows stand on both sides of each limit: 0 and 262801 are refused, 1 and
    // 262800 are taken.
    const Case cases[] = {
        {"abc", 0, "Please enter an integer."},
        {"", 0, "Please enter an integer."},
        {"-5", 0, "Please enter an integer between 1 and 262800."},
        {"0", 0, "Please enter an integer between 1 and 262800."},
        {"262801", 0, "Please enter an integer between 1 and 262800."},
        {"1", 1, nullptr},
        {"90", 90, nullptr},
        {"262800", 262800, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        // The refused rows compare the whole list with a single message, so one left from the row
        // before would make two and fail.
        boxes.clear();
        CDurationDlg dialog(CDurationDlg::kGag, false, nullptr);
        const win::INT_PTR result = RunScripted(dialog, [&](const win::DialogShown& shown) {
            Choose(shown, CDurationDlg::kOtherIndex);
            EXPECT_TRUE(ItemVisible(shown.dialog, CDurationDlg::kOtherEdit));
            EXPECT_EQ(community_test::ItemText(shown.dialog, CDurationDlg::kOtherEdit), "");
            shown.setText(CDurationDlg::kOtherEdit, c.typed);
            shown.click(win::IDOK);
        });
        if (c.minutes == 0) {
            // OK must leave the dialog up after a refusal, with exactly one message shown.
            EXPECT_EQ(result, kLeftOpen);
            EXPECT_EQ(boxes, std::vector<std::string>{c.message});
        } else {
            EXPECT_EQ(result, win::IDOK);
            EXPECT_EQ(dialog.Duration(), c.minutes);
            EXPECT_TRUE(boxes.empty());
        }
    }
}

} // namespace
