// The chat window's promotions on the virtual clock: one at a time, the ones that cannot be
// shown, and a start timer that outlives neither the promotion nor its owner.

#include "client/room/promo/PromoShow.h"

#include "client/room/promo/CPromoWnd.h"
#include "tests/client/room/PromoTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using promotest::Broadcast;
using promotest::PictureBytes;
using promotest::PromoBench;
using promotest::PromoTest;
using strips::AdvanceAndPump;

using PromoShowTest = PromoTest;

// A promotion is prepared at once and shown 1200 ms later; another that comes meanwhile, or
// while the first is shown, is dropped; once the first has ended the next one replaces it.
TEST_F(PromoShowTest, SecondPromotionIsDroppedWhileOneIsPreparedOrShown)
{
    WithPromotions([&](PromoBench& b) {
        b.promos.ShowPromo(Broadcast("First", 0, 2), PictureBytes());
        CPromoWnd* first = b.Promo();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(b.promos.IsPromoShowing());
        EXPECT_FALSE(b.Shown());

        AdvanceAndPump(PromoShow::kStartDelayMs - 10);
        EXPECT_FALSE(b.Shown());
        b.promos.ShowPromo(Broadcast("Prepared meanwhile", 0, 2), PictureBytes());
        EXPECT_EQ(b.Promo(), first);
        AdvanceAndPump(10);
        ASSERT_TRUE(b.Shown());
        b.promos.ShowPromo(Broadcast("Shown meanwhile", 0, 2), PictureBytes());
        EXPECT_EQ(b.Promo(), first);
        EXPECT_EQ(first->text, "First");

        AdvanceAndPump(2000);
        EXPECT_FALSE(b.promos.IsPromoShowing());
        EXPECT_EQ(b.page.GetText(), "First");
        b.promos.ShowPromo(Broadcast("Next", 0, 2), PictureBytes());
        ASSERT_NE(b.Promo(), nullptr);
        EXPECT_EQ(b.Promo()->text, "Next");
        EXPECT_TRUE(b.promos.IsPromoShowing());
        UntilShown();
        EXPECT_TRUE(b.Shown());
    });
}

// A promotion without text, with fewer than 8 picture bytes, with bytes that are no picture, or
// outside a place (no view) is not shown and leaves the flag clear, so the next one is taken.
TEST_F(PromoShowTest, PromotionsThatCannotBeShownLeaveTheFlagClear)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<win::BYTE> picture;
        bool withView;
    };
    const std::vector<win::BYTE> whole = PictureBytes();
    const Case cases[] = {
        {"empty text", "", whole, true},
        {"7 bytes", "Short", std::vector<win::BYTE>(whole.begin(), whole.begin() + 7), true},
        {"not a picture", "Junk", std::vector<win::BYTE>(64, 0x5A), true},
        {"cut picture", "Cut", std::vector<win::BYTE>(whole.begin(), whole.begin() + 60), true},
        {"no view", "Nowhere", whole, false},
    };
    for (const Case& c : cases) {
        WithPromotions([&](PromoBench& b) {
            if (!c.withView)
                occupants.view = nullptr;
            b.promos.ShowPromo(Broadcast(c.text, 0, 2), c.picture);
            EXPECT_FALSE(b.promos.IsPromoShowing()) << c.what;
            EXPECT_EQ(b.Promo(), nullptr) << c.what;
            occupants.view = &b.view;
            b.promos.ShowPromo(Broadcast("Taken", 0, 2), whole);
            UntilShown();
            EXPECT_TRUE(b.Shown()) << c.what;
        });
    }
}

// The start timer calls nobody once the promotion's owner (the chat window) has gone, or once
// the promotion's window went with its view; a promotion whose window went takes the flag with it.
TEST_F(PromoShowTest, StartTimerOutlivesNeitherTheOwnerNorTheWindow)
{
    WithPromotions([&](PromoBench& b) {
        auto owner = std::make_unique<PromoShow>(promoSite, occupants, avatars, app);
        owner->ShowPromo(Broadcast("Orphan", 5, 2), PictureBytes());
        ASSERT_NE(PromoShow::Current(), nullptr);
        owner.reset();
        EXPECT_EQ(PromoShow::Current(), nullptr);
        AdvanceAndPump(PromoShow::kStartDelayMs + 5000);
        EXPECT_EQ(promoSite.filed, 0);

        b.promos.ShowPromo(Broadcast("Viewless", 5, 2), PictureBytes());
        ASSERT_NE(b.Promo(), nullptr);
        b.view.DestroyWindow();
        EXPECT_FALSE(b.promos.IsPromoShowing());
        AdvanceAndPump(PromoShow::kStartDelayMs + 5000);
        EXPECT_EQ(promoSite.filed, 0);
    });
}

// A promotion whose view goes while it is shown ends there: the next one is taken.
TEST_F(PromoShowTest, PromotionWhoseViewGoesWhileShownFreesTheFlag)
{
    WithPromotions([&](PromoBench& b) {
        b.promos.ShowPromo(Broadcast("Shown", 5, 2), PictureBytes());
        UntilShown();
        AdvanceAndPump(300);
        ASSERT_TRUE(b.Shown());
        b.view.DestroyWindow();
        EXPECT_FALSE(b.promos.IsPromoShowing());
        AdvanceAndPump(5000);
        EXPECT_EQ(promoSite.filed, 0);
    });
}

} // namespace
