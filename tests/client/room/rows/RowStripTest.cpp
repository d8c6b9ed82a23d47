// The auditorium row strip with its empty seats, made by the real avatar windows for a row of the
// place: the seats' cells and windows, their sizes by the strip's width, the requests a member
// makes there (as the bytes of the place operations), closing, the row menu and its release.

#include "client/core/commands/CommandIds.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/rows/CEmptySeatWnd.h"
#include "client/room/rows/CRowWnd.h"
#include "client/room/rows/RowStripIds.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "testing/support/MessageThreads.h"
#include "tests/client/room/avatars/AvatarActionSceneKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using placetest::WireWriter;
using roomtest::AvatarActionScene;

constexpr uint32_t kRow = 7000;
constexpr uint32_t kAnn = 11;

// Operation 6 of the local member (100): into the row at a number locator, flag 1.
std::string MoveToSeat(uint16_t seat)
{
    return placetest::hexText(WireWriter().u32(100).u16(6).u32(kRow).u8(1).u16(seat).u16(1).u8(0).take());
}
// Operation 7 of the local member: that seat of the row, flag 1.
std::string AskSeat(uint16_t seat)
{
    return placetest::hexText(WireWriter().u32(100).u16(7).u32(kRow).u16(seat).u16(1).take());
}

// A strip whose row menu the test looks at (and acts in) while it is open.
class MenuStrip : public CRowWnd
{
public:
    using CRowWnd::CRowWnd;
    ~MenuStrip() override
    {
        if (deleted)
            *deleted = true;
    }
    std::function<void(MenuStrip&)> whileMenuOpen;
    std::vector<win::UINT> shownItems;
    bool* deleted = nullptr;

protected:
    void OnEnterIdle(win::UINT, win::CWnd*) override
    {
        const win::HMENU menu = TrackedMenu();
        if (!menu)
            return;
        if (shownItems.empty()) {
            const win::HMENU popup = win::GetSubMenu(menu, 0);
            for (int i = 0; i < win::GetMenuItemCount(popup); ++i)
                shownItems.push_back(win::GetMenuItemID(popup, i));
        }
        if (whileMenuOpen)
            whileMenuOpen(*this);
        else
            win::EndMenu();
    }
};

class RowStripTest : public AvatarActionScene
{
public:
    void SetUp() override
    {
        AvatarActionScene::SetUp();
        // The chat window's pane above the tabs, along the chat window's bottom.
        ASSERT_TRUE(pane.CreateEx(0, win::test::kPlain, "", win::WS_CHILD | win::WS_VISIBLE, 0, 460, 640, 40,
                                  chatWnd.m_hWnd, nullptr));
        avatars.sidePaneParent = &pane;
        avatars.realRows = true;
    }

    // An auditorium with a row of `seats`; the local member sits on `mySeat` of it.
    void EnterRow(uint16_t seats, uint16_t mySeat)
    {
        EnterRoom();
        place->setType(0x801);
        WireWriter row;
        placetest::groupHead(row.u16(0x207), kRow, "row", seats, 0, 0).u8(0);
        feed(op(kRoom, 4, row.take()));
        moveInto(kMe, kRow, mySeat);
        settle();
    }
    ZxGroup& row() { return *find(kRow)->asGroup(); }
    CRowWnd* strip() { return CRowWnd::WindowOf(row()); }
    CEmptySeatWnd* emptySeat(int seat)
    {
        for (size_t i = 0; i < strip()->EmptySeatCount(); ++i)
            if (strip()->EmptySeatAt(i)->SeatNumber() == seat)
                return strip()->EmptySeatAt(i);
        return nullptr;
    }
    // The seat numbers of the empty seats, with their names and captions.
    std::vector<std::string> emptySeats()
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < strip()->EmptySeatCount(); ++i) {
            CEmptySeatWnd* seat = strip()->EmptySeatAt(i);
            char caption[32] = {};
            seat->GetWindowText(caption, sizeof caption);
            out.push_back(seat->GetName() + " " + caption);
        }
        return out;
    }
    static win::CRect RectIn(const win::CWnd& wnd, const win::CWnd& parent)
    {
        win::CRect r;
        wnd.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    }
    static win::POINT Centre(const win::CWnd& wnd)
    {
        win::CRect r;
        wnd.GetWindowRect(&r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A strip of its own for a row of `seats` outside the place, made in the pane.
    template <class Strip = CRowWnd> Strip* MakeStrip(ZxGroup& group, uint16_t seats)
    {
        ZxGroupInfo info;
        info.setSeatCount(seats);
        group.setInfo(info);
        auto* wnd = new Strip(group, windows, occupants, avatars, stage.app);
        EXPECT_TRUE(wnd->Create(&pane));
        return wnd;
    }

    win::CWnd pane;
};

// A row of 16 with the local member on seat 2 and Ann on seat 5: the strip is the side pane, the
// two sit in their cells, and the other 14 cells hold empty seats named by their numbers. When
// Ann goes, her seat is empty again.
TEST_F(RowStripTest, FreeSeatsHoldEmptySeatsAndMembersSitInTheirCells)
{
    EnterRow(16, 2);
    addMember(kAnn);
    moveInto(kAnn, kRow, 5);
    settle();
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(avatars.sidePane, strip());
    EXPECT_TRUE(strip()->IsWindowVisible());
    EXPECT_EQ(strip()->GetParent(), &pane);
    EXPECT_EQ(RectIn(*strip(), pane), win::CRect(0, 0, 16 * 24, 32 + 4));
    std::vector<std::string> expected;
    for (int seat : {1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        expected.push_back("Seat #" + std::to_string(seat) + " Empty Seat");
    EXPECT_EQ(emptySeats(), expected);
    for (int seat : {1, 16}) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(RectIn(*emptySeat(seat), *strip()), win::CRect((seat - 1) * 24, 0, seat * 24, 32));
        EXPECT_TRUE(emptySeat(seat)->IsWindowVisible());
    }
    for (const auto& [member, seat] : {std::pair{kMe, 2}, std::pair{kAnn, 5}}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(windowOf(member)->GetParent(), strip());
        EXPECT_EQ(RectIn(*windowOf(member), *strip()), win::CRect((seat - 1) * 24, 0, seat * 24, 32));
    }

    remove(kAnn);
    settle();
    ASSERT_NE(emptySeat(5), nullptr);
    EXPECT_EQ(strip()->EmptySeatCount(), 15u);
    EXPECT_TRUE(emptySeat(5)->IsWindowVisible());
}

// The cells follow the strip's width: a third higher than wide, at most 48 wide, a multiple of 3;
// the strip's height follows its cells and the empty seats go to their new cells. A row without
// seats keeps its cells and has none.
TEST_F(RowStripTest, CellsFollowTheStripsWidth)
{
    const struct
    {
        uint16_t seats;
        int width;
        int seatWidth, seatHeight;
    } cases[] = {{16, 400, 24, 32}, {10, 600, 48, 64}, {20, 200, 9, 12}, {16, 480, 30, 40}, {0, 400, 24, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seats) + " seats in " + std::to_string(c.width));
        ZxGroup group;
        CRowWnd* wnd = MakeStrip(group, c.seats);
        EXPECT_EQ(RectIn(*wnd, pane).right, c.seats * 24);
        wnd->SetWindowPos(nullptr, 0, 0, c.width, 36, win::SWP_NOMOVE | win::SWP_NOZORDER);
        EXPECT_EQ(wnd->SeatWidth(), c.seatWidth);
        EXPECT_EQ(wnd->SeatHeight(), c.seatHeight);
        EXPECT_EQ(RectIn(*wnd, pane).Height(), c.seatHeight + 4)
            << "the strip is 4 pixels taller than a cell";
        ASSERT_EQ(wnd->EmptySeatCount(), size_t(c.seats));
        for (size_t i = 0; i < wnd->EmptySeatCount(); ++i) {
            CEmptySeatWnd* seat = wnd->EmptySeatAt(i);
            const int n = seat->SeatNumber();
            EXPECT_EQ(RectIn(*seat, *wnd),
                      win::CRect((n - 1) * c.seatWidth, 0, n * c.seatWidth, c.seatHeight))
                << n;
        }
        wnd->Release();
    }
}

// The seat under a point counts from the strip's left edge; left of it, past the last seat and
// in cells of no width there is none.
TEST_F(RowStripTest, SeatFromPointAnswersOnlySeatsOfTheRow)
{
    ZxGroup sixteen, twenty;
    CRowWnd* wide = MakeStrip(sixteen, 16);
    CRowWnd* narrow = MakeStrip(twenty, 20);
    narrow->SetWindowPos(nullptr, 0, 0, 40, 36, win::SWP_NOMOVE | win::SWP_NOZORDER);
    ASSERT_EQ(narrow->SeatWidth(), 0);
    win::CRect origin;
    wide->GetWindowRect(&origin);
    const struct
    {
        CRowWnd* strip;
        int x;
        uint16_t seat;
    } cases[] = {{wide, 0, 1},   {wide, 23, 1}, {wide, 24, 2},  {wide, 383, 16},
                 {wide, 384, 0}, {wide, -1, 0}, {narrow, 0, 0}, {narrow, 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.strip->SeatFromPoint({origin.left + c.x, origin.top + 10}), c.seat) << c.x;
    wide->Release();
    narrow->Release();
}

// "Choose This Seat" on seat 7 asks to move into the own row at seat 7; dragging the own avatar
// onto seat 7 asks for seat 7; a drop outside the row's empty seats asks nothing.
TEST_F(RowStripTest, ChoosingOrDroppingOnAnEmptySeatAsksForIt)
{
    EnterRow(16, 3);
    ASSERT_NE(emptySeat(7), nullptr);
    emptySeat(7)->SendMessage(win::WM_COMMAND, kCmdChooseThisSeat, 0);
    EXPECT_EQ(sentOperations(), MoveToSeat(7));
    settle();

    auto* own = static_cast<CMyselfWnd*>(windowOf(kMe));
    ASSERT_TRUE(own->IsWindowVisible());
    avatars.statusStates.clear();
    Drag(Centre(*own), Centre(*emptySeat(7)));
    EXPECT_EQ(sentOperations(), AskSeat(7));
    EXPECT_EQ(avatars.statusStates, std::vector<int>{0});
    settle();

    win::CRect inStrip;
    strip()->GetWindowRect(&inStrip);
    const win::POINT outside[] = {{kViewLeft + 300, kViewTop + 100}, {inStrip.left + 40, inStrip.bottom - 2}};
    for (const win::POINT& at : outside) {
        Drag(Centre(*own), at);
        EXPECT_EQ(sentOperations(), "") << at.x << "," << at.y;
        settle();
    }
}

// Closing the strip hides it with its seats and members; it stays the row's window.
TEST_F(RowStripTest, ClosingOnlyHidesTheStrip)
{
    EnterRow(8, 1);
    CRowWnd* wnd = strip();
    ASSERT_TRUE(wnd->IsWindowVisible());
    wnd->SendMessage(win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(win::IsWindow(wnd->m_hWnd));
    EXPECT_EQ(strip(), wnd);
    EXPECT_FALSE(wnd->IsWindowVisible());
    EXPECT_FALSE(win::IsWindowVisible(emptySeat(2)->m_hWnd));
    EXPECT_FALSE(windowOf(kMe)->IsWindowVisible());
    wnd->ShowRow(true);
    EXPECT_TRUE(windowOf(kMe)->IsWindowVisible());
}

// The row menu offers Leave Row only, also to a member of the stage, and Leave Row takes the
// local member back into the room.
TEST_F(RowStripTest, TheRowMenuNeverOffersSpeakLoud)
{
    EnterRow(8, 1);
    place->myself()->setType(0x111, /*mark=*/true); // the stage's own type
    // A second strip of the row, which the test watches, over the row's own.
    strip()->ShowWindow(win::SW_HIDE);
    auto* menuStrip = new MenuStrip(row(), windows, occupants, avatars, stage.app);
    ASSERT_TRUE(menuStrip->Create(&pane));
    menuStrip->ShowWindow(win::SW_SHOW);
    bool chosen = false;
    menuStrip->whileMenuOpen = [&chosen](MenuStrip&) {
        if (std::exchange(chosen, true))
            return;
        win::test::Key(win::VK_DOWN);
        win::test::Key(win::VK_RETURN);
    };
    const win::POINT at = {Centre(*menuStrip).x, RectIn(*menuStrip, pane).bottom - 2 + 460};
    win::wm::InjectMouseButton(win::wm::MouseButton::Right, true, at);
    win::wm::InjectMouseButton(win::wm::MouseButton::Right, false, at);
    win::test::PumpPending();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(menuStrip->shownItems, std::vector<win::UINT>{kCmdLeaveRow});
    // Back into the room container (2) at the point its window stands on, below the view.
    EXPECT_EQ(sentOperations(),
              placetest::hexText(
                  WireWriter().u32(100).u16(6).u32(kRoom).u8(2).u16(0).u16(10000).u16(1).u8(0).take()));
    menuStrip->Release();
}

// Released while its menu is open, the strip waits in the chat window until the menu closes and
// then goes.
TEST_F(RowStripTest, ReleaseWhileTheMenuIsOpenWaitsForTheMenu)
{
    ZxGroup group;
    auto* menuStrip = MakeStrip<MenuStrip>(group, 4);
    menuStrip->ShowWindow(win::SW_SHOW);
    bool deleted = false, aliveWhileOpen = false;
    menuStrip->deleted = &deleted;
    const win::HWND handle = menuStrip->m_hWnd;
    bool released = false;
    menuStrip->whileMenuOpen = [&](MenuStrip& s) {
        if (std::exchange(released, true))
            return;
        s.Release();
        aliveWhileOpen = !deleted && win::IsWindow(handle) && win::GetParent(handle) == chatWnd.m_hWnd;
    };
    const win::POINT at = {Centre(*menuStrip).x, RectIn(*menuStrip, pane).bottom - 2 + 460};
    win::wm::InjectMouseButton(win::wm::MouseButton::Right, true, at);
    win::test::PumpPending();
    EXPECT_TRUE(aliveWhileOpen);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(win::IsWindow(handle));
    win::wm::InjectMouseButton(win::wm::MouseButton::Right, false, at);
    win::test::PumpPending();
}

// Empty seats share one picture: a seat that goes leaves it to the others, which still draw it
// over their background.
TEST_F(RowStripTest, OneSeatGoingLeavesThePictureToTheOthers)
{
    EnterRow(4, 1);
    CEmptySeatWnd* second = emptySeat(2);
    ASSERT_NE(second, nullptr);
    CDib* shared = second->GetPicture();
    ASSERT_NE(shared, nullptr);
    strip()->RemoveSeat(3);
    EXPECT_EQ(emptySeat(3), nullptr);
    EXPECT_EQ(second->GetPicture(), shared);
    second->RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_UPDATENOW);
    const win::HDC dc = win::GetDC(second->m_hWnd);
    const win::COLORREF backRest = win::GetPixel(dc, 10, 10);
    win::ReleaseDC(second->m_hWnd, dc);
    EXPECT_EQ(backRest, win::RGB(168, 32, 40)) << "the chair's back, not the cell's grey";
}

} // namespace
