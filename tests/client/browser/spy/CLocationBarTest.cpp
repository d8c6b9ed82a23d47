// The location bar over dialog 407: what Enter and Go To open and add to the list, what a history
// step does, the layout beside the status picture, and the label's look.

#include "client/browser/spy/CLocationBar.h"

#include "client/browser/spy/ILocationBarSite.h"
#include "platform/controls/ListControls.h"
#include "platform/gdi/Png.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/TempFolder.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// Drives a location bar built from the compiled dialog resource inside a plain frame window and
// compares what it asks of its site with an expected list of calls. The recording site turns
// requests into text in one ordered log, so a test checks both which requests came and their
// sequence. Its away flag is an input as well: a test raises it, and the bar's own request to
// clear it lowers it again. Typed addresses go in through the dialog's command message, while
// browser progress is played by calling ShowLocation. The last two tests leave the log aside and
// look at window rectangles and painted pixels.
struct RecordingSite : ILocationBarSite
{
    bool IsAwayFromPage() override { return away; }
    void ClearAwayFromPage() override
    {
        away = false;
        calls.push_back("clear away");
    }
    void SetPageMoveFlag() override { calls.push_back("page move"); }
    void NavigatePlace(const std::string& address) override { calls.push_back("navigate " + address); }
    void OpenUrl(const std::string& address) override { calls.push_back("open " + address); }
    void AnimateBanner(bool on) override { calls.push_back(on ? "banner on" : "banner off"); }
    bool away = false;
    Calls calls;
};

// The bar is created on a CWnd attached to a bare test window, so no page frame is involved.
// Member order matters: the site and the resources are declared before the bar, which holds on to
// the site and needs the dialog template when it is created.
class CLocationBarTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        win::wm::SetScreenSize(800, 600);
        frame = win::test::Make(&frameBehaviour, win::WS_POPUP | win::WS_VISIBLE, 0, 0, 600, 200);
        frameWnd.Attach(frame);
        ASSERT_TRUE(bar.Create(&frameWnd));
        bar.Layout(96, 44, 600);
    }
    // The bar goes first, while its parent still exists. The frame's handle came from the test
    // helper and was merely attached, so it is detached before the base class takes the window
    // system down.
    void TearDown() override
    {
        bar.DestroyWindow();
        frameWnd.Detach();
        WmTest::TearDown();
    }
    // What the member types into the address box and Enter (the hidden default button).
    void Enter(const std::string& typed)
    {
        bar.SetDlgItemText(CLocationBar::kAddressBox, typed.c_str());
        // The message is sent, not posted, so the bar has handled it and the site's log is
        // complete when Enter returns.
        bar.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CLocationBar::kGoTo, win::BN_CLICKED), 0);
    }
    // Reads the combo box list from index 0 downwards, so the result has the order the member
    // sees. CB_GETLBTEXT takes no buffer size: an address used here must fit in 512 bytes with its
    // terminator.
    Calls Listed()
    {
        Calls listed;
        const auto count = bar.SendDlgItemMessage(CLocationBar::kAddressBox, win::CB_GETCOUNT);
        for (win::LRESULT i = 0; i < count; ++i) {
            char text[512] = "";
            bar.SendDlgItemMessage(CLocationBar::kAddressBox, win::CB_GETLBTEXT, win::WPARAM(i), win::LPARAM(text));
            listed.push_back(text);
        }
        return listed;
    }
    RecordingSite site;
    win::fwtest::ResourceScope resources{
        win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/PageFrame.zxr\"\n")};
    win::test::Behaviour frameBehaviour{"frame"};
    win::HWND frame = nullptr;
    win::CWnd frameWnd;
    CLocationBar bar{site};
};

TEST_F(CLocationBarTest, EnterOpensThroughThePlaceAndTheShownPageIsListedOnceAtTheTop)
{
    Enter("  http://h/a");
    EXPECT_EQ(site.calls, (Calls{"clear away", "page move", "open http://h/a"})) << "leading blanks dropped";
    bar.ShowLocation("http://h/a"); // the browser reached it
    Enter("http://h/b");
    bar.ShowLocation("http://h/b");
    // The address reached last stands first.
    EXPECT_EQ(Listed(), (Calls{"http://h/b", "http://h/a"}));
    // A page the member did not choose (a link in the page) is shown, not listed.
    bar.ShowLocation("http://h/c");
    EXPECT_EQ(Listed().size(), 2u);
    // The box text follows the shown page even when the list does not.
    EXPECT_EQ(bar.GetDlgItemText(CLocationBar::kAddressBox), "http://h/c");
    // Equal to a listed one apart from case, or apart from one trailing '/' of the new address.
    for (const char* again : {"http://h/a", "http://H/A", "http://H/a/"}) {
        Enter(again);
        bar.ShowLocation(again);
    }
    // The order is unchanged too: going to a listed address again neither moves it to the top nor
    // replaces its spelling.
    EXPECT_EQ(Listed(), (Calls{"http://h/b", "http://h/a"}));

    site.calls.clear();
    Enter("");
    EXPECT_EQ(site.calls, Calls{}) << "an empty box does nothing";
}

// The second argument of SetLocation decides about the list: false is a history step and leaves it
// alone, true adds the address.
TEST_F(CLocationBarTest, AStepToTheShownPageWhileAwayMovesThePlaceAndLoadsNothing)
{
    bar.ShowLocation("http://h/page");
    site.away = true;
    bar.SetLocation("http://h/page", false);
    EXPECT_EQ(site.calls, (Calls{"clear away", "navigate http://h/page"}));
    site.calls.clear();
    // The first step made the site lower its away flag, so the same call now finds the page shown
    // and the member on it.
    bar.SetLocation("http://h/page", false);
    EXPECT_EQ(site.calls, Calls{}) << "not away: nothing to do";

    // Another address (Back to an older page): shown and opened through the place, not listed.
    bar.SetLocation("http://h/older", false);
    // The step marks the page move itself and then takes the same three calls as Enter, which is
    // why the mark appears twice.
    EXPECT_EQ(site.calls, (Calls{"page move", "clear away", "page move", "open http://h/older"}));
    EXPECT_TRUE(Listed().empty());
    bar.SetLocation("http://h/typed", true);
    EXPECT_EQ(Listed(), Calls{"http://h/typed"});
}

TEST_F(CLocationBarTest, LayoutStandsRightOfTheStatusPictureAndTheBoxRightOfTheLabel)
{
    struct Case
    {
        int statusWidth, statusHeight, frameWidth;
    };
    for (const Case& c : {Case{96, 44, 600}, Case{0, 30, 400}, Case{120, 20, 500}}) {
        SCOPED_TRACE(std::to_string(c.statusWidth) + "x" + std::to_string(c.statusHeight));
        // With 96, 44 and 600 the bar starts at x 96 and is still 600 wide, so it runs 96 past the
        // frame's right edge. The box makes up for that: it starts at 96 + label + 5 and is 600 -
        // label - 96 - 5 wide, so it ends at exactly 600.
        bar.Layout(c.statusWidth, c.statusHeight, c.frameWidth);
        win::RECT r;
        win::GetWindowRect(bar.m_hWnd, &r);
        EXPECT_EQ(r.left, c.statusWidth);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right - r.left, c.frameWidth);
        EXPECT_EQ(r.bottom - r.top, c.statusHeight);
        win::HWND box = win::GetDlgItem(bar.m_hWnd, CLocationBar::kAddressBox);
        win::RECT b;
        win::GetWindowRect(box, &b);
        EXPECT_EQ(b.left - r.left, bar.labelWidth() + 5);
        EXPECT_EQ(b.top - r.top, 2);
        EXPECT_EQ(b.right - b.left, c.frameWidth - bar.labelWidth() - c.statusWidth - 5);
    }
    // The label is at least as wide as its text and never shown as a control.
    EXPECT_GE(bar.labelWidth(), 40);
    EXPECT_FALSE(win::IsWindowVisible(win::GetDlgItem(bar.m_hWnd, CLocationBar::kLabel)));
}

TEST_F(CLocationBarTest, TheLabelIsWhiteWithABlackShadow)
{
    // A status width of 0 puts the bar at the frame's left edge, so the label's pixels start at x
    // 0 of the frame's picture.
    bar.Layout(0, 44, 600);
    bar.ShowLocation("http://chat.example.com/lobby.htm");
    // RDW_UPDATENOW paints frame and children before the call returns; the pixels are read right
    // after.
    win::RedrawWindow(frame, nullptr, nullptr,
                      win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN | win::RDW_UPDATENOW);
    std::shared_ptr<win::gdi::Surface> picture;
    for (const win::wm::TopLevelView& view : win::wm::VisibleTopLevels())
        if (view.hwnd == frame)
            picture = view.surface;
    ASSERT_NE(picture, nullptr);
    int white = 0, black = 0;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < bar.labelWidth(); ++x) {
            // The mask drops the top byte, leaving the colour alone to be compared.
            const uint32_t c = picture->pixel(x, y) & 0xFFFFFF;
            white += c == 0xFFFFFF;
            black += c == 0x000000;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    const std::string png = ::testing::TempDir() + "location-bar.png";
    EXPECT_TRUE(win::gdi::SavePng(*picture, png)) << png;
}

} // namespace
