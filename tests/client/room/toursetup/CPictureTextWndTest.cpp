// The picture-with-text window: its size from the picture and the two lines, and the lines drawn
// selected, on the light background and on the edition's colour 0.

#include "client/room/toursetup/CPictureTextWnd.h"
#include "picture/PictureResources.h"
#include "platform/framework/CDC.h"
#include "resources/ZxRes.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/StripsTestSupport.h"

#include <memory>
#include <vector>

namespace {

using strips::StripOwnerFrame;
using win::CRect;

class PictureTextWndTest : public strips::StripsTest
{
protected:
    static CDib BigPicture()
    {
        CDib picture;
        EXPECT_TRUE(picture.LoadDibResource(PictureResources().CurrentModule(),
                                            win::ResourceId(strips::kBigPicture)));
        return picture;
    }

    roomtest::FakeOccupantSite occupants;
};

// The window is as wide as the widest of the two lines and the picture and as high as the
// picture and two lines; a picture size of 0 x 0 takes the picture's own.
TEST_F(PictureTextWndTest, SizeFollowsThePictureAndTheLines)
{
    InFrame([&](StripOwnerFrame& frame) {
        const CDib picture = BigPicture(); // 32 x 32
        win::CDC measure;
        measure.CreateCompatibleDC(nullptr);
        measure.SelectStockObject(win::ANSI_VAR_FONT);
        const int lineHeight = measure.GetTextExtent("A").cy;
        const int longWidth = measure.GetTextExtent("A rather long first line").cx;
        struct Case
        {
            int pictureWidth, pictureHeight;
            const char* first;
            const char* second;
            int width, height;
        };
        const Case cases[] = {
            {0, 0, "Tour", "", 32, 32 + 2 * lineHeight},
            {80, 20, "Tour", "of two", 80, 20 + 2 * lineHeight},
            {0, 0, "A rather long first line", "short", longWidth, 32 + 2 * lineHeight},
            {0, 0, "short", "A rather long first line", longWidth, 32 + 2 * lineHeight},
        };
        for (const Case& c : cases) {
            CPictureTextWnd wnd(c.pictureWidth, c.pictureHeight, occupants, app);
            ASSERT_TRUE(wnd.Create(&frame, 10, 10, &picture, false, c.first, c.second));
            const int pictureHeight = c.pictureHeight ? c.pictureHeight : 32;
            EXPECT_EQ(strips::ClientOf(wnd).Size(), win::CSize(c.width, c.height))
                << c.first << "/" << c.second;
            EXPECT_EQ(wnd.lineHeight, lineHeight);
            EXPECT_EQ(wnd.firstLineRect, CRect(0, pictureHeight, c.width, pictureHeight + lineHeight));
            EXPECT_EQ(wnd.secondLineRect,
                      CRect(0, pictureHeight + lineHeight, c.width, pictureHeight + 2 * lineHeight));
        }
    });
}

// Four windows side by side: selected (white on blue), the light background, the edition's
// colour 0, and an empty first line, which draws no text at all.
TEST_F(PictureTextWndTest, LinesAsTheyAreDrawn)
{
    InFrame([&](StripOwnerFrame& frame) {
        const CDib picture = BigPicture();
        struct Case
        {
            bool selected, light;
            const char* first;
        };
        const Case cases[] = {
            {true, false, "Chosen"}, {false, true, "Light"}, {false, false, "Plain"}, {false, false, ""}};
        std::vector<std::unique_ptr<CPictureTextWnd>> windows;
        int x = 10;
        for (const Case& c : cases) {
            auto wnd = std::make_unique<CPictureTextWnd>(0, 0, occupants, app);
            wnd->selected = c.selected;
            ASSERT_TRUE(wnd->Create(&frame, x, 10, &picture, c.light, c.first, "second line"));
            x += strips::ClientOf(*wnd).Width() + 10;
            windows.push_back(std::move(wnd));
        }
        win::test::PumpPending();
        const CRect area(strips::ScreenRectOf(*windows.front()).TopLeft(),
                         strips::ScreenRectOf(*windows.back()).BottomRight());
        EXPECT_TRUE(strips::MatchesReference(area, "picture-text-windows"));
        // The picture fills the corner; the selected lines sit on blue, the plain ones on colour 0.
        EXPECT_EQ(strips::ScreenPixel(*windows[0], 0, 0), win::RGB(160, 0, 160));
        EXPECT_EQ(strips::ScreenPixel(*windows[0], windows[0]->firstLineRect.right - 1, 33), 0xFF0000u);
        EXPECT_EQ(strips::ScreenPixel(*windows[1], windows[1]->firstLineRect.right - 1, 33), 0xFFFFFFu);
        EXPECT_EQ(strips::ScreenPixel(*windows[2], windows[2]->firstLineRect.right - 1, 33),
                  ::GetColor(0) & 0xFFFFFF);
    });
}

// A picture file replaces the picture and shows at once; a file that is no picture leaves it.
TEST_F(PictureTextWndTest, PictureFromAFile)
{
    InFrame([&](StripOwnerFrame& frame) {
        win::test::TempFolder folder("zxpicturetext");
        const CDib picture = BigPicture();
        CPictureTextWnd wnd(32, 32, occupants, app);
        ASSERT_TRUE(wnd.Create(&frame, 10, 10, &picture, false, "Tour", ""));
        win::test::PumpPending();
        const win::COLORREF green = win::RGB(0, 200, 0);
        wnd.SetPictureFile(folder.write("green.bmp", strips::SolidBmp(16, 16, green)));
        EXPECT_EQ(strips::ScreenPixel(wnd, 31, 31), green) << "stretched over the picture's place";
        wnd.SetPictureFile(folder.write("junk.bmp", std::string("BM not a picture")));
        wnd.SetPictureFile(folder.path() + "/missing.gif");
        win::test::PumpPending();
        EXPECT_EQ(strips::ScreenPixel(wnd, 31, 31), green);
    });
}

} // namespace
