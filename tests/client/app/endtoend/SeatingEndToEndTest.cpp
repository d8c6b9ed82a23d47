// The auditorium's seats end to end, headless on the virtual clock: the program in this process
// enters an auditorium of 20 rows whose first two rows hold members the server plays. The seat
// map opens from the Auditorium menu's command, shows those occupants, seats the member where it
// is double-clicked and closes; the row strip then stands beside the chat with the neighbours'
// seats, and the own avatar dropped on another empty seat moves there.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/people/ProgramPeople.h"
#include "client/app/seating/ProgramStatusPicture.h"
#include "client/community/events/CAuditoriumWelcomeDlg.h"
#include "client/community/people/CPeoplePage.h"
#include "client/community/seating/CAuditoriumMapDlg.h"
#include "client/community/seating/CRowsPanel.h"
#include "client/community/seating/CStatusPicture.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/place/CPlace.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/rows/CEmptySeatWnd.h"
#include "client/room/rows/CRowWnd.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CRect.h"
#include "server/services/AuditoriumService.h"
#include "tests/client/app/endtoend/ScreenChecks.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace seatingrun {
namespace {

using namespace firstscreen;

// "&Seat Map..." of the Auditorium menu.
constexpr win::UINT kSeatMapCommand = 32844;

class SeatingEndToEndTest : public VirtualClockRoomTest
{
protected:
    void SetUp() override
    {
        VirtualClockRoomTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartInRoom({}, {}, zxserver::AuditoriumRows{20, 16, "Row"}));
        CPlace& place = *Program().App().GetPlace();
        const std::string url = scenario->Options().StartPlace();
        // The audience: the own member, no host, stands in the place's list, and two members sit
        // in rows 1 and 2.
        ASSERT_EQ(place.myself()->parent(), place.list1()) << Boxes();
        zxserver::PlaceModel& model = *scenario->Server().Model();
        model.addMember(url, RowId(1), "Mira", zxserver::ModelLocator::number(1));
        model.addMember(url, RowId(2), "Teo", zxserver::ModelLocator::number(3));
        Settle();
    }

    uint32_t RowId(int row) { return Program().App().GetPlace()->list1()->id() + uint32_t(row); }
    ZxMember& Myself() { return *Program().App().GetPlace()->myself(); }
    CStatusPicture* Picture() { return Program().StatusPicture().Picture(); }
    std::string ServerView() { return scenario->Server().Model()->view("Runner"); }

    // A cell of the map's rows panel (seat index from 0, -1 the row's label), as the map's own
    // tests find it.
    void DoubleClickSeat(CAuditoriumMapDlg& map, int row, int seat)
    {
        const int x = 200 + 58 + 19 * seat + 9;
        const int y = 29 + 29 * row + 14;
        map.SendMessage(win::WM_LBUTTONDBLCLK, 0, win::MAKELPARAM(x, y));
        Settle();
    }

    // The own avatar dropped on the centre of the strip's empty seat.
    bool DropOnSeat(CRowWnd& strip, int seat)
    {
        for (size_t i = 0; i < strip.EmptySeatCount(); ++i) {
            CEmptySeatWnd* cell = strip.EmptySeatAt(i);
            win::CRect rect;
            cell->GetWindowRect(&rect);
            if (strip.SeatFromPoint(rect.CenterPoint()) != seat)
                continue;
            CMemberWnd* own = CMemberWnd::WindowOf(&Myself());
            return own && own->PerformDrop(rect.CenterPoint().x, rect.CenterPoint().y);
        }
        return false;
    }

    std::string Seated(const char* name, uint32_t id, int seat)
    {
        return std::string(name) + "#" + std::to_string(id) + "@n" + std::to_string(seat);
    }
};

TEST_F(SeatingEndToEndTest, TheMapSeatsTheMemberAndTheRowStripShowsItsNeighbours)
{
    ASSERT_NE(Picture(), nullptr);
    ASSERT_TRUE(scenario->Until([&] { return Picture()->GetState() == CStatusPicture::kObserving; }));
    ASSERT_NE(Picture()->m_hWnd, nullptr);
    EXPECT_TRUE(Picture()->IsWindowVisible());

    Window()->SendMessage(win::WM_COMMAND, kSeatMapCommand, 0);
    CAuditoriumMapDlg* map = GetAuditoriumMapDlg();
    ASSERT_NE(map, nullptr) << Boxes();
    ASSERT_TRUE(scenario->Until([&] { return !map->IsBusy(); })) << "the rows' occupants never came";
    const CSectionRows* rows = map->Panel().GetRows();
    ASSERT_NE(rows, nullptr);
    ASSERT_GE(rows->rows.size(), 2u);
    // The panel counts seats from 0: Mira in seat 1, Teo in seat 3.
    EXPECT_TRUE(rows->rows[0]->IsOccupied(0));
    EXPECT_TRUE(rows->rows[1]->IsOccupied(2));
    EXPECT_FALSE(rows->rows[0]->IsOccupied(4));
    Shoot("seating-map");

    // Seat 5 of row 1: the server seats the member there, and the map closes.
    DoubleClickSeat(*map, 0, 4);
    const uint32_t me = Myself().id();
    ASSERT_TRUE(scenario->Until([&] { return ServerView().find(Seated("Runner", me, 5)) != std::string::npos; }))
        << ServerView();
    ASSERT_TRUE(scenario->Until([&] { return GetAuditoriumMapDlg() == nullptr; })) << "the map stayed open";
    ASSERT_TRUE(scenario->Until([&] { return Myself().parent() && Myself().parent()->id() == RowId(1); }));

    // The row strip beside the chat: Mira's seat and the own one are taken, the others empty.
    ZxGroup& row = *Myself().parent();
    CRowWnd* strip = nullptr;
    ASSERT_TRUE(scenario->Until([&] {
        strip = CRowWnd::WindowOf(row);
        return strip && strip->m_hWnd && strip->IsWindowVisible();
    })) << "no row strip";
    EXPECT_TRUE(Window()->HasSidePane());
    EXPECT_EQ(strip->SeatCount(), 16);
    EXPECT_EQ(strip->EmptySeatCount(), 14u);
    EXPECT_FALSE(strip->IsSeatFree(1));
    EXPECT_FALSE(strip->IsSeatFree(5));
    EXPECT_TRUE(strip->IsSeatFree(9));
    EXPECT_TRUE(Picture()->IsActive());
    EXPECT_TRUE(Picture()->IsWindowVisible());
    // The own avatar sits in its seat once the enter animation is over.
    EXPECT_TRUE(scenario->Until([&] {
        const CMemberWnd* own = CMemberWnd::WindowOf(&Myself());
        return own && own->IsWindowVisible();
    })) << "the own seat stays empty";
    // The people list shows the row with its members: painted, not erased by the page after.
    win::CRect list;
    Program().People().Page()->List().list.GetWindowRect(&list);
    list.DeflateRect(3, 3);
    EXPECT_GT(NonWhiteRows(HeadlessScreen(), list), 30);
    Shoot("seating-row-strip");

    // The own avatar dropped on seat 9 moves there.
    ASSERT_TRUE(DropOnSeat(*strip, 9));
    ASSERT_TRUE(scenario->Until([&] { return ServerView().find(Seated("Runner", me, 9)) != std::string::npos; }))
        << ServerView();
    EXPECT_TRUE(scenario->Until([&] { return strip->IsSeatFree(5) && !strip->IsSeatFree(9); }));
    EXPECT_TRUE(Picture()->IsActive());
}

// With an event question open, the page frame's Participate button blinks in its lower right
// corner; once the member sits in a row, the row strip takes the lower part of the pane, and where
// its cells end the strip shows its own background, not a stale picture of that button which no
// click would answer.
TEST_F(SeatingEndToEndTest, BesideTheRowStripsCellsNoPictureOfTheParticipateButtonStays)
{
    ASSERT_TRUE(
        scenario->Server().Model()->auditoriumReply("Runner", zxserver::AuditoriumService::kEventQuestion,
                                                    "QUESTN Show 2 Question,Comment,Welcome to the show"));
    ASSERT_TRUE(scenario->Until([&] { return CAuditoriumWelcomeDlg::Open() != nullptr; })) << Boxes();
    // The member closes the welcome, which would stand over the pane.
    win::SendMessage(CAuditoriumWelcomeDlg::Open()->m_hWnd, win::WM_COMMAND, win::IDCANCEL, 0);
    Settle();
    ASSERT_EQ(CAuditoriumWelcomeDlg::Open(), nullptr);
    Window()->SendMessage(win::WM_COMMAND, kSeatMapCommand, 0);
    CAuditoriumMapDlg* map = GetAuditoriumMapDlg();
    ASSERT_NE(map, nullptr) << Boxes();
    ASSERT_TRUE(scenario->Until([&] { return !map->IsBusy(); })) << "the rows' occupants never came";
    DoubleClickSeat(*map, 0, 4);
    ASSERT_TRUE(scenario->Until([&] { return Myself().parent() && Myself().parent()->id() == RowId(1); }));
    CRowWnd* strip = nullptr;
    ASSERT_TRUE(scenario->Until([&] {
        strip = CRowWnd::WindowOf(*Myself().parent());
        return strip && strip->m_hWnd && strip->IsWindowVisible();
    })) << "no row strip";
    Settle();
    Shoot("seating-participate-beside-strip");

    win::CRect client;
    strip->GetClientRect(&client);
    const int cellsEnd = strip->SeatCount() * strip->SeatWidth();
    ASSERT_LT(cellsEnd, client.right) << "the cells fill the strip: nothing to see beside them";
    win::POINT origin{0, 0};
    win::ClientToScreen(strip->m_hWnd, &origin);
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    const uint32_t background =
        (uint32_t(win::GetRValue(face)) << 16) | (uint32_t(win::GetGValue(face)) << 8) | win::GetBValue(face);
    const ScreenPixels screen = HeadlessScreen();
    int other = 0;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = cellsEnd; x < client.right; ++x)
            if (screen.at(origin.x + x, origin.y + y) != background)
                ++other;
    EXPECT_EQ(other, 0) << "pixels beside the cells that are not the strip's background";
}

// The picture stands in the place's page frame above the content area, its lower-left corner on
// the area's corner, from the start and again when the place asks (once the frame is laid out).
TEST_F(SeatingEndToEndTest, ThePictureStandsOnTheViewsCornerAboveTheView)
{
    ASSERT_NE(Picture(), nullptr);
    ASSERT_NE(Picture()->m_hWnd, nullptr);
    for (const bool placedAgain : {false, true}) {
        if (placedAgain)
            Program().StatusPicture().Reposition();
        win::CRect picture;
        Picture()->GetWindowRect(&picture);
        const win::RECT content = ContentOnScreen();
        EXPECT_EQ(picture.left, content.left) << placedAgain;
        EXPECT_EQ(picture.bottom, content.top) << placedAgain;
        EXPECT_EQ(picture.Height(), 25);
        EXPECT_TRUE(Picture()->IsWindowVisible());
    }
}

// The auditorium reset (the place left, navigated or disconnected) closes an open map.
TEST_F(SeatingEndToEndTest, TheAuditoriumResetClosesTheMap)
{
    Window()->SendMessage(win::WM_COMMAND, kSeatMapCommand, 0);
    ASSERT_NE(GetAuditoriumMapDlg(), nullptr) << Boxes();
    Program().App().GetPlace()->ResetAuditoriumUi();
    EXPECT_EQ(GetAuditoriumMapDlg(), nullptr);
}

} // namespace
} // namespace seatingrun
