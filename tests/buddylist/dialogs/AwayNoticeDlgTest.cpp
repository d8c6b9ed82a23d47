// The away notice (197) as the messenger opens it: the away message shown up to 70 characters,
// the label and caption by the member's names, OK refused without a text, and the two answers.

#include "buddylist/dialogs/CAwayNoticeDlg.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "tests/platform/user/wm/WmTestSupport.h"

namespace {

// Opens the real dialog without a user: a dialog script plays the member, and message boxes are
// recorded and answered with OK.
class AwayNoticeDlgTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        win::RegisterControlClasses();
        win::SetMessageBoxScript([this](const win::MessageBoxShown& shown) {
            boxes.push_back(shown.text);
            return win::IDOK;
        });
    }
    // The scripts capture the fixture or a test's locals by reference, so they are removed before
    // the window support is taken down.
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        win::SetMessageBoxScript(nullptr);
        WmTest::TearDown();
    }
    std::vector<std::string> boxes;
};

TEST_F(AwayNoticeDlgTest, ShowsTheAwayMessageUpToSeventyCharacters)
{
    struct Case
    {
        std::string away, shown;
    };
    // The dialog adds a full stop to whatever it shows. Seventy characters still fit; with 71 the
    // message is replaced by a stock text, not cut. That text ends in a full stop itself, so two
    // appear.
    const Case cases[] = {
        {std::string(70, 'a'), std::string(70, 'a') + "."},
        {std::string(71, 'a'), "I'm currently away from my desk.."},
        {"Gone fishing", "Gone fishing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away.size());
        win::DialogShown seen;
        win::SetDialogScript([&](const win::DialogShown& d) {
            // Copied because the checks run after DoModal has returned and the dialog is closed.
            seen = d;
            // The click is what ends DoModal; without it the loop would wait for an answer.
            d.click(win::IDCANCEL);
        });
        CAwayNoticeDlg dialog(c.away, "my question", "ann@buddy", "Annie");
        EXPECT_EQ(dialog.DoModal(), win::IDCANCEL);
        EXPECT_EQ(seen.caption, "ann@buddy is away");
        // Stops the test here if the control is missing, since the next line uses the pointer.
        ASSERT_NE(seen.find(CAwayNoticeDlg::kAwayMessage), nullptr);
        EXPECT_EQ(seen.find(CAwayNoticeDlg::kAwayMessage)->text, c.shown);
        // The caption names the member by address, the label by display name.
        EXPECT_EQ(seen.find(CAwayNoticeDlg::kLabel)->text, "Annie left the following message:");
        EXPECT_EQ(seen.find(CAwayNoticeDlg::kMessage)->text, "my question");
    }
}

TEST_F(AwayNoticeDlgTest, OkNeedsATextAndTellsWhichWayItGoes)
{
    struct Case
    {
        bool email;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.email);
        // The list belongs to the fixture, so without this the second case would also see the
        // first case's box.
        boxes.clear();
        bool stayedOpen = false;
        win::SetDialogScript([&](const win::DialogShown& d) {
            // Emptying the prefilled text makes the first OK fail. It must show the box and leave
            // the dialog open, which is checked before the second OK closes it.
            d.setText(CAwayNoticeDlg::kMessage, "");
            d.click(win::IDOK);
            stayedOpen = win::IsWindow(d.dialog) && win::IsWindowVisible(d.dialog);
            d.setText(CAwayNoticeDlg::kMessage, "call me back");
            if (c.email)
                d.click(CAwayNoticeDlg::kSendEmail);
            d.click(win::IDOK);
        });
        CAwayNoticeDlg dialog("away", "first text", "ann@buddy", "Annie");
        ASSERT_EQ(dialog.DoModal(), win::IDOK);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(boxes, std::vector<std::string>{"Please enter message text."});
        EXPECT_EQ(dialog.Message(), "call me back");
        // Choosing e-mail does not close the dialog; it only changes what SendEmail returns after
        // OK.
        EXPECT_EQ(dialog.SendEmail(), c.email);
    }
}

} // namespace
