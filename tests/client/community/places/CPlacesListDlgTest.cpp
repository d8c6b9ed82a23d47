// A places list over its template: the ready state needs a signed-on place and rows, else the list
// is unavailable (the hour-glass only while waiting); a refused request makes it unavailable at
// once; Prev from the middle of a page asks for 0; Go per kind hands the address over, then sets
// the replica and opens it, navigates an auditorium (only for a member at home) or opens a
// favourite; Make adds a favourite that the Places tab shows when next selected; Delete of the
// last favourite leaves the tab unavailable with "No Rooms".

#include "client/community/places/CPlacesListDlg.h"

#include "client/community/places/CPlacesHistory.h"
#include "client/community/places/CPlacesModel.h"
#include "client/community/places/IPlacesListOwner.h"
#include "client/community/places/IPlacesSite.h"
#include "lib/tmbl/TmblList.h"
#include "platform/framework/CFrameWnd.h"
#include "testing/support/TempFolder.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/community/places/PlaceDescriptions.h"
#include "tests/client/core/SettingsFixture.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/client/room/RoomTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using placestest::MakePlace;
using placestest::PlaceFields;
using Calls = std::vector<std::string>;

// Drives places lists inside a real frame window, with fakes for everything around them. Answers
// go into the shared model, a dialog is made for one kind and filled from it, and button clicks
// arrive as window messages. The fake site writes the requests and actions it receives into one
// list of texts, so a test can check both their arguments and their order. The fake owner keeps
// the status texts and counts the closes. Dialogs must go before the frame and before the model,
// site and owner they were given.
class FakeSite : public IPlacesSite, public FakeAppState
{
public:
    FakeSite() { running = true; }
    bool IsSignedOn() override { return signedOn; }
    // The paged flag is written as 0 or 1, so "request 0 100 1" is a paged request for 100 places
    // from 0. Returning signedOn lets a test have the request refused simply by signing the site
    // off.
    bool RequestPlaces(uint32_t start, uint32_t count, bool paged) override
    {
        calls.push_back("request " + std::to_string(start) + " " + std::to_string(count) + " " + std::to_string(paged));
        return signedOn;
    }
    void HandOverAddress(const std::string& address) override { calls.push_back("hand over " + address); }
    bool IsAtHome() override { return atHome; }
    void Navigate(const std::string& address) override { calls.push_back("navigate " + address); }
    void SetReplicaNumber(uint8_t replica) override { calls.push_back("replica " + std::to_string(replica)); }
    void OpenAddress(const std::string& address) override { calls.push_back("open " + address); }
    int GetLastTab() override { return lastTab; }
    void SetLastTab(int kind) override { lastTab = kind; }
    bool HasAllPlacesTab() override { return true; }
    bool FirstContainerIsGroup() override { return false; }
    win::CWnd* OwnerWindow() override { return nullptr; }
    void OnManagerDestroyed() override {}

    bool signedOn = true;
    bool atHome = true;
    int lastTab = 0;
    Calls calls;
};

class FakeOwner : public IPlacesListOwner
{
public:
    void SetStatus(const std::string& text, bool) override { status.push_back(text); }
    bool IsRowTextShown() override { return false; }
    void OnSearch() override { ++searches; }
    void HideAndClose() override { ++closes; }

    Calls status;
    int searches = 0;
    int closes = 0;
};

class CPlacesListDlgTest : public community_test::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        frame = new win::CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(frame->Create(nullptr, "Places", win::WS_OVERLAPPEDWINDOW, win::CRect(0, 0, 600, 500)));
    }
    // The dialogs are children of the frame, so they are destroyed while it still exists. The
    // frame then deletes itself with its window, and the pointer must not be used after that.
    void TearDown() override
    {
        dialogs.clear();
        frame->DestroyWindow();
        ScreenTest::TearDown();
    }

    // The site is passed twice because it plays two parts, the places site and the application
    // state. The returned reference stays good while more dialogs are made, since the vector holds
    // pointers and moves only those; dialogs.clear() ends it.
    CPlacesListDlg& Make(PlacesKind kind)
    {
        dialogs.push_back(std::make_unique<CPlacesListDlg>(model, kind, site, site, app, owner));
        CPlacesListDlg& dialog = *dialogs.back();
        EXPECT_TRUE(dialog.Create(frame));
        dialog.MoveTo(0, 0, 500, 400);
        dialog.ShowWindow(win::SW_SHOW);
        return dialog;
    }
    // Sends the rows as the other, unpaged answer, which feeds lists such as Cool and Events but
    // not All Places. Each place is released from its unique_ptr into the list, so the fixture no
    // longer owns it.
    void Answer(const std::vector<PlaceFields>& places)
    {
        TmblList list(0);
        for (const PlaceFields& f : places)
            list.append(MakePlace(f).release());
        model.SetOther(0, 0, false, list, 0, 0, 0);
    }
    // Sends the command a button click would send, then pumps so that messages posted by the
    // handler are dealt with before the test looks at the result.
    void Click(CPlacesListDlg& dialog, int id)
    {
        dialog.SendMessage(win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED), 0);
        win::test::Pump();
    }

    roomtest::ZxResSource resources;
    win::CFrameWnd* frame = nullptr;
    win::test::TempFolder folder{"zxplacesdlg"};
    std::string setting = folder.path("rarozed.txt");
    // Declared before the model, which keeps a pointer to it, and thus destroyed after it.
    CPlacesHistory favourites{setting, folder.path("default.txt"), {}};
    CPlacesModel model{&favourites};
    FakeSite site;
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    FakeOwner owner;
    std::vector<std::unique_ptr<CPlacesListDlg>> dialogs;
};

TEST_F(CPlacesListDlgTest, ReadyNeedsASignedOnPlaceAndRows)
{
    const win::HCURSOR arrow = win::LoadCursor(nullptr, win::IDC_ARROW);
    const win::HCURSOR wait = win::LoadCursor(nullptr, win::IDC_WAIT);
    struct Case
    {
        bool signedOn;
        bool rows;
        CPlacesListDlg::State asked, state;
        win::HCURSOR cursor;
    };
    // Asking for ready gives ready only with both a signed-on place and rows; if either is
    // missing, the state becomes unavailable with the ordinary arrow. Waiting is taken as asked
    // and shows the hour-glass.
    const Case cases[] = {
        {true, true, CPlacesListDlg::kReady, CPlacesListDlg::kReady, arrow},
        {false, true, CPlacesListDlg::kReady, CPlacesListDlg::kUnavailable, arrow},
        {true, false, CPlacesListDlg::kReady, CPlacesListDlg::kUnavailable, arrow},
        {true, true, CPlacesListDlg::kWaiting, CPlacesListDlg::kWaiting, wait},
    };
    // One dialog goes through all the cases, so the last one also checks that a list can leave the
    // unavailable state.
    CPlacesListDlg& dialog = Make(PlacesKind::Cool);
    for (const Case& c : cases) {
        site.signedOn = c.signedOn;
        Answer(c.rows ? std::vector<PlaceFields>{{0x882, "room/a", "A", 20, 0, 1}} : std::vector<PlaceFields>{});
        // Fill has to come before SetState, because the state depends on the rows now in the list.
        dialog.Fill();
        dialog.SetState(c.asked);
        EXPECT_EQ(dialog.GetState(), c.state) << c.signedOn << c.rows << c.asked;
        // The system's own cursors are shared, so loading one again gives the same handle and
        // comparing handles is enough.
        EXPECT_EQ(win::GetCursor(), c.cursor) << c.signedOn << c.rows << c.asked;
        const bool enabled = c.state == CPlacesListDlg::kReady;
        EXPECT_EQ(dialog.List().IsWindowEnabled() != 0, enabled);
        EXPECT_EQ(win::IsWindowEnabled(win::GetDlgItem(dialog.m_hWnd, CPlacesListDlg::kGoId)) != 0, enabled);
    }
}

TEST_F(CPlacesListDlgTest, ARefusedRequestLeavesTheListUnavailableAtOnceAndPrevAsksFromZero)
{
    CPlacesListDlg& all = Make(PlacesKind::All);
    site.signedOn = false;
    all.Request(0);
    EXPECT_EQ(all.GetState(), CPlacesListDlg::kUnavailable);

    site.signedOn = true;
    TmblList none(0);
    // The page starts at 50 and a page has 100 places, so a full step back would fall below 0 and,
    // the start being unsigned, wrap to a huge number. Prev must ask from 0 instead.
    model.SetPaged(50, 0, true, none, 400, 0, 0);
    site.calls.clear();
    all.OnPrev();
    EXPECT_EQ(site.calls, (Calls{"request 0 100 1"}));
    EXPECT_EQ(all.GetState(), CPlacesListDlg::kWaiting);
}

TEST_F(CPlacesListDlgTest, GoHandsTheAddressOverThenOpensNavigatesOrWaits)
{
    struct Case
    {
        const char* what;
        PlacesKind kind;
        PlaceFields place;
        bool atHome;
        Calls calls;
    };
    // The replica number reaches the description only because 0x8C2 contains bit 0x40. The replica
    // must be set before the address is opened. The two auditorium cases differ in atHome alone,
    // and a guest gets no navigation.
    const Case cases[] = {
        {"a cool replica", PlacesKind::Cool, {0x8C2, "room/cool", "Cool", 20, 0, 1, 3}, true,
         {"hand over room/cool", "replica 3", "open room/cool"}},
        {"an auditorium", PlacesKind::Events, {0x801, "room/stage", "Stage", 20, 4, 1}, true,
         {"hand over room/stage", "navigate room/stage"}},
        // A tour's guest follows its guide: the address only waits in the place.
        {"an auditorium, for a guest", PlacesKind::Events, {0x801, "room/stage", "Stage", 20, 4, 1}, false,
         {"hand over room/stage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new answer replaces the rows the earlier lists show.
        dialogs.clear();
        Answer({c.place});
        site.atHome = c.atHome;
        CPlacesListDlg& dialog = Make(c.kind);
        dialog.Fill();
        // Drops whatever making and filling the dialog recorded, so that the comparison sees the
        // click alone.
        site.calls.clear();
        owner.closes = 0;
        Click(dialog, CPlacesListDlg::kGoId);
        EXPECT_EQ(site.calls, c.calls);
        // Expected for the guest too: the window closes even when nothing is navigated.
        EXPECT_EQ(owner.closes, 1) << "the manager hides and closes";
    }

    favourites.Add("Fav", "room/fav");
    CPlacesListDlg& places = Make(PlacesKind::Favourites);
    site.calls.clear();
    // No row was selected by the test and Fill was not called, so the favourites list must load
    // itself and select its first row when it is made.
    Click(places, CPlacesListDlg::kGoId);
    EXPECT_EQ(site.calls, (Calls{"hand over room/fav", "open room/fav"}));

    // Without a selected row nothing happens.
    CPlacesListDlg& empty = Make(PlacesKind::All);
    // The last answer was not a paged one, so this list is empty although the model holds a place.
    site.calls.clear();
    Click(empty, CPlacesListDlg::kGoId);
    EXPECT_TRUE(site.calls.empty());
}

TEST_F(CPlacesListDlgTest, MakeShowsInThePlacesTabWhenItIsNextSelected)
{
    // Made while there are no favourites, so that the entry added later from the Cool list cannot
    // be in it yet.
    CPlacesListDlg& places = Make(PlacesKind::Favourites);
    EXPECT_EQ(places.List().GetItemCount(), 0);
    Answer({{0x882, "room/cool", "Cool", 20, 0, 1}});
    CPlacesListDlg& cool = Make(PlacesKind::Cool);
    cool.Fill();
    Click(cool, CPlacesListDlg::kMakeId);
    ASSERT_EQ(favourites.Entries().size(), 1u);
    EXPECT_EQ(favourites.Entries()[0]->title, "Cool");
    EXPECT_EQ(places.List().GetItemCount(), 0) << "not before the tab is selected";
    // Stands for selecting the tab. It reloads the favourites, empties the model's list of new
    // ones and leaves 3 as the last tab, which began as 0.
    places.Populate();
    EXPECT_EQ(places.List().GetItemCount(), 1);
    EXPECT_TRUE(model.newFavorites.empty());
    EXPECT_EQ(site.lastTab, 3);
}

TEST_F(CPlacesListDlgTest, DeletingTheLastFavouriteLeavesNoRooms)
{
    favourites.Add("One", "room/one");
    CPlacesListDlg& places = Make(PlacesKind::Favourites);
    ASSERT_EQ(places.GetState(), CPlacesListDlg::kReady);
    // The button that adds a favourite in the Cool list deletes the selected one in this list;
    // both have the same id.
    Click(places, CPlacesListDlg::kMakeId);
    EXPECT_TRUE(favourites.Entries().empty());
    EXPECT_EQ(places.GetState(), CPlacesListDlg::kUnavailable);
    // Stops the test here if no status was set, since back() on an empty vector is undefined.
    ASSERT_FALSE(owner.status.empty());
    EXPECT_EQ(owner.status.back(), "No Rooms");
}

} // namespace
