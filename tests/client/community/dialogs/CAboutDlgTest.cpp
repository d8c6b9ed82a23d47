// About: the product's version with the resource library's, and the build's date and number as
// they have always read.

#include "client/community/dialogs/CAboutDlg.h"
#include "tests/client/community/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

using community_test::ItemText;
using community_test::RunScripted;

class CAboutDlgTest : public community_test::SmallDialogTest
{
};

TEST_F(CAboutDlgTest, ShowsTheVersionsAndTheBuild)
{
    CAboutDlg dialog("WEX", nullptr);
    const win::INT_PTR result = RunScripted(dialog, [](const win::DialogShown& shown) {
        EXPECT_EQ(ItemText(shown.dialog, CAboutDlg::kVersionText), "Pomerly Version 1.2 WEX");
        EXPECT_EQ(ItemText(shown.dialog, CAboutDlg::kDateText), "Created on Feb  8 2005");
        EXPECT_EQ(ItemText(shown.dialog, CAboutDlg::kBuildText), "Build 180a  (32 bit )");
        shown.click(win::IDOK);
    });
    EXPECT_EQ(result, win::IDOK);
}

} // namespace
