// The guide's warning: a received one is shown as text, a moderator's own is typed into the box
// and read back with GetDialogText.

#include "client/community/dialogs/CWarningDlg.h"
#include "tests/client/community/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using community_test::ItemText;
using community_test::ItemVisible;
using community_test::RunScripted;

// Runs the warning dialog in both its modes through RunScripted and reads the outcome from the
// dialog object afterwards. The mode given to the constructor decides which of two controls is
// visible, the static text or the edit box, and GetDialogText answers in either mode.
class CWarningDlgTest : public community_test::SmallDialogTest
{
};

TEST_F(CWarningDlgTest, DisplayModeShowsTheTextAndComposeModeTakesOne)
{
    struct Case
    {
        bool displayMode;
        const char* given;
        const char* typed; // null: nothing typed
        const char* handedOn;
    };
    // In display mode the given text comes back unchanged. In compose mode the typed text does,
    // and with nothing typed OK is still accepted and hands on an empty text.
    const Case cases[] = {
        {true, "Please keep it friendly.", nullptr, "Please keep it friendly."},
        {false, "", "Stop shouting, please.", "Stop shouting, please."},
        {false, "", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayMode ? "display" : "compose");
        CWarningDlg dialog(c.given, c.displayMode, 42, nullptr);
        const win::INT_PTR result = RunScripted(dialog, [&](const win::DialogShown& shown) {
            EXPECT_EQ(shown.caption, "Message from Guide");
            // Exactly one of the two controls may be visible, so both are checked against the
            // mode.
            EXPECT_EQ(ItemVisible(shown.dialog, CWarningDlg::kTextStatic), c.displayMode);
            EXPECT_EQ(ItemVisible(shown.dialog, CWarningDlg::kTextEdit), !c.displayMode);
            if (c.displayMode) {
                EXPECT_EQ(ItemText(shown.dialog, CWarningDlg::kTextStatic), c.given);
            }
            if (c.typed)
                shown.setText(CWarningDlg::kTextEdit, c.typed);
            shown.click(win::IDOK);
        });
        EXPECT_EQ(result, win::IDOK);
        EXPECT_EQ(dialog.GetDialogText(), c.handedOn);
        // The id passed to the constructor comes back unchanged after the run.
        EXPECT_EQ(dialog.MemberId(), 42u);
    }
}

} // namespace
