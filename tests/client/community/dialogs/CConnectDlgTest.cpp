// The leaving notice: OK goes on and Cancel stays; the check box, on at first, says whether the
// notice shows next time.

#include "client/community/dialogs/CConnectDlg.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/room/FakeRoomApp.h"

#include <gtest/gtest.h>

namespace {

using community_test::RunScripted;

// Runs the notice once for each table row through a callback that works the shown dialog, then
// compares the button returned and the choice the dialog object kept with that row.
class CConnectDlgTest : public community_test::SmallDialogTest
{
};

TEST_F(CConnectDlgTest, OkGoesOnAndTheCheckBoxSaysWhetherItShowsNextTime)
{
    struct Case
    {
        int button;
        bool uncheck;
        bool showNextTime;
    };
    const Case cases[] = {
        {win::IDOK, false, true},
        {win::IDOK, true, false},
        {win::IDCANCEL, false, true},
    };
    for (const Case& c : cases) {
        // Both IDOK rows have button 1, so the suffix tells them apart: the second traces as "1
        // unchecked".
        SCOPED_TRACE(std::to_string(c.button) + (c.uncheck ? " unchecked" : ""));
        roomtest::FakeRoomApp widgets{roomtest::kLibraryEdition};
        CConnectDlg dialog(widgets, nullptr);
        const win::INT_PTR result = RunScripted(dialog, [&](const win::DialogShown& shown) {
            EXPECT_EQ(shown.caption, "Pomerly Chat");
            const win::DialogItemShown* box = shown.find(CConnectDlg::kShowNextTime);
            // A failed ASSERT returns from the lambda alone, so the click below is skipped but the
            // test itself is not left.
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->checked, 1u);
            if (c.uncheck)
                shown.check(CConnectDlg::kShowNextTime, 0);
            shown.click(c.button);
        });
        EXPECT_EQ(result, c.button);
        // Read after the run, so the choice must outlast it.
        EXPECT_EQ(dialog.ShowNextTime(), c.showNextTime);
    }
}

} // namespace
