// The promotion's name bubble on the virtual clock: the text taken at once and the bubble moved
// and shown 100 ms later without activation, a second text replacing a waiting one, an empty text
// that only hides, centring on a negative x, the size of its lines, and hiding on any change of
// the application's activation.

#include "client/community/promo/CPromoNameBubble.h"

#include "client/community/promo/CommunityPromoCompanions.h"
#include "platform/base/MulDiv.h"
#include "tests/client/room/StripsTestSupport.h"

#include <string>

namespace {

using strips::AdvanceAndPump;
using strips::ScreenRectOf;
using strips::StripOwnerFrame;
using win::CPoint;
using win::CSize;

class CPromoNameBubbleTest : public strips::StripsTest
{
};

// Shows the text at (100, 100) and lets its 100 ms pass.
testing::AssertionResult ShownAfterTheWait(CPromoNameBubble& bubble, const std::string& text)
{
    bubble.ShowText(100, 100, text);
    AdvanceAndPump(CPromoNameBubble::kShowDelay);
    if (bubble.IsWindowVisible())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text << "\" not shown";
}

// The text is taken at once while the bubble stays hidden where it was; at 100 ms it moves to the
// point and shows, and the frame keeps the activation. A text given during the wait replaces the
// waiting one and waits its own 100 ms.
TEST_F(CPromoNameBubbleTest, MovesAndShowsOneHundredMillisecondsLater)
{
    InFrame([](StripOwnerFrame& frame) {
        CPromoNameBubble bubble(&frame);
        ASSERT_TRUE(bubble.Create());
        EXPECT_TRUE(bubble.created);
        EXPECT_EQ(win::GetWindow(bubble.m_hWnd, win::GW_OWNER), frame.m_hWnd);
        bubble.ShowText(100, 200, "Big Sale");
        EXPECT_EQ(bubble.GetWindowText(), "Big Sale");
        AdvanceAndPump(CPromoNameBubble::kShowDelay - 10);
        EXPECT_FALSE(bubble.IsWindowVisible());
        EXPECT_EQ(ScreenRectOf(bubble).TopLeft(), CPoint(0, 0));
        AdvanceAndPump(10);
        EXPECT_TRUE(bubble.IsWindowVisible());
        EXPECT_EQ(ScreenRectOf(bubble).TopLeft(), CPoint(100, 200));
        EXPECT_EQ(win::GetActiveWindow(), frame.m_hWnd);

        bubble.ShowText(300, 50, "First");
        EXPECT_FALSE(bubble.IsWindowVisible()); // hidden at once
        AdvanceAndPump(50);
        bubble.ShowText(320, 60, "Second");
        AdvanceAndPump(60);
        EXPECT_FALSE(bubble.IsWindowVisible()) << "the first text's time has no effect";
        EXPECT_EQ(ScreenRectOf(bubble).TopLeft(), CPoint(100, 200));
        AdvanceAndPump(40);
        EXPECT_TRUE(bubble.IsWindowVisible());
        EXPECT_EQ(ScreenRectOf(bubble).TopLeft(), CPoint(320, 60));
        EXPECT_EQ(bubble.GetWindowText(), "Second");
    });
}

// An empty text hides the bubble and starts no timer; one given during a wait ends it.
TEST_F(CPromoNameBubbleTest, EmptyTextOnlyHides)
{
    InFrame([](StripOwnerFrame& frame) {
        CPromoNameBubble bubble(&frame);
        ASSERT_TRUE(bubble.Create());
        ASSERT_TRUE(ShownAfterTheWait(bubble, "Shown"));
        bubble.ShowText(200, 200, "");
        EXPECT_FALSE(bubble.IsWindowVisible());
        EXPECT_FALSE(win::KillTimer(bubble.m_hWnd, CPromoNameBubble::kShowTimer)) << "no timer started";

        bubble.ShowText(300, 300, "Waiting");
        AdvanceAndPump(50);
        bubble.ShowText(300, 300, "");
        EXPECT_FALSE(win::KillTimer(bubble.m_hWnd, CPromoNameBubble::kShowTimer));
        AdvanceAndPump(500);
        EXPECT_FALSE(bubble.IsWindowVisible());
        EXPECT_EQ(ScreenRectOf(bubble).TopLeft(), CPoint(100, 100));
    });
}

// A negative x centres the bubble on -x by its width when it moves: a bubble 120 pixels wide at
// -300 has its left edge at 240; an odd width rounds towards the point.
TEST_F(CPromoNameBubbleTest, NegativeXCentresOnIt)
{
    InFrame([](StripOwnerFrame& frame) {
        CPromoNameBubble bubble(&frame);
        ASSERT_TRUE(bubble.Create());
        for (const auto& [width, left] : {std::pair{120, 240}, std::pair{121, 240}, std::pair{119, 241}}) {
            bubble.ShowText(-300, 40, "Centred");
            bubble.SetWindowPos(nullptr, 0, 0, width, 30,
                                win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
            AdvanceAndPump(CPromoNameBubble::kShowDelay);
            EXPECT_EQ(ScreenRectOf(bubble).TopLeft(), CPoint(left, 40)) << width;
        }
    });
}

// The bubble fits its lines in a 10-point Swiss font: the widest line and the lines' heights, with
// six horizontal border widths added each way; a line break at the end adds no line.
TEST_F(CPromoNameBubbleTest, SizeFollowsTheLines)
{
    InFrame([](StripOwnerFrame& frame) {
        win::HDC screen = win::GetDC(nullptr);
        win::LOGFONT logFont{};
        logFont.lfHeight = win::MulDiv(10, win::GetDeviceCaps(screen, win::LOGPIXELSY), 72);
        logFont.lfPitchAndFamily = win::FF_SWISS;
        const win::HFONT font = win::CreateFontIndirect(&logFont);
        const win::HGDIOBJ old = win::SelectObject(screen, font);
        auto extent = [&](const std::string& line) {
            win::SIZE size{};
            win::GetTextExtentPoint32(screen, line.data(), int(line.size()), &size);
            return size;
        };
        const win::SIZE shortLine = extent("Sale"), longLine = extent("Everything must go today");
        win::SelectObject(screen, old);
        win::DeleteObject(font);
        win::ReleaseDC(nullptr, screen);
        const int border = 6 * win::GetSystemMetrics(win::SM_CXBORDER);

        CPromoNameBubble bubble(&frame);
        ASSERT_TRUE(bubble.Create());
        struct Case
        {
            std::string text;
            CSize size;
        };
        const Case cases[] = {
            {"Sale", CSize(shortLine.cx + border, shortLine.cy + border)},
            {"Sale\n", CSize(shortLine.cx + border, shortLine.cy + border)},
            {"Sale\nEverything must go today",
             CSize(longLine.cx + border, shortLine.cy + longLine.cy + border)},
        };
        for (const Case& c : cases) {
            bubble.ShowText(50, 60, c.text);
            EXPECT_EQ(ScreenRectOf(bubble).Size(), c.size) << c.text;
        }
    });
}

// Any change of the application's activation hides the bubble: another program taking it, and
// the application getting it back. A text still waiting does not show after it.
TEST_F(CPromoNameBubbleTest, ActivationChangeHides)
{
    InFrame([](StripOwnerFrame& frame) {
        CPromoNameBubble bubble(&frame);
        ASSERT_TRUE(bubble.Create());
        ASSERT_TRUE(ShownAfterTheWait(bubble, "Shown"));
        win::SetActiveWindow(nullptr);
        EXPECT_FALSE(bubble.IsWindowVisible()) << "deactivated";

        ASSERT_TRUE(ShownAfterTheWait(bubble, "Shown again"));
        frame.SetActiveWindow();
        EXPECT_FALSE(bubble.IsWindowVisible()) << "activated";

        bubble.ShowText(100, 100, "Waiting");
        win::SetActiveWindow(nullptr);
        AdvanceAndPump(CPromoNameBubble::kShowDelay);
        EXPECT_FALSE(bubble.IsWindowVisible()) << "waiting";
    });
}

// The companions make a bubble owned by the chat window and a region maker per promotion window;
// the bubble's window goes with it.
TEST_F(CPromoNameBubbleTest, CompanionsMakeBubblesOwnedByTheChatWindow)
{
    InFrame([](StripOwnerFrame& frame) {
        CommunityPromoCompanions companions(&frame);
        std::unique_ptr<IPromoNameBubble> bubble = companions.MakeNameBubble();
        ASSERT_TRUE(bubble && bubble->Create());
        const win::HWND made = bubble->GetSafeHwnd();
        EXPECT_EQ(win::GetWindow(made, win::GW_OWNER), frame.m_hWnd);
        EXPECT_EQ(win::GetWindowLong(made, win::GWL_EXSTYLE) & win::WS_EX_TOOLWINDOW, win::WS_EX_TOOLWINDOW);
        EXPECT_EQ(win::DWORD(win::GetWindowLong(made, win::GWL_STYLE)) & (win::WS_POPUP | win::WS_BORDER),
                  win::WS_POPUP | win::WS_BORDER);
        bubble.reset();
        EXPECT_FALSE(win::IsWindow(made));
        EXPECT_NE(companions.MakeRegionMaker(frame), nullptr);
    });
}

} // namespace
