// Place names that members choose, against the test server, headless on the virtual clock: a tour
// leader moving the tour to a "place" named by an action link or a web page carrying a place link,
// a stage host's page given as an action link, a place list's row named by an action link, and a
// favourite made with Make from such rows, chosen from Go's Favorite Places or the favourites tab.
// None of them makes the program speak for its member: no search, no text to the event service,
// no other nickname; only the community's own addresses are its commands.

#include "client/app/places/ProgramPlaces.h"
#include "client/community/places/CPlacesManager.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/place/CPlace.h"
#include "client/room/chatwnd/IPlaceMenuItem.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/user/wm/WinUserWm.h"
#include "server/services/AuditoriumService.h"
#include "server/place/PlaceModel.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace memberplacenames {
namespace {

using namespace firstscreen;
using zxserver::ModelLocator;
using zxserver::NamedValue;

constexpr uint16_t kTourType = 0x201;
constexpr uint16_t kCoolPlace = 0x882;
constexpr uint16_t kLocatorAttribute = 21;
// The member search (message 10): an action link's lookup of its guest.
const std::string kSearchHead = "00 0a 00";
const std::string kSearchLink = "zxm://x/?actn=2&guestName=Teo&msg=hi";

class MemberPlaceNamesEndToEndTest : public VirtualClockRoomTest
{
protected:
    CPlace& Place() { return *Program().App().GetPlace(); }
    std::vector<std::string> Searches() { return scenario->Server().FramesOf("Runner", kSearchHead); }
    std::vector<std::string> ServiceTexts()
    {
        std::vector<std::string> texts;
        for (const zxserver::AuditoriumText& t : scenario->Server().Model()->auditoriumTexts())
            if (t.member == "Runner")
                texts.push_back(std::to_string(t.kind) + " " + t.text);
        return texts;
    }
};

TEST_F(MemberPlaceNamesEndToEndTest, ATourLeadersPlaceNameRunsNothingOnTheFollowersProgram)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom());
    const std::string start = scenario->Options().StartPlace();
    uint32_t tour = 0;
    {
        auto model = scenario->Server().Model();
        tour = model->addGroup(start, 0, kTourType, "tour", 4, 0x05, ModelLocator::pair(3000, 3000));
        const uint32_t leader = model->addMember(start, tour, "Leader", ModelLocator::number(1));
        model->setOwner(start, tour, leader);
    }
    Settle();
    // The member follows the tour, as a click on its window asks.
    ASSERT_EQ(Place().myself()->requestEnter(tour, 4), 0u);
    ASSERT_TRUE(scenario->Until([&] {
        Settle();
        return Place().myself()->parent() && Place().myself()->parent()->id() == tour;
    })) << Boxes();
    const std::string page = Program().App().Browser().GetPageUrl();
    const std::string nickname = Program().App().GetSettings().GetServerNickName(Program().App().m_serverHost);

    const std::string names[] = {
        kSearchLink,
        "http://127.0.0.2/hall.htm?ZXURL=1&Name=Mallory",
        "zx:///?Place=http://127.0.0.2/other.htm&Name=Mallory",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(scenario->Server().Model()->orderMove("Runner", name, ModelLocator::pair(5000, 5000)));
        ASSERT_TRUE(scenario->Until([&] {
            Settle();
            return Place().name() == name && Place().entered() && Place().m_moving == 0;
        })) << Boxes();
        Advance(500);
        Shoot("member-place-name-tour");
        EXPECT_EQ(Searches(), std::vector<std::string>{});
        EXPECT_EQ(Program().App().Browser().GetPageUrl(), page) << "no page of the name opens";
        EXPECT_EQ(Program().App().GetSettings().GetServerNickName(Program().App().m_serverHost), nickname);
        EXPECT_EQ(scenario->Server().Server().memberConnection("Mallory"), 0);
        EXPECT_EQ(Place().myself()->parent()->id(), tour) << "the member moved on with the tour only";
    }
}

TEST_F(MemberPlaceNamesEndToEndTest, AStageHostsPageGivenAsAnActionLinkSendsNothingFromTheAudience)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom({}, {}, zxserver::AuditoriumRows{2, 10, "Row"}));
    ASSERT_EQ(Place().myself()->parent(), Place().list1()) << "in the audience";
    const std::string start = scenario->Options().StartPlace();
    const std::string page = Program().App().Browser().GetPageUrl();
    // What the member told the event service on its own: that it came.
    const std::vector<std::string> told = ServiceTexts();
    // The host's page for the stage: every member of the audience would say the host's line to
    // the event service (action 6), or look a guest up (action 2).
    for (const std::string& link : {std::string("zxm://x/?actn=6&msg=Vote+for+Mallory"), kSearchLink}) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(scenario->Server().Model()->setAttribute(start, 0, NamedValue::Text(kLocatorAttribute, link)));
        ASSERT_TRUE(scenario->Until([&] {
            Settle();
            const ZxAttribute* locator = Place().list0()->info()->findAttribute(kLocatorAttribute);
            return locator && locator->text == link;
        })) << Boxes();
        Advance(500);
        EXPECT_EQ(ServiceTexts(), told);
        EXPECT_EQ(Searches(), std::vector<std::string>{});
        EXPECT_EQ(Program().App().Browser().GetPageUrl(), page);
    }
    // A web page as the stage's page opens in the view, as it always did.
    const std::string stagePage = "http://127.0.0.2/stage.htm";
    ASSERT_TRUE(scenario->Server().Model()->setAttribute(start, 0, NamedValue::Text(kLocatorAttribute, stagePage)));
    EXPECT_TRUE(scenario->Until([&] {
        Settle();
        return Program().App().Browser().GetPageUrl() == stagePage;
    })) << Program().App().Browser().GetPageUrl();
}

TEST_F(MemberPlaceNamesEndToEndTest, GoOnAPlaceListRowNamedByAnActionLinkSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom({}, [](zxserver::PlaceModel& model) {
        model.definePlace(kSearchLink, 30, kCoolPlace, "Cool Tricks");
    }));
    const std::string page = Program().App().Browser().GetPageUrl();
    Window()->SendMessage(win::WM_COMMAND, kCmdQuickDirectory, 0);
    Settle();
    CPlacesManager* manager = Program().Places().Manager();
    ASSERT_NE(manager, nullptr);
    CPlacesListDlg& cool = *manager->TabRow()->FindDialog(PlacesKind::Cool);
    ASSERT_TRUE(scenario->Until([&] {
        Settle();
        return cool.GetState() == CPlacesListDlg::kReady && cool.List().GetItemCount() == 1;
    })) << Boxes();
    Shoot("member-place-name-places-list");
    cool.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CPlacesListDlg::kGoId, win::BN_CLICKED), 0);
    Advance(500);
    EXPECT_EQ(Searches(), std::vector<std::string>{});
    EXPECT_EQ(Program().App().Browser().GetPageUrl(), page);
}

TEST_F(MemberPlaceNamesEndToEndTest, AFavouriteMadeFromARowNamedByALinkSendsNothingFromEitherFavouritesList)
{
    const std::string web = "http://127.0.0.2/garden.htm";
    // The rows' names: an action link, a web page carrying a place link, a place link, a web page.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Cool Tricks", kSearchLink},
        {"Hall", "http://127.0.0.2/hall.htm?ZXURL=1&Name=Mallory"},
        {"Other", "zx:///?Place=http://127.0.0.2/other.htm&Name=Mallory"},
        {"Garden", web},
    };
    ASSERT_NO_FATAL_FAILURE(StartInRoom({}, [&](zxserver::PlaceModel& model) {
        for (const auto& [title, name] : rows)
            model.definePlace(name, 30, kCoolPlace, title);
    }));
    const std::string page = Program().App().Browser().GetPageUrl();
    const std::string nickname = Program().App().GetSettings().GetServerNickName(Program().App().m_serverHost);

    // Each row of the cool places made a favourite with Make, as a member would.
    Window()->SendMessage(win::WM_COMMAND, kCmdQuickDirectory, 0);
    Settle();
    ASSERT_NE(Program().Places().Manager(), nullptr);
    CPlacesListDlg& cool = *Program().Places().Manager()->TabRow()->FindDialog(PlacesKind::Cool);
    ASSERT_TRUE(scenario->Until([&] {
        Settle();
        return cool.GetState() == CPlacesListDlg::kReady && cool.List().GetItemCount() == int(rows.size());
    })) << Boxes();
    for (int i = 0; i < int(rows.size()); ++i) {
        cool.List().SetSelection(i);
        cool.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CPlacesListDlg::kMakeId, win::BN_CLICKED), 0);
    }
    ASSERT_EQ(Program().Places().History()->Entries().size(), rows.size());
    Program().Places().Manager()->DestroyWindow();
    Settle();
    const auto favourite = [&](const std::string& title) -> CPlaceEntry& {
        for (const auto& entry : Program().Places().History()->Entries())
            if (entry->title == title)
                return *entry;
        ADD_FAILURE() << title << " is no favourite";
        return *Program().Places().History()->Entries().front();
    };
    const auto nothingRan = [&] {
        EXPECT_EQ(Searches(), std::vector<std::string>{});
        EXPECT_EQ(Program().App().Browser().GetPageUrl(), page) << "no page of the name opens";
        EXPECT_EQ(Program().App().GetSettings().GetServerNickName(Program().App().m_serverHost), nickname);
        EXPECT_EQ(scenario->Server().Server().memberConnection("Mallory"), 0);
    };

    // Go > Favorite Places: the item the pointer selects is drawn selected, then chosen.
    const auto chooseFromMenu = [&](CPlaceEntry& entry) {
        win::HMENU popup = win::CreatePopupMenu();
        Program().Places().FillMenu(popup);
        win::DRAWITEMSTRUCT draw{};
        draw.CtlType = win::ODT_MENU;
        draw.itemID = IPlaceMenuItem::kCommand;
        draw.itemAction = win::ODA_SELECT;
        draw.itemState = win::ODS_SELECTED;
        draw.hDC = win::GetDC(nullptr);
        draw.rcItem = {0, 0, 200, 18};
        draw.itemData = win::ULONG_PTR(static_cast<IPlaceMenuItem*>(&entry));
        Window()->SendMessage(win::WM_DRAWITEM, 0, reinterpret_cast<win::LPARAM>(&draw));
        win::ReleaseDC(nullptr, draw.hDC);
        win::DestroyMenu(popup);
        Window()->SendMessage(win::WM_COMMAND, kCmdSelectedFavourite, 0);
        Advance(500);
    };
    for (int i = 0; i + 1 < int(rows.size()); ++i) {
        SCOPED_TRACE("menu: " + rows[i].second);
        chooseFromMenu(favourite(rows[i].first));
        nothingRan();
    }
    Shoot("member-place-name-favourite-menu");

    // The favourites tab's Go on each.
    Window()->SendMessage(win::WM_COMMAND, kCmdOrganizeFavorites, 0);
    Settle();
    ASSERT_NE(Program().Places().Manager(), nullptr);
    for (int i = 0; i + 1 < int(rows.size()); ++i) {
        SCOPED_TRACE("tab: " + rows[i].second);
        if (!Program().Places().Manager())
            Window()->SendMessage(win::WM_COMMAND, kCmdOrganizeFavorites, 0);
        Settle();
        CPlacesListDlg& places = *Program().Places().Manager()->TabRow()->FindDialog(PlacesKind::Favourites);
        ASSERT_EQ(places.List().GetItemCount(), int(rows.size()));
        for (int row = 0; row < places.List().GetItemCount(); ++row)
            if (places.RowAt(row)->favourite == &favourite(rows[i].first))
                places.List().SetSelection(row);
        places.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(CPlacesListDlg::kGoId, win::BN_CLICKED), 0);
        Advance(500);
        nothingRan();
    }

    // A favourite that is a web page still takes the member there from the menu.
    chooseFromMenu(favourite("Garden"));
    EXPECT_TRUE(scenario->Until([&] {
        Settle();
        return Program().App().Browser().GetPageUrl() == web;
    })) << Program().App().Browser().GetPageUrl();
}

} // namespace
} // namespace memberplacenames
