// The chat window's promotions: a broadcast played in the place's view of the window's browser
// frame, filed in the window's own broadcast page, kept in its share of the view when the window
// changes size, and a start timer that does not outlive the window.

#include "client/browser/spy/CSpyWnd.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/promo/CPromoWnd.h"
#include "client/room/promo/PromoShow.h"
#include "client/room/tabs/CBroadcastTabPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/tmbl/TmblBuffer.h"
#include "platform/framework/CRect.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/PromoTestKit.h"
#include "tests/client/room/SilentBroadcastSite.h"
#include "tests/client/room/StripsTestSupport.h"
#include "tests/client/room/TabHostTestKit.h"
#include "tests/client/room/chatwnd/ChatWndTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace chatwnd {
namespace {

using promotest::Broadcast;
using strips::AdvanceAndPump;

TmblBuffer PictureBuffer()
{
    const std::vector<win::BYTE> bytes = promotest::PictureBytes();
    return TmblBuffer(uint32_t(bytes.size()), bytes.data(), true);
}

// The room's geometry as the browser frame's view has it now: its origin in the page and its
// current size.
class SpyViewAvatarSite : public roomtest::FakeAvatarSite
{
public:
    win::POINT GetViewOrigin() override { return {0, 0}; }
    win::SIZE GetViewSize() override
    {
        win::CRect client;
        if (view && view->m_hWnd)
            view->GetClientRect(&client);
        return {client.Width(), client.Height()};
    }

    win::CWnd* view = nullptr;
};

class ChatWndPromoTest : public ChatWndTest
{
protected:
    void SetUp() override
    {
        ChatWndTest::SetUp();
        site.maker.broadcastSite = &pageSite;
        parts.occupants = &occupants;
        parts.avatars = &avatars;
    }
    void TearDown() override
    {
        // A promotion that ended may still be flying into the tab row.
        AdvanceAndPump(kFlightMs);
        ChatWndTest::TearDown();
    }

    // Long enough for any flight across the screen in steps of 20 pixels, one per tick.
    static constexpr uint64_t kFlightMs = 1000;

    // The window made, with its browser frame's view as the place's view.
    CChatWnd& MakeInPlace()
    {
        CChatWnd& chat = Make();
        CSpyWnd* spy = chat.GetSpyWnd();
        EXPECT_NE(spy, nullptr);
        occupants.view = avatars.view = spy;
        occupants.chat = &chat;
        return chat;
    }

    roomtest::FakeOccupantSite occupants;
    SpyViewAvatarSite avatars;
    roomtest::SilentBroadcastSite pageSite;
};

// A received broadcast appears in the place's view 1200 ms later, another one meanwhile is
// dropped, and after its display time it is filed in the window's broadcast page, whose tab asks
// for attention; the window then takes the next one.
TEST_F(ChatWndPromoTest, PromotionPlaysInThePlacesViewAndIsFiledInTheBroadcastPage)
{
    CChatWnd& chat = MakeInPlace();
    CChatTabHost* host = chat.GetTabHost();
    ASSERT_NE(host, nullptr);
    auto* page = dynamic_cast<CBroadcastTabPage*>(host->GetBroadcastPage());
    ASSERT_NE(page, nullptr);
    host->ActivatePage(host->GetRoomPage(), true);

    chat.ShowPromo(Broadcast("Big news", 0, 2), PictureBuffer());
    CPromoWnd* promo = PromoShow::Current();
    ASSERT_NE(promo, nullptr);
    EXPECT_TRUE(chat.IsPromoShowing());
    ASSERT_NE(promo->m_hWnd, nullptr);
    EXPECT_EQ(promo->GetParent(), static_cast<win::CWnd*>(chat.GetSpyWnd()));
    EXPECT_FALSE(promo->IsWindowVisible());

    AdvanceAndPump(PromoShow::kStartDelayMs);
    ASSERT_TRUE(promo->IsWindowVisible());
    chat.ShowPromo(Broadcast("Dropped", 0, 2), PictureBuffer());
    EXPECT_EQ(PromoShow::Current(), promo);
    EXPECT_EQ(promo->text, "Big news");

    AdvanceAndPump(2000);
    EXPECT_FALSE(promo->IsWindowVisible());
    EXPECT_FALSE(chat.IsPromoShowing());
    EXPECT_EQ(page->GetText(), "Big news");
    EXPECT_EQ(page->GetLinkUrl(), "http://news.example/");
    EXPECT_EQ(page->GetIdentifier(), 0x01020304u);
    EXPECT_EQ(page->ImageWindow().GetPicture().GetWidth(), promotest::kPictureWidth);
    CTextTab* tab = tabhost::TabOfPage(*host, page);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->attention);

    AdvanceAndPump(kFlightMs);
    chat.ShowPromo(Broadcast("Next", 0, 2), PictureBuffer());
    ASSERT_NE(PromoShow::Current(), nullptr);
    EXPECT_EQ(PromoShow::Current()->text, "Next");
    EXPECT_TRUE(chat.IsPromoShowing());
    chat.SetPromoShowing(false);
    EXPECT_FALSE(chat.IsPromoShowing());
}

// The promotion stands in the middle of the view; when the window, and with it the view, changes
// size it is placed again in the middle of the new view.
TEST_F(ChatWndPromoTest, PromotionKeepsItsPlaceWhenTheViewChangesSize)
{
    CChatWnd& chat = MakeInPlace();
    win::CWnd* view = static_cast<win::CWnd*>(chat.GetSpyWnd());
    chat.ShowPromo(Broadcast("Centre", 0, 30), PictureBuffer());
    AdvanceAndPump(PromoShow::kStartDelayMs);
    CPromoWnd* promo = PromoShow::Current();
    ASSERT_TRUE(promo && promo->IsWindowVisible());

    auto expectCentred = [&](const char* when) {
        const win::CPoint promoCentre = strips::ScreenRectOf(*promo).CenterPoint();
        const win::CPoint viewCentre = strips::ScreenRectOf(*view).CenterPoint();
        EXPECT_LE(std::abs(promoCentre.x - viewCentre.x), 1) << when;
        EXPECT_LE(std::abs(promoCentre.y - viewCentre.y), 1) << when;
    };
    expectCentred("at first");
    const win::CRect before = strips::ScreenRectOf(*view);
    chat.SetWindowPos(nullptr, 0, 0, 1000, 740, win::SWP_NOZORDER | win::SWP_NOMOVE);
    win::test::PumpPending();
    ASSERT_NE(strips::ScreenRectOf(*view).Width(), before.Width());
    expectCentred("after the window changed size");
}

// The chat window goes while its promotion waits for the start timer, or while it is shown: the
// promotion goes with it, nothing is filed and no timer calls a freed object.
TEST_F(ChatWndPromoTest, WindowDestroyedWithItsPromotionLeavesNoCallBehind)
{
    for (const uint64_t shownFor : {uint64_t(0), uint64_t(PromoShow::kStartDelayMs + 300)}) {
        CChatWnd& chat = MakeInPlace();
        chat.ShowPromo(Broadcast("Orphan", 5, 2), PictureBuffer());
        ASSERT_NE(PromoShow::Current(), nullptr) << shownFor;
        AdvanceAndPump(shownFor);
        chat.DestroyWindow();
        window = nullptr;
        EXPECT_EQ(PromoShow::Current(), nullptr) << shownFor;
        occupants.view = avatars.view = nullptr;
        occupants.chat = nullptr;
        AdvanceAndPump(PromoShow::kStartDelayMs + 5000);
        EXPECT_EQ(PromoShow::Current(), nullptr) << shownFor;
    }
}

} // namespace
} // namespace chatwnd
