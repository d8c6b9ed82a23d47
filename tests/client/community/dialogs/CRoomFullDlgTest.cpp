// Room is Full over the real application and place: which text it shows and whether it offers
// Go To, what each button does, and the room-full notice raising the one open dialog.

#include "client/community/dialogs/CRoomFullDlg.h"
#include "client/core/place/ChatWindowMessages.h"
#include "lib/zx/ZxTypeWord.h"
#include "platform/controls/Controls.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using community_test::ItemText;

// The community's room-full calls reach the real dialog, as the program's do.
class RoomFullNeighbours : public coretest::RecordingNeighbours
{
public:
    explicit RoomFullNeighbours(CRarozedApp& app) : m_app(app) {}
    bool RoomFullShown() override { return CRoomFullDlg::Open() != nullptr; }
    // The handle returned here is the one the place is later found to hold in m_roomFullDlg.
    win::HWND CreateRoomFullDialog() override { return CRoomFullDlg::Make(m_app); }

private:
    CRarozedApp& m_app;
};

// Supplies what the dialog's choices depend on: a place with a capacity and a replica bit, the
// AutoLanding setting, and a main window that records the request for the places list. A test
// changes these first and calls Open() afterwards, since the text and Go To are checked on a newly
// opened dialog.
class CRoomFullDlgTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // Needs the application that CoreTest::SetUp provides, so it cannot come earlier.
        FreshPlace();
        app->GetSettings().AutoLanding = 1;
        main.on = [this](win::HWND, win::UINT m, win::WPARAM w, win::LPARAM l, bool& handled) {
            if (m == CRoomFullDlg::kWmOpenPlacesList) {
                // Both parameters are kept as text, so wParam 0 with lParam 2 reads "0,2".
                posted.push_back(std::to_string(w) + "," + std::to_string(l));
                handled = true;
            }
            return win::LRESULT(0);
        };
        mainWindow.Attach(win::test::Make(&main, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0, 400, 300));
        // The application now points at a member of this fixture, so TearDown has to clear the
        // pointer before the window goes.
        app->m_pMainWnd = &mainWindow;
    }
    void TearDown() override
    {
        // The dialog ends first, while its application, place and main window are all still there.
        CRoomFullDlg::End();
        app->m_pMainWnd = nullptr;
        mainWindow.DestroyWindow();
        CoreTest::TearDown();
    }

    // A new place, the local member in its room: a replica room with a capacity.
    void FreshPlace()
    {
        app->SetPlace(new CPlace(new ZxMember(), new ZxGroup(), new ZxGroup()));
        // The local member belongs to the place just made, so me is fetched again each time; the
        // pointer from an earlier place must not be used.
        me = Place().myself();
        me->setId(5);
        Place().setId(20);
        Place().setType(kZxOrdinaryPlaceType | kZxReplicaBit);
        // The type of list0 serves as the room's capacity here, and a test changes the capacity by
        // setting it again.
        Place().list0()->setType(kCapacity);
    }

    // The local member owns (or only sits in) a tour of that many members.
    void InTour(uint32_t members, bool owner)
    {
        auto* tour = new ZxGroup();
        tour->setType(kZxTourGroup);
        tour->setId(30);
        Place().list0()->addChild(tour);
        // The member leaves its present group before joining the tour, so that it sits in one
        // group only.
        me->parent()->removeChild(me);
        tour->addChild(me);
        // Counting starts at 1 because the local member is already in. For a tour of 6 the loop
        // adds five others, with ids 101 to 105.
        for (uint32_t i = 1; i < members; ++i) {
            auto* other = new ZxMember();
            other->setId(100 + i);
            tour->addChild(other);
        }
        if (owner)
            tour->setOwner(me);
    }

    CRoomFullDlg& Open()
    {
        EXPECT_NE(CRoomFullDlg::Make(*app), nullptr);
        return *CRoomFullDlg::Open();
    }

    static void Press(CRoomFullDlg& dialog, int button)
    {
        win::SendMessage(win::GetDlgItem(dialog.m_hWnd, button), win::BM_CLICK, 0, 0);
    }

    static constexpr uint32_t kCapacity = 5;
    ZxMember* me = nullptr;
    win::test::Behaviour main{"main"};
    win::CWnd mainWindow;
    std::vector<std::string> posted;
};

// The only one of the three texts that offers a room like it, so it is expected exactly where Go
// To is.
constexpr char kFull[] =
    "The requested chat room is full. Would you like to go to a room like it or stay as an observer?";
constexpr char kObserve[] =
    "The requested chat room is full. You can stay and observe or navigate to another chat room.";
// Expected whenever an owned tour exceeds the capacity, even where Go To would not be offered for
// another reason.
constexpr char kTourTooBig[] = "There is not enough room here for your whole tour to enter. You can stay and "
                               "observe or navigate to another chat room.";

TEST_F(CRoomFullDlgTest, GoToIsOfferedOnlyWhereTheServerCanPlaceTheMemberAndTheTourFits)
{
    struct Case
    {
        const char* what;
        int autoEnter;
        uint32_t capacity;
        bool replica;
        uint32_t tour; // members of the local member's tour, 0 for none
        bool owner;
        const char* text;
        bool goTo;
    };
    // Go To needs everything at once: automatic entry, a capacity other than 0, a replica room,
    // and no owned tour larger than the capacity. With a capacity of 5 a tour of 5 still fits and
    // one of 6 does not. For a guest the size of the tour does not count, so 6 members change
    // nothing.
    const Case cases[] = {
        {"a replica room entered automatically", 1, 5, true, 0, false, kFull, true},
        {"not entered automatically", 0, 5, true, 0, false, kObserve, false},
        {"no capacity", 1, 0, true, 0, false, kObserve, false},
        {"not a replica", 1, 5, false, 0, false, kObserve, false},
        {"an owned tour that fits", 1, 5, true, 5, true, kFull, true},
        {"an owned tour over the capacity", 1, 5, true, 6, true, kTourTooBig, false},
        {"an owned tour, no Go To anyway", 0, 5, false, 6, true, kTourTooBig, false},
        {"a tour's guest", 1, 5, true, 6, false, kFull, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows without Go To leave their dialog open after Enter, and it would still be up when
        // the next row wants its own.
        CRoomFullDlg::End();
        FreshPlace();
        app->GetSettings().AutoLanding = c.autoEnter;
        // FreshPlace has just set the usual capacity and replica bit; the row's own values replace
        // them before the dialog opens.
        Place().list0()->setType(c.capacity);
        Place().setType(kZxOrdinaryPlaceType | (c.replica ? kZxReplicaBit : 0));
        if (c.tour)
            InTour(c.tour, c.owner);
        CRoomFullDlg& dialog = Open();
        EXPECT_EQ(ItemText(dialog.m_hWnd, CRoomFullDlg::kText), c.text);
        const win::HWND goTo = win::GetDlgItem(dialog.m_hWnd, CRoomFullDlg::kGoTo);
        EXPECT_EQ(win::IsWindowVisible(goTo) != 0, c.goTo);
        // Checked apart from visibility, since a hidden window can still be enabled.
        EXPECT_EQ(win::IsWindowEnabled(goTo) != 0, c.goTo);
        EXPECT_TRUE(win::IsWindowVisible(dialog.m_hWnd));
        // Enter moves on only where Go To is offered.
        const win::HWND window = dialog.m_hWnd;
        // This is the command a dialog gets for Enter. It must end the window where Go To is
        // offered and leave it up elsewhere.
        win::SendMessage(window, win::WM_COMMAND, win::MAKEWPARAM(win::IDOK, win::BN_CLICKED), 0);
        EXPECT_EQ(win::IsWindow(window) != 0, !c.goTo);
    }
}

TEST_F(CRoomFullDlgTest, EachButtonEndsTheDialogItsWay)
{
    struct Case
    {
        const char* what;
        int button;
        int replica;     // the replica asked for afterwards
        const char* log; // what the place and the community were told
        std::vector<std::string> posted;
    };
    // Each row starts with replica 3 wanted. Go To drops that to 0, while Observe and Places leave
    // the 3 alone; only Places posts anything to the main window.
    const Case cases[] = {
        // The place asks again for any room of the kind; the place's view is not signed on here,
        // so only the place's own steps show.
        {"Go To",
         CRoomFullDlg::kGoTo,
         0,
         "RebuildPeople(0) | SetRoomTitle(\"\", 0) | GetFace() | GetDefaultPosition()",
         {}},
        {"Observe", CRoomFullDlg::kObserve, 3, "ShowTip(5, 0)", {}},
        {"Places", CRoomFullDlg::kPlaces, 3, "", {"0,2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        posted.clear();
        Place().m_url = "http://rooms.example/lobby.htm";
        Place().m_wantedReplica = ZxLocator::ofNumber(3);
        CRoomFullDlg& dialog = Open();
        const win::HWND window = dialog.m_hWnd;
        // Open() makes the dialog directly, without the notice that would give the place its
        // handle, so the handle is set by hand. The check for null below then shows that closing
        // clears it.
        Place().m_roomFullDlg = window;
        fakes.Take();
        Press(dialog, c.button);
        // The request for the places list waits in the main window's queue until it is pumped.
        win::test::Pump();
        EXPECT_FALSE(win::IsWindow(window));
        EXPECT_EQ(CRoomFullDlg::Open(), nullptr);
        EXPECT_EQ(Place().m_roomFullDlg, nullptr);
        EXPECT_EQ(Place().m_wantedReplica.number(), c.replica);
        EXPECT_EQ(fakes.Take(), c.log);
        EXPECT_EQ(posted, c.posted);
    }
}

TEST_F(CRoomFullDlgTest, TheNoticeOpensOneDialogAndRaisesIt)
{
    RoomFullNeighbours community(*app);
    // The old set is kept to be put back at the end, because community lives only as long as this
    // test.
    const CoreNeighbours before = app->Neighbours();
    // Starts from a copy, so only the dialogs entry changes and the other neighbours stay as they
    // were.
    CoreNeighbours neighbours = before;
    neighbours.dialogs = &community;
    app->SetNeighbours(neighbours);
    const win::HWND chat = fakes.GetChatWindowResult;
    win::PostMessage(chat, kWmShowPlaceWindow, 0, 0);
    win::test::Pump();
    ASSERT_NE(CRoomFullDlg::Open(), nullptr);
    const win::HWND dialog = CRoomFullDlg::Open()->m_hWnd;
    EXPECT_EQ(Place().m_roomFullDlg, dialog);
    // Another window comes over it; the next notice raises the same dialog.
    win::test::Behaviour other{"other"};
    const win::HWND over = win::test::Make(&other, win::WS_POPUP | win::WS_VISIBLE, 10, 10, 50, 50);
    win::BringWindowToTop(over);
    // Confirms that the dialog really is covered; without this the last check could pass though
    // nothing was raised.
    ASSERT_NE(win::GetTopWindow(nullptr), dialog);
    win::PostMessage(chat, kWmShowPlaceWindow, 0, 0);
    win::test::Pump();
    // The same handle means the second notice made no new window.
    EXPECT_EQ(CRoomFullDlg::Open()->m_hWnd, dialog);
    EXPECT_EQ(win::GetTopWindow(nullptr), dialog);
    win::DestroyWindow(over);
    // The dialog ends and the old neighbours return before community and its reference to the
    // application go out of scope.
    CRoomFullDlg::End();
    app->SetNeighbours(before);
}

} // namespace
