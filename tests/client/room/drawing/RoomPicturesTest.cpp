// The room view's picture conveniences, with ZxRes as the resource library.

#include "resources/ZxRes.h"
#include "widgets/PicturePixels.h"
#include "widgets/RoomPictures.h"

#include "tests/client/room/RoomTestSupport.h"

namespace {

// Loads a bitmap by resource number and paints it tiled into a memory bitmap, judging both by
// single pixels read back. The two tests share bitmap 282, and the drawing test's tile offsets
// rely on the 12 x 12 size that the loading test checks.
class RoomPicturesTest : public roomtest::RoomWindowTest
{
};

TEST_F(RoomPicturesTest, CreateFromResourceIdLoadsTheLibrarysBitmap)
{
    const std::unique_ptr<CDib> marker = CreateFromResourceId(282);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetWidth(), 12);
    EXPECT_EQ(marker->GetHeight(), 12);
    const PicturePixels pixels(*marker);
    EXPECT_EQ(pixels.At(0, 0), GetColor(0) & 0xFFFFFF) << "the marker's background is the skins' key colour";
    EXPECT_EQ(pixels.At(5, 5), win::RGB(0, 0, 128));
    // A failed load still gives an object, an empty one, so IsEmpty tells the failure and not a
    // null pointer.
    const std::unique_ptr<CDib> none = CreateFromResourceId(60000);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->IsEmpty());
}

TEST_F(RoomPicturesTest, DrawBufferedTilesThePictureAtItsOwnSize)
{
    const std::unique_ptr<CDib> marker = CreateFromResourceId(282);
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(dc, 40, 40);
    win::HGDIOBJ old = win::SelectObject(dc, bitmap);
    const win::RECT white{0, 0, 40, 40};
    win::FillRect(dc, &white, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    // The target is 30 pixels each way: tiles start at 2, 14 and 26, and the last is cut to 6
    // pixels.
    EXPECT_NE(DrawBuffered(*marker, dc, win::RECT{2, 2, 32, 32}), 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const win::COLORREF tile = win::GetPixel(dc, 2 + x, 2 + y);
            EXPECT_EQ(win::GetPixel(dc, 14 + x, 14 + y), tile) << x << "," << y;
            if (x < 6) { // the third tile, as far as the rectangle goes
                EXPECT_EQ(win::GetPixel(dc, 26 + x, 2 + y), tile) << x << "," << y;
            }
        }
    EXPECT_EQ(win::GetPixel(dc, 1, 1), win::RGB(255, 255, 255));
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
}

} // namespace
