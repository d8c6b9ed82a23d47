// The avatar windows' resources in ZxRes, as the windows use them: their strings, the
// activity indicator's pairs combined with OR then AND, and the cursors of a drag, which must
// tell the drop kinds apart. The pictures' sizes are checked with the library's other pictures.

#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/ZxResLibrary.h"

#include <gtest/gtest.h>

#include <vector>

using namespace win;

namespace {

using ZxResAvatarsTest = win::test::ZxResTestBase;

TEST_F(ZxResAvatarsTest, NamesOfAnIgnoredMemberAndOfTheTourPreview)
{
    EXPECT_EQ(LoadStringView(m_lib, 466).value_or(""), "ignored");
    EXPECT_EQ(LoadStringView(m_lib, 531).value_or(""), "Preview Logo");
}

// The menus build "Sit here  (North)" from 459 and fill 460 and the refusals with printf: the
// blanks and the one conversion of each must arrive as they are.
TEST_F(ZxResAvatarsTest, CommandTextsKeepTheirBlanksAndConversions)
{
    const struct
    {
        unsigned id;
        const char* text;
    } texts[] = {
        {202, "Unable to change the avatar. File %s corrupted or not found."},
        {437, "Eject from Room"},
        {452, "Uninvite"},
        {453, "Invite to Stage"},
        {454, "Eject from Stage"},
        {456, "Join Game"},
        {459, "Sit here  "},
        {460, "Slot %d"},
        {61238, "You can not send a file to someone (%s) you selected to ignore."},
        {61239, "A Send File dialog is already open. Close it to send this file."},
        {61240, "Send File"},
        {61241, "You can not send files to the auditorium stage."},
    };
    for (const auto& t : texts)
        EXPECT_EQ(LoadStringView(m_lib, t.id).value_or("(missing)"), t.text) << t.id;
}

// The indicator is drawn over the member's picture with the first bitmap ORed and the second
// ANDed at the same spot. Over any picture the mark must come out in the same colours, and
// round it the picture must stay.
TEST_F(ZxResAvatarsTest, IndicatorPairsShowTheSameMarkOverAnyPicture)
{
    const struct
    {
        unsigned orId, andId;
        int side;
    } pairs[] = {{143, 269, 16}, {270, 271, 12}};
    const COLORREF backgrounds[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(30, 200, 90), RGB(123, 45, 167)};

    for (const auto& pair : pairs) {
        HBITMAP orBits = LoadBitmap(m_lib, MAKEINTRESOURCE(WORD(pair.orId)));
        HBITMAP andBits = LoadBitmap(m_lib, MAKEINTRESOURCE(WORD(pair.andId)));
        ASSERT_NE(orBits, nullptr) << pair.orId;
        ASSERT_NE(andBits, nullptr) << pair.andId;
        HDC dst = CreateCompatibleDC(nullptr);
        HDC src = CreateCompatibleDC(nullptr);
        // A memory context starts with a one-bit bitmap; the canvas takes the screen's colours.
        HDC screen = GetDC(nullptr);
        HBITMAP canvas = CreateCompatibleBitmap(screen, pair.side, pair.side);
        ReleaseDC(nullptr, screen);
        HGDIOBJ oldDst = SelectObject(dst, canvas);

        // Per background: the combined pixels.
        std::vector<std::vector<COLORREF>> shown;
        for (COLORREF back : backgrounds) {
            HBRUSH brush = CreateSolidBrush(back);
            const RECT all{0, 0, pair.side, pair.side};
            FillRect(dst, &all, brush);
            DeleteObject(brush);
            HGDIOBJ oldSrc = SelectObject(src, orBits);
            BitBlt(dst, 0, 0, pair.side, pair.side, src, 0, 0, SRCPAINT);
            SelectObject(src, andBits);
            BitBlt(dst, 0, 0, pair.side, pair.side, src, 0, 0, SRCAND);
            SelectObject(src, oldSrc);
            std::vector<COLORREF> pixels;
            for (int y = 0; y < pair.side; ++y)
                for (int x = 0; x < pair.side; ++x)
                    pixels.push_back(GetPixel(dst, x, y));
            shown.push_back(std::move(pixels));
        }

        // A pixel is see-through when every background shows through it, else part of the mark,
        // which must then not depend on the background.
        int mark = 0, through = 0;
        for (size_t i = 0; i < shown[0].size(); ++i) {
            bool seeThrough = true;
            for (size_t b = 0; b < std::size(backgrounds); ++b)
                seeThrough = seeThrough && shown[b][i] == backgrounds[b];
            if (seeThrough) {
                ++through;
                continue;
            }
            ++mark;
            for (size_t b = 1; b < std::size(backgrounds); ++b)
                EXPECT_EQ(shown[b][i], shown[0][i]) << pair.orId << ": pixel " << i % pair.side << ","
                                                    << i / pair.side << " over background " << b;
        }
        const int area = pair.side * pair.side;
        EXPECT_GT(mark, area / 4) << pair.orId << ": the mark is to be seen";
        EXPECT_GT(through, area / 4) << pair.orId << ": the picture stays round the mark";
        EXPECT_EQ(shown[2][0], backgrounds[2]) << pair.orId << ": the corner shows the picture";

        SelectObject(dst, oldDst);
        DeleteObject(canvas);
        DeleteDC(src);
        DeleteDC(dst);
        DeleteObject(orBits);
        DeleteObject(andBits);
    }
}

// The drag shows the drop kind by its cursor alone, so no two kinds may look alike; the avatar
// keeps its place among them (one hot spot), so the pointer does not seem to jump when the kind
// changes. The member windows' pointer points with its tip.
TEST_F(ZxResAvatarsTest, DropCursorsAreToldApartAndTheMemberPointerPointsWithItsTip)
{
    const unsigned dropKinds[] = {262, 261, 260, 442}; // kinds 0 to 3
    std::vector<wm::CursorPicture> pictures;
    for (unsigned id : dropKinds) {
        HCURSOR cursor = LoadCursor(m_lib, MAKEINTRESOURCE(WORD(id)));
        ASSERT_NE(cursor, nullptr) << id;
        std::optional<wm::CursorPicture> picture = wm::GetCursorPicture(cursor);
        ASSERT_TRUE(picture) << id;
        pictures.push_back(*picture);
    }
    for (size_t a = 0; a < pictures.size(); ++a) {
        EXPECT_EQ(pictures[a].hotSpot.x, pictures[0].hotSpot.x) << dropKinds[a];
        EXPECT_EQ(pictures[a].hotSpot.y, pictures[0].hotSpot.y) << dropKinds[a];
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_NE(pictures[a].argb, pictures[b].argb) << dropKinds[a] << " looks like " << dropKinds[b];
    }

    HCURSOR member = LoadCursor(m_lib, MAKEINTRESOURCE(WORD(263)));
    ASSERT_NE(member, nullptr);
    std::optional<wm::CursorPicture> picture = wm::GetCursorPicture(member);
    ASSERT_TRUE(picture);
    const POINT hot = picture->hotSpot;
    EXPECT_EQ(picture->argb.at(size_t(hot.y) * size_t(picture->width) + size_t(hot.x)), 0xFF000000u)
        << "the hot spot is the arrow's black tip";
    for (const auto& drop : pictures)
        EXPECT_NE(drop.argb, picture->argb);
}

} // namespace
