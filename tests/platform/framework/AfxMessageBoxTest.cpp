/*
 * Checks that numbered places in message texts are filled in and that a message box carries the
 * right title, text and type, read from the boxes the dialog fixture records while it answers
 * them.
 */
#include "platform/framework/AfxMessageBox.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"
#include "tests/platform/framework/DialogTestSupport.h"

namespace win::fwtest {
namespace {

class AfxMessageBoxTest : public DialogFixture
{
};

TEST_F(AfxMessageBoxTest, FormatStringFillsNumberedPlaces)
{
    EXPECT_EQ(AfxFormatString2(AFX_IDP_PARSE_INT_RANGE, "-3", "9"),
              "Please enter an integer between -3 and 9.");
    // Only one argument is given, so the second place has nothing to fill it and stays in the text
    // as %2.
    EXPECT_EQ(AfxFormatString(AFX_IDP_PARSE_INT_RANGE, {"1"}), "Please enter an integer between 1 and %2.");
    EXPECT_EQ(AfxFormatString1(AFX_IDP_PARSE_STRING_SIZE, "20"), "Please enter no more than 20 characters.");
    // No text belongs to 4242, and the result is then an empty string.
    EXPECT_EQ(AfxFormatString1(4242, "x"), "");
}

TEST_F(AfxMessageBoxTest, BoxHasTheApplicationsTitleAndTheTypeAsked)
{
    RunOnThread([&] {
        CWinApp app("Box Title");
        // The fixture answers OK, which a Yes/No box does not show: it ends with 0.
        EXPECT_EQ(AfxMessageBox(AFX_IDP_PARSE_REAL, MB_YESNO | MB_ICONQUESTION), 0);
        EXPECT_EQ(AfxMessageBox("Plain"), IDOK);
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Please enter a number.");
    EXPECT_EQ(boxes[0].caption, "Box Title");
    EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    // The call named no type, so MB_OK is the default recorded here.
    EXPECT_EQ(boxes[1].text, "Plain");
    EXPECT_EQ(boxes[1].type, MB_OK);
}

} // namespace
} // namespace win::fwtest
