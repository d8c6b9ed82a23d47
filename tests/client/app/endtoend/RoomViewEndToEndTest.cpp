// The room view's last pieces end to end, headless on the virtual clock: the program in this
// process with the test server, no member programs. The server's broadcast plays as a promotion
// in the middle of the room, flashes, stays for its display time, flies into the tab row and is
// filed in the "What's Hot" page, whose tab asks for attention; Set Up Tour then Guide a Tour ask
// the server for the chosen tour, which then stands in the room with the own avatar on it, and the
// first tour tip shows. The screen's pictures show each stage.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/tips/CTipDlg.h"
#include "client/community/tips/CTipManager.h"
#include "client/community/tips/TipTable.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/avatars/CTourWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/promo/CPromoWnd.h"
#include "client/room/promo/PromoShow.h"
#include "client/room/tabrows/CTabRowBase.h"
#include "client/room/tabrows/CTextTab.h"
#include "client/room/tabs/CBroadcastTabPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Clock.h"
#include "platform/controls/Dialogs.h"
#include "platform/framework/CRect.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "server/place/BroadcastRecord.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/FramedGif.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"
#include "tests/client/room/promo/ScreenOutline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace roomviewrun {
namespace {

using namespace firstscreen;

// The chat window's commands Set Up Tour and Guide a Tour.
constexpr win::UINT kSetUpTour = 32777, kGuideTour = 32789;

// The promotion's picture, and the tour's.
constexpr uint32_t kOrange = 0xf0a020, kNavy = 0x142878;
constexpr FramedPicture kPromoPicture{60, 40, kOrange, kNavy};
constexpr FramedPicture kTourPicture{110, 80, 0x40b060, 0x104020};

constexpr uint16_t kDisplaySeconds = 3;
constexpr uint32_t kIdentifier = 0x00003039;
const char* const kText = "Tours leave from the garage at noon";
const char* const kLinkUrl = "http://127.0.0.2/garage.htm";
const char* const kGraphicUrl = "http://127.0.0.2/garage.gif";

// The broadcast of the content area: the picture flashes first, then stays for its display
// time; the third block carries its identifier.
zxserver::BroadcastRecord Broadcast(const std::string& gif)
{
    zxserver::BroadcastRecord r;
    r.messageUrl = kLinkUrl;
    r.text = kText;
    r.pictureUrl = kGraphicUrl;
    r.data = gif;
    r.placement = 2;
    r.values[2] = 1; // flash
    r.displayMode = 1;
    r.moreValues[2] = kDisplaySeconds;
    r.moreValues[3] = 30; // the page's display time
    r.extraBlock = std::string("\x00\x00\x30\x39", 4);
    return r;
}

std::string Text(const win::RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

win::RECT ScreenRect(const win::CWnd& wnd)
{
    win::RECT rect{};
    win::GetWindowRect(wnd.m_hWnd, &rect);
    return rect;
}

win::POINT Centre(const win::RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A u32 as the frames' hex shows it.
std::string Hex32(uint32_t v)
{
    return zxserver::hexText(zxserver::WireWriter().u32(v).take());
}

std::string Hex(uint32_t pixel)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06x", pixel);
    return text;
}

// The program on the virtual clock, which the server reads too.
class RoomViewEndToEndTest : public VirtualClockRoomTest
{
protected:
    CChatTabHost* Host() { return Window() ? Window()->GetTabHost() : nullptr; }
};

// The colour at the promotion's middle at each step of its flashing, a step every 250 ms after
// it first shows: the picture between red, green and blue.
struct FlashStep
{
    int step;
    uint32_t colour;
};
constexpr FlashStep kFlashSteps[] = {{0, kOrange}, {1, 0xff0000}, {2, kOrange}, {3, 0x00ff00},
                                     {4, kOrange}, {5, 0x0000ff}, {6, kOrange}};

TEST_F(RoomViewEndToEndTest, ABroadcastPlaysInTheRoomFliesIntoTheTabRowAndIsFiledInWhatsHot)
{
    const std::string gif = FramedGif(kPromoPicture);
    ASSERT_FALSE(gif.empty());
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    CChatTabHost* host = Host();
    ASSERT_NE(host, nullptr);
    auto* page = dynamic_cast<CBroadcastTabPage*>(host->GetBroadcastPage());
    ASSERT_NE(page, nullptr);
    const std::string idleText = page->GetText();

    // The clock stands still from here: the promotion's timers run only as the test moves it.
    scenario->Server().Model()->sendBroadcast(Broadcast(gif));
    ASSERT_TRUE(scenario->Program().PumpUntil([] { return PromoShow::Current() != nullptr; }));
    CPromoWnd* promo = PromoShow::Current();
    ASSERT_EQ(promo->GetParent(), View());
    EXPECT_EQ(promo->text, kText);
    EXPECT_EQ(promo->extraValue, kIdentifier);
    EXPECT_TRUE(Window()->IsPromoShowing());
    Settle();
    EXPECT_FALSE(promo->IsWindowVisible()) << "shown before its start timer";

    // 1200 ms later it stands in the middle of the room, the picture's size.
    Advance(PromoShow::kStartDelayMs);
    ASSERT_TRUE(promo->IsWindowVisible());
    const win::RECT shown = ScreenRect(*promo);
    const win::RECT view = ContentOnScreen();
    EXPECT_EQ(shown.right - shown.left, kPromoPicture.width) << Text(shown);
    EXPECT_EQ(shown.bottom - shown.top, kPromoPicture.height) << Text(shown);
    EXPECT_LE(std::abs(Centre(shown).x - Centre(view).x), 1) << Text(shown) << " in " << Text(view);
    EXPECT_LE(std::abs(Centre(shown).y - Centre(view).y), 1) << Text(shown) << " in " << Text(view);

    const win::POINT middle = Centre(shown);
    for (const FlashStep& s : kFlashSteps) {
        SCOPED_TRACE("flash step " + std::to_string(s.step));
        if (s.step > 0)
            Advance(CPromoWnd::kFlashStepMs);
        ASSERT_EQ(promo->FlashStep(), s.step);
        const ScreenPixels screen = HeadlessScreen();
        EXPECT_EQ(Hex(screen.at(middle.x, middle.y)), Hex(s.colour));
        if (s.step == 1)
            Shoot("promotion-flashing");
    }

    // The flashing over, the picture stays for the display time, frame and all.
    Advance(CPromoWnd::kFlashStepMs);
    EXPECT_EQ(promo->FlashStep(), CPromoWnd::kLastFlashStep);
    Advance(uint64_t(kDisplaySeconds) * 1000 - 500);
    ASSERT_TRUE(promo->IsWindowVisible());
    {
        const ScreenPixels screen = HeadlessScreen();
        EXPECT_EQ(Hex(screen.at(middle.x, middle.y)), Hex(kOrange));
        EXPECT_EQ(Hex(screen.at(shown.left + 1, shown.top + 1)), Hex(kNavy));
        EXPECT_EQ(Hex(screen.at(shown.right - 2, shown.bottom - 2)), Hex(kNavy));
        EXPECT_EQ(Hex(screen.at(shown.left + kFrame, middle.y)), Hex(kOrange));
        Shoot("promotion-shown");
    }
    EXPECT_EQ(page->GetText(), idleText) << "filed before its display time ran out";

    // Then it leaves the room and is filed: the page holds the broadcast and its tab asks for
    // attention.
    Advance(600);
    EXPECT_FALSE(promo->IsWindowVisible());
    EXPECT_FALSE(Window()->IsPromoShowing());
    const CPageTabRow::Entry* entry = host->GetEntry(host->IndexOfPage(page));
    ASSERT_NE(entry, nullptr);
    win::RECT tabRect{};
    host->GetTabRect(tabRect, CTabRowBase::kByCommand, int(entry->tabId));
    win::MapWindowPoints(host->m_hWnd, nullptr, reinterpret_cast<win::POINT*>(&tabRect), 2);
    EXPECT_EQ(page->GetText(), kText);
    EXPECT_EQ(page->GetLinkUrl(), kLinkUrl);
    EXPECT_EQ(page->GetGraphicUrl(), kGraphicUrl);
    EXPECT_EQ(page->GetIdentifier(), kIdentifier);
    EXPECT_EQ(page->GetStamp(), win::FormatLocalTime("%I:%M %p"));
    EXPECT_EQ(page->ImageWindow().GetPicture().GetWidth(), kPromoPicture.width);
    auto* tab = dynamic_cast<CTextTab*>(host->GetTab(host->FindTab(entry->tabId)));
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->attention);
    EXPECT_NE(host->GetActivePage(), page);

    // Meanwhile its outline flies from where it stood into the tab row, shrinking to the tab a
    // step at each tick of its timer, and is gone when it arrives.
    std::vector<roomtest::Box> flight;
    for (int ms = 0; ms < 2000; ++ms) {
        const std::optional<roomtest::Box> outline = roomtest::OutlineOnScreen();
        if (!outline && !flight.empty())
            break;
        if (outline && (flight.empty() || !(flight.back() == *outline)))
            flight.push_back(*outline);
        win::clock::Advance(1);
        scenario->Program().PumpFor(2);
    }
    ASSERT_GE(flight.size(), 5u) << "no flight of the promotion's outline";
    EXPECT_EQ(roomtest::OutlineOnScreen(), std::nullopt) << "the outline stayed on the screen";
    const auto distance = [&](const roomtest::Box& b) {
        return std::abs((b.left + b.right) / 2 - Centre(tabRect).x) + std::abs((b.top + b.bottom) / 2 - Centre(tabRect).y);
    };
    for (size_t i = 1; i < flight.size(); ++i)
        EXPECT_LT(distance(flight[i]), distance(flight[i - 1])) << "step " << i << ": " << flight[i];
    EXPECT_LE(distance(flight.front()), distance(roomtest::Box(shown)) + 2 * 20) << flight.front();
    EXPECT_LE(distance(flight.back()), 2 * 20) << flight.back() << " for the tab " << Text(tabRect);
    scenario->Program().PumpFor(200, kStepMs);
    Shoot("promotion-filed");

    // A click on the tab opens the page: the picture and the linked text.
    win::present::HeadlessPresenter::Click(Centre(tabRect));
    Settle();
    ASSERT_EQ(host->GetActivePage(), page);
    EXPECT_FALSE(tab->attention);
    Settle();
    const ScreenPixels screen = HeadlessScreen();
    win::CRect drawn = page->ImageWindow().DrawingRect();
    page->ImageWindow().ClientToScreen(&drawn);
    EXPECT_EQ(Hex(screen.at(Centre(drawn).x, Centre(drawn).y)), Hex(kOrange)) << Text(drawn);
    EXPECT_EQ(Hex(screen.at(drawn.left, drawn.top)), Hex(kNavy)) << Text(drawn);
    const win::RECT message = ScreenRect(page->TextWindow().MessageLine());
    EXPECT_GT(PixelsOfColour(screen, message, 0x0000ff), 20) << "the linked text in blue in " << Text(message);
    const win::RECT stamp = ScreenRect(page->TextWindow().StampLine());
    EXPECT_GT(PixelsOfColour(screen, stamp, 0x000000), 20) << "the stamp in black in " << Text(stamp);
    Shoot("promotion-whats-hot");
}

// Set Up Tour, then Guide a Tour, through the chat window's commands: the dialog takes a name and
// the size of 11, the server reads a tour of that name and size with the picture the member keeps
// for tours of 11 (Guide a Tour names none of its own), and the tour stands in the room with the
// own avatar on it.
TEST_F(RoomViewEndToEndTest, SetUpTourThenGuideATourAsksForTheTourAndItStandsInTheRoom)
{
    const std::string gif = FramedGif(kTourPicture);
    ASSERT_FALSE(gif.empty());
    std::filesystem::create_directories(Home() + "/tours");
    std::ofstream(Home() + "/tours/garage.gif", std::ios::binary) << gif;
    ASSERT_NO_FATAL_FAILURE(StartInRoom({{"Tour", "11Picture", "tours/garage.gif"}}));
    CChatWnd* window = Window();
    ASSERT_NE(window, nullptr);

    std::vector<std::string> dialogs;
    win::SetDialogScript([&](const win::DialogShown& dialog) {
        dialogs.push_back(dialog.caption);
        dialog.setText(1006, "Garage run");
        dialog.click(1051); // "11 Avatars"
        dialog.click(win::IDOK);
    });
    win::PostMessage(window->m_hWnd, win::WM_COMMAND, kSetUpTour, 0);
    const bool closed = scenario->Program().PumpUntil([&] { return !dialogs.empty() && !scenario->Program().App().IsModal(); });
    win::SetDialogScript(nullptr);
    ASSERT_TRUE(closed);
    EXPECT_EQ(dialogs, std::vector<std::string>{"Tour Setup"});
    const CAppSettings& settings = scenario->Program().App().GetSettings();
    EXPECT_EQ(settings.TourCapacity, 11);
    EXPECT_EQ(settings.TourName, "Garage run");
    // The picture kept from before, in the home folder.
    EXPECT_EQ(settings.TourPicture11, Home() + "/tours/garage.gif");

    CPlace* place = scenario->Program().App().GetPlace();
    ZxMember* me = place->myself();
    const uint32_t meId = me->id();
    const uint32_t room = place->list0()->id();
    win::PostMessage(window->m_hWnd, win::WM_COMMAND, kGuideTour, 0);
    ASSERT_TRUE(scenario->Until([&] {
        ZxGroup* tour = me->parent();
        CMemberWnd* wnd = tour && tour != place->list0() ? CMemberWnd::WindowOf(tour) : nullptr;
        return wnd && wnd->m_hWnd && wnd->IsWindowVisible();
    })) << Boxes();

    // The server read operation 10 on the own element: the group info in full (the name, the
    // picture as kind 0 with its bytes, no attributes, 11 seats, flag 0x04: dissolved when its
    // owner leaves), group type 513, the room, tag 1, no partner, and the own place in the room.
    const std::string head = "00 0f 00 00 01 " + Hex32(meId) + " 00 0a";
    std::vector<std::string> requests;
    for (const std::string& frame : scenario->Server().FramesOf("Runner", "00 0f"))
        if (frame.compare(0, head.size(), head) == 0)
            requests.push_back(frame);
    const std::string expected = head + " 01 00 0a 47 61 72 61 67 65 20 72 75 6e 00 01 " + Hex32(uint32_t(gif.size())) +
                                 " " + zxserver::hexText(gif) + " 00 00 00 0b 00 04 02 01 " + Hex32(room) +
                                 " 00 01 00 02 13 88 1d 4c";
    EXPECT_EQ(requests, std::vector<std::string>{expected});

    // The tour's window stands in the place's view with the own avatar on it, the tour's picture
    // drawn over the window of a tour of 11.
    ZxGroup* tour = me->parent();
    EXPECT_EQ(tour->type() & 0xffff, 0x201u);
    EXPECT_EQ(tour->parent(), place->list0());
    auto* tourWnd = dynamic_cast<CTourWnd*>(CMemberWnd::WindowOf(tour));
    ASSERT_NE(tourWnd, nullptr);
    EXPECT_EQ(win::GetParent(tourWnd->m_hWnd), View()->m_hWnd);
    CMemberWnd* own = CMemberWnd::WindowOf(me);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(win::GetParent(own->m_hWnd), tourWnd->m_hWnd);
    EXPECT_TRUE(own->IsWindowVisible());
    // Joining the tour shows the first tour tip, which the member closes.
    CTipDlg* tip = Program().Tips().Dialog();
    ASSERT_TRUE(tip && tip->m_hWnd && tip->IsWindowVisible());
    EXPECT_EQ(tip->Tip().topic, kTourTips);
    EXPECT_EQ(tip->Tip().textId, kTipTable[16].textId);
    win::PostMessage(tip->m_hWnd, win::WM_COMMAND, win::IDOK, 0);
    scenario->Program().PumpFor(200, kStepMs);
    EXPECT_EQ(tip->m_hWnd, nullptr);
    Shoot("tour-guided");

    const win::RECT tourRect = ScreenRect(*tourWnd);
    const win::RECT ownRect = ScreenRect(*own);
    EXPECT_EQ(tourRect.right - tourRect.left, 146) << Text(tourRect);
    EXPECT_EQ(tourRect.bottom - tourRect.top, 64) << Text(tourRect);
    EXPECT_TRUE(ownRect.left >= tourRect.left && ownRect.top >= tourRect.top && ownRect.right <= tourRect.right &&
                ownRect.bottom <= tourRect.bottom)
        << Text(ownRect) << " on " << Text(tourRect);
    const ScreenPixels screen = HeadlessScreen();
    // The picture's frame along the window's edges, its field beside the avatar.
    EXPECT_EQ(Hex(screen.at(tourRect.right - 3, tourRect.bottom - 3)), Hex(kTourPicture.frame));
    EXPECT_EQ(Hex(screen.at(Centre(tourRect).x, tourRect.top + 2)), Hex(kTourPicture.frame));
    EXPECT_EQ(Hex(screen.at((ownRect.right + tourRect.right) / 2, Centre(tourRect).y)), Hex(kTourPicture.field));
    EXPECT_EQ(CheckAvatarDrawn(screen, ownRect, kTourPicture.field), "");
}

} // namespace
} // namespace roomviewrun
