// The places manager "Quick Directory" against the test server, headless on the virtual clock:
// opening asks for the other list (0, 0, 0) and the first page (0, 100, 1) in message 25's bytes;
// the answers fill the tabs by their rules and the banner adds the people counts; the tab it
// starts on and the welcome text follow the kind; Find searches the tab shown and comes back
// where it should after Cancel; Go on an auditorium takes the member there; Next asks for the
// next page; a minimised manager comes back on Organize Favorites with the Places tab.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/places/ProgramPlaces.h"
#include "client/community/dialogs/CFindDlg.h"
#include "client/community/places/CPlacesManager.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/place/CPlace.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/IPlaceMenuItem.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CRect.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"
#include "server/place/PlaceModel.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace placesrun {
namespace {

using namespace firstscreen;

constexpr uint16_t kCoolPlace = 0x882;
const std::string kHost = "http://127.0.0.2/";

class PlacesEndToEndTest : public VirtualClockRoomTest
{
protected:
    void Start(int extraPlaces = 0, std::vector<FirstScreenOptions::Setting> settings = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartInRoom(std::move(settings), [extraPlaces](zxserver::PlaceModel& model) {
            model.definePlace(kHost + "cool1.htm", 30, kCoolPlace, "Cool One");
            model.definePlace(kHost + "cool2.htm", 30, kCoolPlace, "Cool Two");
            model.defineAuditorium(kHost + "stage.htm", 20, {2, 8, "Row"});
            model.setTitle(kHost + "stage.htm", "Main Stage");
            model.defineAuditorium(kHost + "closed.htm", 20, {2, 8, "Row"});
            model.setTitle(kHost + "closed.htm", "Auditorium Closed");
            for (int i = 0; i < extraPlaces; ++i)
                model.definePlace(kHost + "extra" + std::to_string(i) + ".htm", 30);
        }));
    }

    void Command(win::UINT id)
    {
        Window()->SendMessage(win::WM_COMMAND, id, 0);
        Settle();
    }
    CPlacesManager* Manager() { return Program().Places().Manager(); }
    CPlacesListDlg* Tab(PlacesKind kind) { return Manager()->TabRow()->FindDialog(kind); }
    // Waits until every list has left the waiting state.
    bool Answered()
    {
        return scenario->Until([&] {
            for (int kind = 0; kind < kPlacesKinds; ++kind)
                if (CPlacesListDlg* tab = Tab(PlacesKind(kind)); tab && tab->GetState() == CPlacesListDlg::kWaiting)
                    return false;
            return true;
        });
    }
    std::vector<std::string> Titles(PlacesKind kind)
    {
        std::vector<std::string> titles;
        CPlacesListDlg* tab = Tab(kind);
        for (int i = 0; tab && i < tab->List().GetItemCount(); ++i)
            titles.push_back(tab->RowAt(i)->PlaceCell());
        return titles;
    }
    std::vector<std::string> PlacesRequests() { return scenario->Server().FramesOf("Runner", "00 19"); }
    // The request's start, count and paged flag (its last nine bytes), after the member's id.
    std::string Body(const std::string& frame)
    {
        char id[16];
        const uint32_t own = Place().myself()->id();
        std::snprintf(id, sizeof id, "%02x %02x %02x %02x", own >> 24, (own >> 16) & 0xFF, (own >> 8) & 0xFF, own & 0xFF);
        const size_t body = frame.size() - (3 * 9 - 1);
        EXPECT_EQ(frame.substr(body - 12, 11), id) << frame;
        return frame.substr(body);
    }
    CPlace& Place() { return *Program().App().GetPlace(); }
};

TEST_F(PlacesEndToEndTest, QuickDirectoryAsksForBothListsAndFillsEachTab)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Command(kCmdQuickDirectory);
    ASSERT_NE(Manager(), nullptr);
    ASSERT_TRUE(Answered());
    // Message 25: u32 member id, u32 start, u32 count, bool paged.
    const std::vector<std::string> sent = PlacesRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Body(sent[0]), "00 00 00 00 00 00 00 00 00") << sent[0];
    EXPECT_EQ(Body(sent[1]), "00 00 00 00 00 00 00 64 01") << sent[1];

    EXPECT_EQ(Titles(PlacesKind::Cool), (std::vector<std::string>{"Cool One", "Cool Two"}));
    EXPECT_EQ(Titles(PlacesKind::Events), (std::vector<std::string>{"Main Stage"})) << "a closed auditorium is left out";
    // Only the start place has someone in it: the runner.
    EXPECT_EQ(Titles(PlacesKind::All), (std::vector<std::string>{scenario->Options().StartPlace().substr(7)}));
    EXPECT_EQ(Manager()->Banner().GetPeopleCount(), 1u);
    EXPECT_TRUE(Manager()->IsWindowVisible());
    EXPECT_EQ(Manager()->TabRow()->CurrentDialog(), Tab(PlacesKind::Cool)) << "LastTab 0";
    EXPECT_EQ(Manager()->StatusBar()->scrollText, "Select a place, press 'Go', and join the conversation!")
        << "kind 1 has no prefix";
    // The screen's picture once the lists have painted.
    Advance(100);
    Shoot("places_manager");

    Command(kCmdQuickDirectory);
    EXPECT_EQ(PlacesRequests().size(), 2u) << "an open manager is raised, not asked again";
}

TEST_F(PlacesEndToEndTest, TheStartingTabAndTheWelcomeFollowTheKind)
{
    ASSERT_NO_FATAL_FAILURE(Start(0, {{"Places", "LastTab", "2"}}));
    Command(kCmdQuickDirectory);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->TabRow()->CurrentDialog(), Tab(PlacesKind::Events)) << "kind 1 starts on LastTab";
    ASSERT_TRUE(Answered());
    const std::string welcome = "Select a place, press 'Go', and join the conversation!";

    // Organize Favorites on a minimised manager: restored, on the Places tab, its own welcome.
    Manager()->ShowWindow(win::SW_MINIMIZE);
    Command(kCmdOrganizeFavorites);
    EXPECT_FALSE(Manager()->IsIconic());
    EXPECT_EQ(Manager()->TabRow()->CurrentDialog(), Tab(PlacesKind::Favourites));
    EXPECT_EQ(Manager()->StatusBar()->scrollText, "Welcome to Favorite Places. " + welcome);
    EXPECT_EQ(Program().App().GetSettings().PlacesLastTab, 3) << "the tab last shown";

    struct Case
    {
        PlacesKind kind;
        std::string text;
        win::COLORREF colour;
    };
    const win::COLORREF text = win::GetSysColor(win::COLOR_BTNTEXT);
    const Case cases[] = {
        {PlacesKind::Cool, " Welcome to Pomerly Chat. " + welcome, text},
        {PlacesKind::All, welcome, text},
        // The start place's first container has a kind (the server gives its capacity there).
        {PlacesKind::Events, "Room is full. " + welcome, ::GetColor(8)},
        {PlacesKind::Favourites, "Welcome to Favorite Places. " + welcome, text},
    };
    for (const Case& c : cases) {
        Manager()->SetTabKind(c.kind);
        EXPECT_EQ(Manager()->StatusBar()->scrollText, c.text);
        EXPECT_EQ(Manager()->StatusBar()->scrollColor, c.colour) << c.text;
    }
}

TEST_F(PlacesEndToEndTest, FindNextSearchesTheTabShownAndANewFindComesAfterCancel)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Command(kCmdQuickDirectory);
    ASSERT_TRUE(Answered());
    CPlacesListDlg& cool = *Tab(PlacesKind::Cool);
    ASSERT_EQ(cool.List().GetSelectedIndex(), 0);
    cool.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CPlacesListDlg::kSearchId, win::BN_CLICKED), 0);
    CFindDlg* find = Manager()->FindDialog();
    ASSERT_NE(find, nullptr);
    win::CRect frame, placed;
    Manager()->GetWindowRect(&frame);
    find->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, frame.left + (frame.Width() - placed.Width()) / 2);
    EXPECT_EQ(placed.top, frame.top + frame.Height() / 2);

    find->SetDlgItemText(CFindDlg::kTextEdit, "two");
    find->SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CFindDlg::kFindNext, win::BN_CLICKED), 0);
    Settle();
    EXPECT_EQ(cool.List().GetSelectedIndex(), 1);

    find->SendMessage(win::WM_COMMAND, win::MAKEWPARAM(win::IDCANCEL, win::BN_CLICKED), 0);
    Settle();
    EXPECT_EQ(Manager()->FindDialog(), nullptr);
    cool.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CPlacesListDlg::kSearchId, win::BN_CLICKED), 0);
    ASSERT_NE(Manager()->FindDialog(), nullptr) << "a new Find";
    Manager()->FindDialog()->GetWindowRect(&placed);
    EXPECT_EQ(placed.top, frame.top + frame.Height() / 2);
}

TEST_F(PlacesEndToEndTest, GoOnTheAuditoriumUnderSpecialEventsTakesTheMemberThere)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Command(kCmdQuickDirectory);
    ASSERT_TRUE(Answered());
    Manager()->SetTabKind(PlacesKind::Events);
    CPlacesListDlg& events = *Tab(PlacesKind::Events);
    ASSERT_EQ(events.GetState(), CPlacesListDlg::kReady);
    events.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CPlacesListDlg::kGoId, win::BN_CLICKED), 0);
    EXPECT_EQ(Place().m_targetAddress, kHost + "stage.htm");
    EXPECT_EQ(Place().m_ownRequest, 1u);
    EXPECT_TRUE(scenario->Until([&] { return Manager() == nullptr; })) << "the manager closes";
    EXPECT_TRUE(scenario->Until([&] { return scenario->Server().Model()->placeOf("Runner") == kHost + "stage.htm"; }))
        << scenario->Server().Model()->placeOf("Runner");
}

TEST_F(PlacesEndToEndTest, NextAsksForTheNextPage)
{
    // Everyone is in the start place, so All Places lists one row; the total is the server's.
    ASSERT_NO_FATAL_FAILURE(Start(110));
    Command(kCmdQuickDirectory);
    ASSERT_TRUE(Answered());
    CPlacesListDlg& all = *Tab(PlacesKind::All);
    ASSERT_TRUE(Manager()->TabRow()->Model().hasNext);
    EXPECT_FALSE(Manager()->TabRow()->Model().hasPrev);
    all.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CPlacesListDlg::kNextId, win::BN_CLICKED), 0);
    EXPECT_EQ(all.GetState(), CPlacesListDlg::kWaiting);
    ASSERT_TRUE(Answered());
    const std::vector<std::string> sent = PlacesRequests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Body(sent[2]), "00 00 00 64 00 00 00 64 01");
    EXPECT_EQ(Manager()->TabRow()->Model().pageStart, 100u);
    EXPECT_TRUE(Manager()->TabRow()->Model().hasPrev);
}

TEST_F(PlacesEndToEndTest, AFavouriteAddedOutlivesTheRunAndOpensFromThePopup)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Add to Favorites takes the page the place's view shows.
    const std::string page = Program().App().Browser().GetPageUrl();
    ASSERT_FALSE(page.empty());
    Command(kCmdAddToFavorites);
    ASSERT_EQ(Program().Places().History()->Entries().size(), 1u);
    EXPECT_EQ(Program().Places().History()->Entries()[0]->address, page);
    EXPECT_EQ(scenario->Stop(), "");
    scenario.reset();
    EXPECT_NE(win::test::ReadWholeFile(Home() + "/rarozed.txt").find("\t" + page + "\r\n"), std::string::npos);

    // The next run on the same home reads it back.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Program().Places().History()->Entries().size(), 1u);
    CPlaceEntry& favourite = *Program().Places().History()->Entries()[0];
    EXPECT_EQ(favourite.address, page);
    Command(kCmdOrganizeFavorites);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Titles(PlacesKind::Favourites), (std::vector<std::string>{PlaceRow{nullptr, &favourite}.PlaceCell()}));
    Manager()->DestroyWindow();
    Settle();

    // The Favorite Places popup shows it; pointed at and chosen, it opens in the place's view.
    win::HMENU popup = win::CreatePopupMenu();
    Program().Places().FillMenu(popup);
    ASSERT_EQ(win::GetMenuItemCount(popup), 1);
    win::MENUITEMINFO info;
    info.fMask = win::MIIM_ID | win::MIIM_DATA;
    win::GetMenuItemInfo(popup, 0, TRUE, &info);
    win::DestroyMenu(popup);
    EXPECT_EQ(info.wID, IPlaceMenuItem::kCommand);
    ASSERT_EQ(info.dwItemData, win::ULONG_PTR(static_cast<IPlaceMenuItem*>(&favourite)));
    Program().App().Browser().OpenUrl("http://127.0.0.2/elsewhere.htm", 0);
    // The page is reached before the favourite is chosen.
    Settle();
    win::DRAWITEMSTRUCT draw;
    draw.CtlType = win::ODT_MENU;
    draw.itemID = IPlaceMenuItem::kCommand;
    draw.itemAction = win::ODA_SELECT;
    draw.itemState = win::ODS_SELECTED;
    draw.hDC = win::GetDC(nullptr);
    draw.rcItem = {0, 0, 200, 18};
    draw.itemData = info.dwItemData;
    Window()->SendMessage(win::WM_DRAWITEM, 0, reinterpret_cast<win::LPARAM>(&draw));
    win::ReleaseDC(nullptr, draw.hDC);
    Command(kCmdSelectedFavourite);
    EXPECT_EQ(Program().App().Browser().GetPageUrl(), page);
}

TEST_F(PlacesEndToEndTest, GoOnAFavouriteOfAnotherSchemeOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string page = Program().App().Browser().GetPageUrl();
    ASSERT_NE(Program().Places().History()->Add("Secrets", "file:///etc/passwd"), nullptr);
    Command(kCmdOrganizeFavorites);
    ASSERT_NE(Manager(), nullptr);
    CPlacesListDlg& places = *Tab(PlacesKind::Favourites);
    ASSERT_EQ(places.List().GetItemCount(), 1);
    places.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CPlacesListDlg::kGoId, win::BN_CLICKED), 0);
    Settle();
    EXPECT_EQ(Program().App().Browser().GetPageUrl(), page);
}

} // namespace
} // namespace placesrun
