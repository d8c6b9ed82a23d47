// The welcome: the X standing for an announced picture until it arrives, the text widened when
// no picture is coming, and the hidden Download Transcript button.

#include "client/community/events/CAuditoriumWelcomeDlg.h"
#include "client/room/files/CPictureAttr.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/community/events/EventDialogKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using community_test::ItemText;
using events_test::EventDialogTest;

// A 4 x 4 BMP file, 24 bits, all red.
std::vector<uint8_t> RedBmp()
{
    // The 54 bytes are the 14 of the BMP file header and the 40 of the info header. A row is 4 * 3
    // = 12 bytes, already a multiple of 4, so no padding is needed and the file comes to 54 + 48 =
    // 102 bytes.
    constexpr uint32_t kHeader = 54, kPixels = 4 * 4 * 3;
    std::vector<uint8_t> file(kHeader + kPixels, 0);
    // BMP numbers are stored low byte first: put32(2, 102) writes 66 00 00 00 in hex.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, kHeader + kPixels);
    put32(10, kHeader);
    // The info header starts at 14 with its own size, followed by width and height. A positive
    // height means rows run from the bottom up, which makes no difference in a single colour.
    put32(14, 40);
    put32(18, 4);
    put32(22, 4);
    // Planes and bits per pixel are 16-bit fields whose high bytes are already zero, so one byte
    // each is enough. The compression field at 30 also stays zero, meaning plain pixels.
    file[26] = 1;
    file[28] = 24;
    put32(34, kPixels);
    for (uint32_t i = 0; i < kPixels; i += 3)
        file[kHeader + i + 2] = 0xFF; // blue, green, red
    return file;
}

constexpr win::COLORREF kBlack = win::RGB(0, 0, 0), kWhite = win::RGB(255, 255, 255);

class CAuditoriumWelcomeDlgTest : public EventDialogTest
{
protected:
    void TearDown() override
    {
        CAuditoriumWelcomeDlg::End();
        EventDialogTest::TearDown();
    }

    win::HWND Open(const std::string& text, bool pictureExpected)
    {
        EXPECT_TRUE(CAuditoriumWelcomeDlg::Make(site, text, pictureExpected));
        // The pixel checks read what has been painted, so waiting messages are handled before the
        // handle is given out.
        win::test::Pump();
        return CAuditoriumWelcomeDlg::Open()->m_hWnd;
    }
    // The mask drops the top byte, leaving only the three colour bytes to compare with win::RGB
    // values.
    static win::COLORREF At(win::HWND dialog, int x, int y) { return win::test::Pixel(dialog, x, y) & 0xFFFFFF; }
};

TEST_F(CAuditoriumWelcomeDlgTest, AnAnnouncedPictureShowsAnXUntilItArrives)
{
    const win::HWND dialog = Open("Welcome\r\n to the show", true);
    // The line break is removed and not replaced: the one blank left between the words is the
    // text's own, from after the break.
    EXPECT_EQ(ItemText(dialog, CAuditoriumWelcomeDlg::kText), "Welcome to the show");
    // Visibility is checked, not existence: the button is part of the dialog but is not shown.
    EXPECT_FALSE(ItemVisible(dialog, CAuditoriumWelcomeDlg::kDownloadTranscript));
    const win::RECT box = Rect(dialog, CAuditoriumWelcomeDlg::kPicture);
    ASSERT_EQ(box.right - box.left, 100);
    ASSERT_EQ(box.bottom - box.top, 100);
    // The frame, the white fill, and the X's diagonal from 8 pixels inside.
    EXPECT_EQ(At(dialog, box.left, box.top + 50), kBlack);
    EXPECT_EQ(At(dialog, box.left + 4, box.top + 50), kWhite);
    // Point 20, 20 lies on the falling arm of the X. Point 5, 5 below is on the same diagonal but
    // nearer the corner than 8 pixels, so it is still white, and 80, 20 is on the rising arm.
    EXPECT_EQ(At(dialog, box.left + 20, box.top + 20), kBlack);
    EXPECT_EQ(At(dialog, box.left + 5, box.top + 5), kWhite);
    EXPECT_EQ(At(dialog, box.right - 20, box.top + 20), kBlack);
    win::RECT window{};
    win::GetWindowRect(dialog, &window);
    const win::test::TempFolder pictures("zx-auditorium-welcome");
    const std::string shot = pictures.path("zx-auditorium-welcome.png");
    ASSERT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window));

    // A red picture takes the box at once.
    const std::vector<uint8_t> bmp = RedBmp();
    auto picture = std::make_unique<CPictureAttr>(uint32_t(bmp.size()), bmp.data());
    // The bytes are only turned into a picture by this call, so it comes before GetPicture is
    // checked and before the dialog is given the object.
    picture->Decode();
    ASSERT_NE(picture->GetPicture(), nullptr);
    // Ownership moves to the dialog, so the local pointer is empty from here on.
    CAuditoriumWelcomeDlg::Open()->SetEvent(std::move(picture));
    EXPECT_FALSE(CAuditoriumWelcomeDlg::Open()->PictureExpected());
    // The same point was black on the X before the picture came. The black frame at the left edge
    // stays.
    EXPECT_EQ(At(dialog, box.left + 20, box.top + 20), win::RGB(255, 0, 0));
    EXPECT_EQ(At(dialog, box.left, box.top + 50), kBlack);
}

TEST_F(CAuditoriumWelcomeDlgTest, WithoutAPictureTheTextTakesTheWidth)
{
    const win::HWND withPicture = Open("Hello", true);
    const win::RECT narrow = Rect(withPicture, CAuditoriumWelcomeDlg::kText);
    // Only one welcome is reachable at a time, so the first is ended once its text has been
    // measured.
    CAuditoriumWelcomeDlg::End();
    const win::HWND plain = Open("Hello", false);
    const win::RECT wide = Rect(plain, CAuditoriumWelcomeDlg::kText);
    // The space right of the text in the picture layout serves as the margin on both sides. In a
    // client area 400 wide with the text ending at 390 it is 10, and the widened text runs from 10
    // to 390: the right edge stays and the left edge moves out.
    const int margin = Client(plain).right - narrow.right;
    EXPECT_EQ(wide.left, margin);
    EXPECT_EQ(wide.right, Client(plain).right - margin);
    EXPECT_LT(wide.left, narrow.left);
    // The auditorium's bluish background tile behind the controls, not the dialog's grey.
    const win::COLORREF corner = At(plain, 3, 3);
    // A grey has equal red and blue, so more blue than red is enough to tell the tile from it
    // without fixing an exact colour.
    EXPECT_GT(win::GetBValue(corner), win::GetRValue(corner));
    // Nothing is drawn in the box then.
    const win::RECT box = Rect(plain, CAuditoriumWelcomeDlg::kPicture);
    // The picture control can still be measured, and this point would be on the X if a picture
    // were expected.
    EXPECT_NE(At(plain, box.left + 20, box.top + 20), kBlack);
}

} // namespace
