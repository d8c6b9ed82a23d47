// The promotion window on the virtual clock, headless: its flashes and display time, its end in
// the broadcast page and the tab row, its place in the view as the view changes size, pictures
// from files, its outline and bubble, and dragging it about the view.

#include "client/room/promo/CPromoWnd.h"

#include "client/room/promo/CRectAnimator.h"
#include "client/room/promo/PromoShow.h"
#include "testing/support/TempFolder.h"
#include "tests/client/room/PromoTestKit.h"
#include "tests/client/room/promo/ScreenOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using promotest::Broadcast;
using promotest::kPictureColour;
using promotest::PictureBytes;
using promotest::PromoBench;
using promotest::PromoTest;
using strips::AdvanceAndPump;
using win::CPoint;
using win::CRect;

using CPromoWndTest = PromoTest;

win::COLORREF Shows(const CPromoWnd& promo)
{
    return strips::ScreenPixel(promo, promotest::kPictureWidth / 2, promotest::kPictureHeight / 2);
}

// ---- Flashing and the display time ---------------------------------------------------------------

// From its first paint a flashing promotion shows picture, red, picture, green, picture, blue and
// picture a quarter second each, then the picture for its display time, and then ends.
TEST_F(CPromoWndTest, FlashesRedGreenBlueInQuarterSecondsThenShowsForItsDisplayTime)
{
    WithPromotions([&](PromoBench& b) {
        b.promos.ShowPromo(Broadcast("Flash!", 5, 3), PictureBytes());
        ASSERT_NE(b.Promo(), nullptr);
        EXPECT_TRUE(b.Promo()->flashing);
        EXPECT_FALSE(b.Shown());
        UntilShown();
        ASSERT_TRUE(b.Shown());
        CPromoWnd& promo = *b.Promo();

        struct Moment
        {
            uint64_t at; // ms after the first paint
            win::COLORREF colour;
        };
        const Moment moments[] = {
            {125, kPictureColour},      {375, win::RGB(255, 0, 0)}, {625, kPictureColour},
            {875, win::RGB(0, 255, 0)}, {1125, kPictureColour},     {1375, win::RGB(0, 0, 255)},
            {1625, kPictureColour},     {1875, kPictureColour},     {4740, kPictureColour},
        };
        uint64_t now = 0;
        for (const Moment& m : moments) {
            AdvanceAndPump(m.at - now);
            now = m.at;
            ASSERT_TRUE(b.Shown()) << m.at;
            EXPECT_EQ(Shows(promo), m.colour) << m.at;
        }
        EXPECT_EQ(promo.FlashStep(), CPromoWnd::kLastFlashStep);
        // 1750 ms of flashing, then the 3 s of display.
        AdvanceAndPump(4760 - now);
        EXPECT_FALSE(b.Shown());
        EXPECT_TRUE(promo.HasEnded());
        EXPECT_FALSE(b.promos.IsPromoShowing());
    });
}

// The flash setting: 0 shows the picture at once, 1 and anything above flash.
TEST_F(CPromoWndTest, EveryFlashSettingButZeroFlashes)
{
    struct Case
    {
        uint16_t flash;
        win::COLORREF at375;
    };
    for (const Case c :
         {Case{0, kPictureColour}, Case{1, win::RGB(255, 0, 0)}, Case{5, win::RGB(255, 0, 0)}}) {
        WithPromotions([&](PromoBench& b) {
            b.promos.ShowPromo(Broadcast("Flash?", c.flash, 10), PictureBytes());
            UntilShown();
            AdvanceAndPump(375);
            ASSERT_TRUE(b.Shown()) << c.flash;
            EXPECT_EQ(Shows(*b.Promo()), c.at375) << c.flash;
        });
    }
}

// Without flashing and with no display time the promotion ends at the first tick after its
// first paint.
TEST_F(CPromoWndTest, NoDisplayTimeEndsAtTheFirstTickAfterTheFirstPaint)
{
    WithPromotions([&](PromoBench& b) {
        b.promos.ShowPromo(Broadcast("Gone", 0, 0), PictureBytes());
        UntilShown();
        ASSERT_TRUE(b.Shown());
        EXPECT_EQ(Shows(*b.Promo()), kPictureColour);
        EXPECT_TRUE(b.promos.IsPromoShowing());
        AdvanceAndPump(win::USER_TIMER_MINIMUM);
        EXPECT_FALSE(b.Shown());
        EXPECT_TRUE(b.Promo()->HasEnded());
        EXPECT_FALSE(b.promos.IsPromoShowing());
        EXPECT_EQ(b.page.GetText(), "Gone");
    });
}

// ---- The end ------------------------------------------------------------------------------------

// When the display time is over the bubble goes, an outline flies from the window into the
// broadcast page's tab in steps of 20 pixels (the own avatar may not fly meanwhile), the window
// hides, the broadcast is filed in the page with its addresses, text, identifier and picture, the
// page's tab asks for attention, and the next promotion may come.
TEST_F(CPromoWndTest, EndFilesTheBroadcastInThePageAndFliesIntoItsTab)
{
    WithPromotions([&](PromoBench& b) {
        // The room page is in front: the broadcast page's tab will ask for attention.
        b.chat.host.ActivatePage(b.chat.host.GetRoomPage(), true);
        b.promos.ShowPromo(Broadcast("Big news", 0, 2), PictureBytes());
        UntilShown();
        const CRect window = strips::ScreenRectOf(*b.Promo());
        EXPECT_EQ(companions.Take(), (std::vector<std::string>{
                                         "bubble created", "bubble " + std::to_string(window.left) + "," +
                                                               std::to_string(window.bottom) + " Big news"}));
        AdvanceAndPump(1990);
        ASSERT_TRUE(b.Shown());
        EXPECT_EQ(b.page.GetText(), "Stay tuned");
        EXPECT_EQ(promoSite.filed, 0);
        EXPECT_FALSE(b.chat.TabOf(&b.page)->attention);

        win::clock::Advance(win::USER_TIMER_MINIMUM);
        win::test::PumpPending();
        EXPECT_FALSE(b.Shown());
        EXPECT_FALSE(b.promos.IsPromoShowing());
        EXPECT_EQ(companions.Take(), std::vector<std::string>{"bubble destroyed"});
        EXPECT_EQ(promoSite.filed, 1);
        EXPECT_EQ(b.page.GetText(), "Big news");
        EXPECT_EQ(b.page.GetLinkUrl(), "http://news.example/");
        EXPECT_EQ(b.page.GetGraphicUrl(), "http://pic.example/");
        EXPECT_EQ(b.page.GetIdentifier(), 0x01020304u);
        EXPECT_EQ(b.page.ImageWindow().GetPicture().GetWidth(), promotest::kPictureWidth);
        EXPECT_TRUE(b.chat.TabOf(&b.page)->attention);

        win::RECT tab{};
        b.chat.host.GetTabScreenRect(tab, 1);
        const double distance = std::hypot(double(tab.left - window.left), double(tab.top - window.top));
        const int steps = std::max(int(distance / 20), 2);
        CRectAnimator own(promoSite);
        int ticks = 0;
        std::optional<roomtest::Box> last;
        while (own.Prepare(1) == CRectAnimator::kBusy && ticks < 1000) {
            win::clock::Advance(win::USER_TIMER_MINIMUM);
            win::test::PumpPending();
            if (std::optional<roomtest::Box> outline = roomtest::OutlineOnScreen())
                last = outline;
            ++ticks;
        }
        // The start, one outline per step, the end, and the tick that stops.
        EXPECT_EQ(ticks, steps + 2) << distance;
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(*last, roomtest::Box(tab));
        EXPECT_FALSE(roomtest::OutlineOnScreen().has_value());
    });
}

// ---- Where it stands ----------------------------------------------------------------------------

// The promotion starts at the view's centre, the locator (5000, 5000); it keeps that share of the
// view as the view changes size, within the view's right edge even when that puts it left of the
// view; a view without width or height keeps the locator.
TEST_F(CPromoWndTest, LocatorsFollowTheViewSize)
{
    WithPromotions([&](PromoBench& b) {
        b.promos.ShowPromo(Broadcast("Wide", 0, 10), PictureBytes(300, 40));
        UntilShown();
        CPromoWnd& promo = *b.Promo();
        EXPECT_EQ(promo.GetLocator(), ZxLocator::ofPair(5000, 5000));

        struct Case
        {
            win::SIZE view;
            CPoint topLeft; // in the view window, the view's origin (20, 20) included
        };
        const Case cases[] = {
            {{800, 600}, {420 - 150, 320 - 20}},
            {{1000, 500}, {520 - 150, 270 - 20}},
            {{250, 600}, {-50 + 20 - 150, 320 - 20}}, // 300 wide in 250: x at most 250 - 300
        };
        for (const Case& c : cases) {
            avatars.size = c.view;
            b.promos.RepositionPromo();
            EXPECT_EQ(strips::RectIn(promo, b.view).TopLeft(), c.topLeft) << c.view.cx << " x " << c.view.cy;
        }
        for (const win::SIZE empty : {win::SIZE{0, 600}, win::SIZE{800, 0}}) {
            avatars.size = empty;
            EXPECT_EQ(promo.ToLocator(CPoint(300, 200)), ZxLocator::ofPair(5000, 5000));
        }
        avatars.size = {800, 600};
        EXPECT_EQ(promo.ToLocator(CPoint(20 + 200, 20 + 450)), ZxLocator::ofPair(2500, 7500));
    });
}

// A drag over the view drops the window there and keeps its new place as a share of the view;
// a drop outside the view, or inside the view window but outside the view, leaves it where it was.
TEST_F(CPromoWndTest, DragStaysWithinTheView)
{
    struct Case
    {
        CPoint screen; // where the pointer lets go
        bool moves;
    };
    const Case cases[] = {
        {{kViewLeft + 20 + 100, kViewTop + 20 + 400}, true},
        {{kViewLeft + 10, kViewTop + 10}, false}, // in the view window, before the view's origin
        {{300, 150}, false},                      // over the chat window
    };
    for (const Case& c : cases) {
        WithPromotions([&](PromoBench& b) {
            b.promos.ShowPromo(Broadcast("Drag me", 0, 30), PictureBytes());
            UntilShown();
            CPromoWnd& promo = *b.Promo();
            const CRect before = strips::ScreenRectOf(promo);
            strips::MoveOver(promo, 10, 10);
            strips::PressLeft(promo, 10, 10);
            win::wm::InjectMouseMove(win::POINT{before.left + 30, before.top + 30});
            win::wm::InjectMouseMove(c.screen);
            win::wm::InjectMouseButton(win::wm::MouseButton::Left, false, c.screen);
            win::test::PumpPending();
            const CRect after = strips::ScreenRectOf(promo);
            if (c.moves) {
                EXPECT_NEAR(after.left, c.screen.x, 1);
                EXPECT_NEAR(after.top, c.screen.y, 1);
                EXPECT_EQ(promo.GetLocator(), promo.ToLocator(strips::RectIn(promo, b.view).CenterPoint()));
                // The view grows: the window keeps its share of it.
                avatars.size = {1000, 600};
                b.promos.RepositionPromo();
                EXPECT_NEAR(strips::RectIn(promo, b.view).CenterPoint().x - 20,
                            (c.screen.x - kViewLeft - 20 + promotest::kPictureWidth / 2) * 1000 / 800, 2);
            } else {
                EXPECT_EQ(after, before) << c.screen.x << "," << c.screen.y;
                EXPECT_EQ(promo.GetLocator(), ZxLocator::ofPair(5000, 5000));
            }
        });
    }
}

// ---- Pictures from files -------------------------------------------------------------------------

// A preview takes a picture file of up to 131,072 bytes that decodes; anything else shows its
// box under the blank caption and no promotion.
TEST_F(CPromoWndTest, PreviewPictureFilesUpTo128KiloBytes)
{
    win::test::TempFolder folder("zxpromo");
    const auto padded = [](size_t size) {
        std::string file =
            strips::SolidBmp(promotest::kPictureWidth, promotest::kPictureHeight, kPictureColour);
        file.resize(size, '\0');
        return file;
    };
    struct Case
    {
        std::string path;
        std::string box; // empty: shown
    };
    const Case cases[] = {
        {folder.write("largest.bmp", padded(131072)), ""},
        {folder.write("too_big.bmp", padded(131073)), "GIF too big."},
        {folder.path() + "/missing.gif", "File not found."},
        {folder.write("junk.gif", "no picture at all, whatever the name"), "Failed to create the picture"},
    };
    for (const Case& c : cases) {
        WithPromotions([&](PromoBench& b) {
            std::vector<std::string> boxes;
            win::SetMessageBoxScript([&](const win::MessageBoxShown& shown) {
                boxes.push_back(shown.caption + "|" + shown.text);
                return win::IDOK;
            });
            // A preview needs no text.
            b.promos.ShowPromoPreview(Broadcast("", 0, 5), c.path);
            UntilShown();
            if (c.box.empty()) {
                EXPECT_TRUE(boxes.empty()) << c.path;
                ASSERT_TRUE(b.Shown()) << c.path;
                EXPECT_EQ(Shows(*b.Promo()), kPictureColour);
                EXPECT_TRUE(b.promos.IsPromoShowing());
            } else {
                EXPECT_EQ(boxes, std::vector<std::string>{" |" + c.box}) << c.path;
                EXPECT_EQ(b.Promo(), nullptr) << c.path;
                EXPECT_FALSE(b.promos.IsPromoShowing()) << c.path;
            }
            win::SetMessageBoxScript(nullptr);
        });
    }
}

// ---- Outline and bubble -------------------------------------------------------------------------

// A shape setting other than 0 gives the window its picture's outline once, however often it
// paints; the bubble with the text is made once, at the window's bottom-left corner, and goes
// with the window.
TEST_F(CPromoWndTest, ShapedPromotionTakesItsOutlineOnceAndTheBubbleGoesWithTheWindow)
{
    for (const uint16_t shape : {uint16_t(0), uint16_t(7)}) {
        WithPromotions([&](PromoBench& b) {
            b.promos.ShowPromo(Broadcast("Shape", 0, 30, shape), PictureBytes());
            EXPECT_EQ(b.Promo()->shaped, shape != 0);
            UntilShown();
            b.Promo()->RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_UPDATENOW);
            win::test::PumpPending();
            const CRect window = strips::ScreenRectOf(*b.Promo());
            std::vector<std::string> expected;
            if (shape)
                expected.push_back("outline 60x40");
            expected.push_back("bubble created");
            expected.push_back("bubble " + std::to_string(window.left) + "," + std::to_string(window.bottom) +
                               " Shape");
            EXPECT_EQ(companions.Take(), expected) << shape;
        });
        EXPECT_EQ(companions.Take(), std::vector<std::string>{"bubble destroyed"}) << shape;
    }
}

} // namespace
