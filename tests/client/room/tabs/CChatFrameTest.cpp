// The chat window's lower pane: listed among the application's windows, it paints the
// background picture and has its content laid out again on every size change.

#include "client/room/tabs/CChatFrame.h"

#include "tests/client/room/StripsTestSupport.h"

#include <algorithm>

namespace {

class CountingContent : public IChatFrameContent
{
public:
    int layouts = 0;
    void Layout() override { ++layouts; }
};

class ChatFrameTest : public strips::StripsTest
{
};

TEST_F(ChatFrameTest, JoinsTheWindowListPaintsTheBackgroundAndLaysOutOnSize)
{
    InFrame([&](strips::StripOwnerFrame& owner) {
        auto* frame = new CChatFrame(app);
        const win::CWnd* made = frame;
        EXPECT_EQ(std::count(app.windows.begin(), app.windows.end(), frame), 1) << "in the window list";
        ASSERT_TRUE(
            frame->Create(nullptr, "", win::WS_CHILD | win::WS_VISIBLE, win::CRect(0, 0, 200, 100), &owner));
        win::test::PumpPending();
        frame->SetWindowPos(nullptr, 0, 0, 210, 100, win::SWP_NOZORDER | win::SWP_NOMOVE);
        win::test::PumpPending();

        CountingContent content;
        frame->SetContent(&content);
        frame->SetWindowPos(nullptr, 0, 0, 220, 90, win::SWP_NOZORDER | win::SWP_NOMOVE);
        win::test::PumpPending();
        EXPECT_EQ(content.layouts, 1);
        frame->SetContent(nullptr);

        frame->InvalidateRect(nullptr, TRUE);
        frame->UpdateWindow();
        // The picture is tiled at its own size: 64 x 32, a gradient from top to bottom.
        for (const win::POINT p : {win::POINT{3, 5}, win::POINT{64 + 3, 5}, win::POINT{3, 32 + 5}})
            EXPECT_EQ(strips::ScreenPixel(*frame, p.x, p.y), strips::BackgroundAt(0, 5)) << p.x << "," << p.y;
        EXPECT_NE(strips::ScreenPixel(*frame, 3, 20), strips::BackgroundAt(0, 5));
        frame->DestroyWindow(); // the frame deletes itself
        EXPECT_EQ(std::count(app.windows.begin(), app.windows.end(), made), 0) << "out of the window list";
    });
}

} // namespace
