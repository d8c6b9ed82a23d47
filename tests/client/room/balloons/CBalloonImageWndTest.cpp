// The picture window that carries balloons: its title and first picture from the resources, a
// copied picture, its balloons' tails, and everything that takes its balloons away.

#include "client/room/balloons/CBalloonImageWnd.h"
#include "tests/client/room/balloons/BalloonTestSupport.h"

namespace balloons {
namespace {

// Puts a CBalloonImageWnd into the headless room of BalloonTest. One test reads back pixels to see
// what the window paints; the other gives it a balloon, acts on the window and looks at what the
// manager still lists. Checks of pixels and of remaining windows come after a PumpPending, which
// lets waiting messages run first. The window lives inside the InRoom body, so it ends before the
// view and the manager it uses.
class CBalloonImageWndTest : public BalloonTest
{
};

TEST_F(CBalloonImageWndTest, ShowsItsPictureStretchedAndACopyOfANewOne)
{
    InRoom([&](Room& room) {
        CBalloonImageWnd image(room.manager);
        ASSERT_TRUE(image.Create(win::CRect(100, 100, 196, 228), room.view));
        EXPECT_FALSE(image.IsWindowVisible());
        image.ShowWindow(win::SW_SHOW);
        win::test::PumpPending();
        EXPECT_EQ(image.GetWindowText(), "Preview Logo");
        EXPECT_EQ(image.GetStyle() & (win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_BORDER),
                  win::DWORD(win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_BORDER));
        const win::CRect client = strips::ClientOf(image);
        // The window is 96 x 128 and the bitmap 48 x 64, so an unstretched picture would miss the
        // bottom-right corner.
        for (const win::POINT p : {win::POINT{0, 0}, win::POINT{client.right - 1, client.bottom - 1}})
            EXPECT_EQ(ScreenPixel(image, p.x, p.y), kPreviewColor) << "481 stretched over all of it";

        {
            const std::string bmp = strips::SolidBmp(8, 8, win::RGB(0, 130, 10));
            CDib other;
            ASSERT_TRUE(
                other.LoadFromMemory(std::span(reinterpret_cast<const win::BYTE*>(bmp.data()), bmp.size())));
            image.SetPicture(other);
        } // the copy outlives the original
        win::test::PumpPending();
        EXPECT_EQ(ScreenPixel(image, client.right - 1, client.bottom - 1), win::RGB(0, 130, 10));
        // Far outside an 8 x 8 picture drawn at its own size, so the new one must be stretched
        // too.
        EXPECT_EQ(ScreenPixel(image, 20, 20), win::RGB(0, 130, 10));
    });
}

// With a balloon it draws the tail; moving it, a press of any button on it, or its end takes the
// balloon away; its end does so without painting itself again.
TEST_F(CBalloonImageWndTest, MovingPressingOrDestroyingItDropsItsBalloon)
{
    using win::present::HeadlessPresenter;
    using win::wm::MouseButton;
    struct Case
    {
        const char* what;
        std::function<void(CBalloonImageWnd&)> act;
    };
    // The move keeps the 96 x 128 size, so the change of place alone has to drop the balloon.
    const Case cases[] = {
        {"moved", [](CBalloonImageWnd& w) { w.MoveWindow(110, 110, 96, 128); }},
        {"left press", [](CBalloonImageWnd& w) { HeadlessPresenter::Click(strips::ScreenPoint(w, 40, 60)); }},
        {"right press",
         [](CBalloonImageWnd& w) {
             HeadlessPresenter::Click(strips::ScreenPoint(w, 40, 60), MouseButton::Right);
         }},
        {"middle press",
         [](CBalloonImageWnd& w) {
             HeadlessPresenter::Click(strips::ScreenPoint(w, 40, 60), MouseButton::Middle);
         }},
        {"destroyed", [](CBalloonImageWnd& w) { w.DestroyWindow(); }},
    };
    InRoom([&](Room& room) {
        for (const Case& c : cases) {
            CBalloonImageWnd image(room.manager);
            ASSERT_TRUE(image.Create(win::CRect(100, 200, 196, 328), room.view));
            image.ShowWindow(win::SW_SHOW);
            room.manager->AddBalloon(&image, room.view, 23, kWhite, 8, "Sending you a file", nullptr);
            win::test::PumpPending();
            ASSERT_EQ(room.manager->Entries().size(), 1u) << c.what;
            // Above and to the right: 200 pixels are free above the window, and 404 on its right
            // against 100 on its left.
            ASSERT_EQ(room.manager->Entries()[0].side, 1) << c.what;
            // The balloon reaches 7 pixels into its owner, so row 9 lies just below it, where the
            // owner's own tail shows.
            EXPECT_EQ(ScreenPixel(image, strips::ClientOf(image).Width() - 14, 9), kWhite)
                << c.what << ": tail";
            c.act(image);
            win::test::PumpPending();
            EXPECT_TRUE(room.manager->Entries().empty()) << c.what;
            // A destroyed window has a null m_hWnd and leaves the list as well, hence 0 for the
            // last case.
            EXPECT_EQ(app.windows.size(), image.m_hWnd ? 1u : 0u)
                << c.what << ": only the picture window is left";
        }
    });
}

} // namespace
} // namespace balloons
