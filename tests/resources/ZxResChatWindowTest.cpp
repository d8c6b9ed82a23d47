// The chat window's resources in ZxRes as the window loads them: every button of toolbar 0 with
// its four looks of one size and of the people manager's toolbar 1 with its three, the program's
// icon as the window manager reads it (transparent around the picture), the caption text and the
// splash picture.

#include "resources/ZxRes.h"

#include "picture/CDib.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/ZxResLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace win;

namespace {

using ZxResChatWindowTest = win::test::ZxResTestBase;

// Toolbar 0 is the chat window's top bar (four looks per button); toolbar 1 the people manager's
// row, which uses the first three looks of its items.
TEST_F(ZxResChatWindowTest, ToolbarButtonsHaveTheirLooksOfOneSize)
{
    struct Bar
    {
        uint32_t bar;
        int looks;
        int buttons;
    };
    for (const Bar& b : {Bar{0, 4, 10}, Bar{1, 3, 3}}) {
        int buttons = 0;
        int barHeight = -1;
        for (uint32_t item = 0;; ++item) {
            int32_t pictures[4] = {}, extra[4] = {-1, -1, -1, -1};
            const int32_t command = GetToolBar(b.bar, item, &pictures[0], &pictures[1], &pictures[2],
                                               &pictures[3], &extra[0], &extra[1], &extra[2], &extra[3]);
            if (command == 0)
                break;
            ++buttons;
            int width = -1, height = -1;
            for (int look = 0; look < b.looks; ++look) {
                const int32_t id = pictures[look];
                CDib picture;
                ASSERT_TRUE(picture.LoadDibResource(m_lib, ResourceId(unsigned(id))))
                    << "bar " << b.bar << " button " << command << " picture " << id << " error "
                    << picture.GetError();
                if (width < 0) {
                    width = picture.GetWidth();
                    height = picture.GetHeight();
                }
                EXPECT_EQ(picture.GetWidth(), width) << "button " << command << " picture " << id;
                EXPECT_EQ(picture.GetHeight(), height) << "button " << command << " picture " << id;
            }
            // The row is as high as its tallest button; one height leaves no gap under any.
            if (barHeight < 0)
                barHeight = height;
            EXPECT_EQ(height, barHeight) << "bar " << b.bar << " button " << command;
        }
        EXPECT_EQ(buttons, b.buttons) << "bar " << b.bar;
    }
}

TEST_F(ZxResChatWindowTest, IconIsReadByTheWindowManagerWithItsMask)
{
    HICON icon = LoadIcon(m_lib, MAKEINTRESOURCE(128));
    ASSERT_NE(icon, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(32, 32, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT whole{0, 0, 32, 32};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &whole, green);
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL));
    // The corners keep what was there; the middle of the disc is the picture's blue.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 31, 31), RGB(0, 255, 0));
    const COLORREF middle = GetPixel(dc, 24, 20);
    EXPECT_GT(GetBValue(middle), 120);
    EXPECT_LT(GetRValue(middle), 120);
    SelectObject(dc, old);
    DeleteObject(green);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(ZxResChatWindowTest, CaptionTextIsTheProductName)
{
    char text[64] = {};
    ASSERT_GT(LoadString(m_lib, 517, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), "Pomerly Chat");
}

TEST_F(ZxResChatWindowTest, SplashPictureIsTwoHundredFiftySquareInThePaletteColours)
{
    CDib picture;
    ASSERT_TRUE(picture.LoadDibResource(m_lib, ResourceId(272u))) << picture.GetError();
    ASSERT_EQ(picture.GetWidth(), 250);
    ASSERT_EQ(picture.GetHeight(), 250);
    ASSERT_EQ(picture.GetInfo()->bmiHeader.biBitCount, 8);
    // Read from its bits and colour table (drawing it would realise its palette for the tests
    // after): its frame is the edition's dark blue, its balloons white with a black edge.
    const auto pixel = [&picture](int x, int y) {
        const int stride = (picture.GetWidth() + 3) / 4 * 4;
        const bool bottomUp = picture.GetInfo()->bmiHeader.biHeight > 0;
        const int row = bottomUp ? picture.GetHeight() - 1 - y : y;
        const RGBQUAD& c = picture.GetInfo()->bmiColors[picture.GetBits()[row * stride + x]];
        return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
    };
    EXPECT_EQ(pixel(0, 0), RGB(0, 0, 192));
    EXPECT_EQ(pixel(249, 125), RGB(0, 0, 192));
    EXPECT_EQ(pixel(76, 46), RGB(255, 255, 255));
    EXPECT_EQ(pixel(76, 24), RGB(0, 0, 0));
}

} // namespace
