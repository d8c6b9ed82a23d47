// The avatar windows placed, shown and painted in a 600 x 400 view at a non-zero origin, headless
// on the virtual clock: members in the room, in a tour's grid, at a game table's seats, side by
// side in a one-on-one conversation and in an auditorium row; the show rules; moving between the
// view and group windows; the muted mark; the group windows' drop rules.

#include "client/core/place/MemberRoles.h"
#include "client/room/avatars/CGameWnd.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/occupants/AvatarOverlays.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/client/room/avatars/FakeAvatarActionSite.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"
#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/avatars/TextAttribute.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using win::CPoint;
using win::CRect;
using win::CSize;

using roomtest::FakeAvatarSite;
using roomtest::FakeOccupantSite;

// A member's window that counts its paints.
class CountingPresence : public CPresenceWnd
{
public:
    using CPresenceWnd::CPresenceWnd;
    void Draw(win::CDC* dc, const win::RECT& rect) override
    {
        ++draws;
        CPresenceWnd::Draw(dc, rect);
    }
    int draws = 0;
};

// The chat window: records the enter-and-leave messages posted to it.
class ChatWindow : public win::CWnd
{
public:
    std::vector<win::WPARAM> placed;
    win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message == CMemberWnd::kPlacedMessage)
            placed.push_back(wParam);
        return win::CWnd::WindowProc(message, wParam, lParam);
    }
};

win::LPCSTR PlainClass()
{
    static const win::LPCSTR cls =
        win::AfxRegisterWndClass(0, win::LoadCursor(nullptr, win::IDC_ARROW),
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    return cls;
}

class AvatarWindowsTest : public roomtest::RoomWindowTest
{
protected:
    void SetUp() override
    {
        RoomWindowTest::SetUp();
        // A borderless chat window at the screen's corner; the view window's client area starts
        // at (4, 4) of the screen.
        ASSERT_TRUE(chat.CreateEx(0, PlainClass(), "chat", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 700, 520,
                                  nullptr, nullptr));
        ASSERT_TRUE(view.CreateEx(0, PlainClass(), "", win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN,
                                  4, 4, 660, 440, chat.m_hWnd, nullptr));
        occupants.view = &view;
        occupants.chat = &chat;
        room = place.list0();
    }
    void TearDown() override
    {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            (*it)->Destroy();
        windows.clear();
        AvatarPictures::Shared().FreeAll();
        RoomWindowTest::TearDown();
    }

    ZxMember* AddMember(ZxGroup& parent, const ZxLocator& at, const std::string& name = "m")
    {
        auto* member = new placetest::TMember(nullptr, name);
        member->setLocator(at);
        parent.addChild(member);
        return member;
    }
    ZxGroup* AddGroup(uint32_t type, const ZxLocator& at, uint16_t seats)
    {
        auto* group = new placetest::TGroup(nullptr, "g");
        group->setType(type);
        group->setLocator(at);
        group->setSeatCount(seats);
        room->addChild(group);
        return group;
    }
    static void SetAttribute(ZxElement& element, uint16_t key, const std::string& text)
    {
        roomtest::SetTextAttribute(element, key, text);
    }
    // Moves an element into another parent, as the library does when the server moves it.
    static void MoveElement(ZxElement& element, ZxGroup& to, const ZxLocator& at)
    {
        element.parent()->removeChild(&element);
        element.setLocator(at);
        to.addChild(&element);
    }

    template <class Wnd, class Element> Wnd* Make(Element& element)
    {
        auto* wnd =
            new Wnd(element, AvatarWindowSites{occupants, avatars, actions, commands, boxes, app, commands});
        EXPECT_TRUE(wnd->Create(&view, CRect(0, 0, 36, 48)));
        windows.push_back(wnd);
        return wnd;
    }

    // Where a window stands in its parent's client area, and its size.
    static CRect InParent(const win::CWnd& wnd)
    {
        CRect r;
        wnd.GetWindowRect(&r);
        win::CWnd* parent = wnd.GetParent();
        if (parent)
            parent->ScreenToClient(&r);
        return r;
    }
    static CRect OnScreen(const win::CWnd& wnd)
    {
        CRect r;
        wnd.GetWindowRect(&r);
        return r;
    }
    static bool Shown(const win::CWnd& wnd) { return (wnd.GetStyle() & win::WS_VISIBLE) != 0; }

    FakeOccupantSite occupants;
    FakeAvatarSite avatars;
    roomtest::FakeAvatarActionSite actions{avatars};
    roomtest::ShownMessageBoxes boxes;
    roomtest::FakeAvatarCommandSite commands;
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    ChatWindow chat;
    win::CWnd view;
    placetest::TPlace place{nullptr};
    ZxGroup* room = nullptr;
    std::vector<CMemberWnd*> windows;
};

// ---- Placing --------------------------------------------------------------------------------------

// Members in the room stand at their locators scaled to the view, kept inside its right and bottom
// edges, offset by the view's origin.
TEST_F(AvatarWindowsTest, MembersInTheRoomStandAtTheirLocators)
{
    const struct
    {
        uint16_t x, y;
        CPoint at;
    } cases[] = {
        {10000, 10000, {564 + 30, 352 + 20}}, {0, 0, {30, 20}},
        {5000, 2500, {300 + 30, 100 + 20}},   {9500, 9000, {564 + 30, 352 + 20}}, // 570, 360 pass the edges
        {9000, 8800, {540 + 30, 352 + 20}},
    };
    for (const auto& c : cases) {
        ZxMember* member = AddMember(*room, ZxLocator::ofPair(c.x, c.y));
        CPresenceWnd* wnd = Make<CPresenceWnd>(*member);
        wnd->ShowInRoom(true);
        EXPECT_TRUE(Shown(*wnd)) << c.x << "," << c.y;
        EXPECT_EQ(wnd->GetParent(), &view);
        EXPECT_EQ(InParent(*wnd), CRect(c.at, CSize(36, 48))) << c.x << "," << c.y;
        const std::optional<ZxLocator> back = wnd->GetLocator();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->firstCoordinate(), (c.at.x - 30) * 10000 / 600);
    }
}

// Seven members of a five-column tour fill the grid: the leader at the left, the others in rows of
// five to its right, each at the tour member picture's size.
TEST_F(AvatarWindowsTest, TourMembersFillTheGrid)
{
    ZxGroup* tour = AddGroup(kTourGroupType, ZxLocator::ofPair(1000, 1000), 10);
    CTourWnd* tourWnd = Make<CTourWnd>(*tour);
    tourWnd->columns = 5;
    std::vector<CPresenceWnd*> members;
    for (uint16_t n = 1; n <= 7; ++n)
        members.push_back(Make<CPresenceWnd>(*AddMember(*tour, ZxLocator::ofNumber(n))));
    tourWnd->ShowInRoom(true);
    const CPoint expected[] = {{0, 0}, {24, 0}, {48, 0}, {72, 0}, {96, 0}, {120, 0}, {24, 32}};
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i]->GetParent(), tourWnd) << i;
        EXPECT_EQ(InParent(*members[i]), CRect(expected[i], CSize(24, 32))) << i;
        EXPECT_TRUE(Shown(*members[i])) << i;
    }
    EXPECT_EQ(InParent(*tourWnd).TopLeft(), CPoint(60 + 30, 40 + 20));
}

// A game table seats its players on their seat slots (drawn at three quarters without large
// faces) and takes its size from attributes 5 and 6; a one-seat table shows its player at 44 x 60
// while big heads are not viewed, and itself at the avatar's size.
TEST_F(AvatarWindowsTest, GameTablesSeatTheirPlayers)
{
    const struct
    {
        uint16_t seats;
        const char* slots;
        bool viewBigHeads;
        CSize table;
        std::vector<CRect> players;
    } cases[] = {
        {3,
         "8,8,40,48;64,8,40,48;120,8,40,48",
         true,
         {150 * 3 / 4, 100 * 3 / 4},
         {{6, 6, 36, 42}, {48, 6, 78, 42}, {90, 6, 120, 42}}},
        {1, "8,8,40,48", false, {36, 48}, {{6, 6, 50, 66}}},
        {1, "8,8,40,48", true, {150 * 3 / 4, 100 * 3 / 4}, {{6, 6, 36, 42}}},
    };
    for (const auto& c : cases) {
        avatars.viewBigHeads = c.viewBigHeads;
        ZxGroup* table = AddGroup(kGameTableGroupType, ZxLocator::ofPair(2000, 2000), c.seats);
        SetAttribute(*table, 3, c.slots);
        SetAttribute(*table, 5, "200");
        SetAttribute(*table, 6, "100");
        CGameWnd* tableWnd = Make<CGameWnd>(*table);
        std::vector<CPresenceWnd*> players;
        for (uint16_t n = 1; n <= c.players.size(); ++n)
            players.push_back(Make<CPresenceWnd>(*AddMember(*table, ZxLocator::ofNumber(n))));
        tableWnd->ShowInRoom(true);
        EXPECT_EQ(InParent(*tableWnd).Size(), c.table) << c.slots;
        for (size_t i = 0; i < players.size(); ++i) {
            EXPECT_EQ(players[i]->GetParent(), tableWnd);
            EXPECT_EQ(InParent(*players[i]), c.players[i]) << c.slots << " seat " << i + 1;
        }
    }
}

// The two members of a one-on-one conversation stand side by side by their place among the
// group's children, in a window two avatars wide with a border.
TEST_F(AvatarWindowsTest, OneOnOneMembersStandSideBySide)
{
    ZxGroup* pair = AddGroup(kPairGroupType, ZxLocator::ofPair(3000, 3000), 2);
    CGroupWnd* pairWnd = Make<CGroupWnd>(*pair);
    CPresenceWnd* first = Make<CPresenceWnd>(*AddMember(*pair, ZxLocator::ofNumber(2)));
    CPresenceWnd* second = Make<CPresenceWnd>(*AddMember(*pair, ZxLocator::ofNumber(1)));
    pairWnd->ShowInRoom(true);
    EXPECT_EQ(InParent(*pairWnd).Size(), CSize(2 * 36 + 2, 48 + 2));
    EXPECT_EQ(InParent(*first), CRect(0, 0, 36, 48));
    EXPECT_EQ(InParent(*second), CRect(36, 0, 72, 48));
    EXPECT_EQ(first->GetParent(), pairWnd);
}

// A member of an auditorium row sits at its seat's rectangle in the row window, shown only while
// the show-my-row mode is on, whatever the avatars-shown flag says.
TEST_F(AvatarWindowsTest, RowMembersSitInTheRowWindowByShowMyRow)
{
    win::CWnd rowWindow;
    ASSERT_TRUE(rowWindow.CreateEx(0, PlainClass(), "", win::WS_CHILD | win::WS_VISIBLE, 0, 460, 300, 40,
                                   chat.m_hWnd, nullptr));
    avatars.rowWindow = &rowWindow;
    ZxGroup* row = AddGroup(kRowGroupType, ZxLocator(), 8);
    CPresenceWnd* wnd = Make<CPresenceWnd>(*AddMember(*row, ZxLocator::ofNumber(3)));
    const struct
    {
        bool showMyRow, avatarsShown, shown;
    } cases[] = {{true, false, true}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        avatars.showMyRow = c.showMyRow;
        avatars.avatarsShown = c.avatarsShown;
        wnd->ShowInRoom(true);
        EXPECT_EQ(Shown(*wnd), c.shown) << c.showMyRow << c.avatarsShown;
        EXPECT_EQ(wnd->GetParent(), &rowWindow);
        EXPECT_EQ(InParent(*wnd), CRect(60, 2, 84, 34));
    }
    wnd->Destroy();
    windows.pop_back();
}

// ---- Showing --------------------------------------------------------------------------------------

// A member in the room without a point locator is not shown, and not painted even when its
// window is made visible.
TEST_F(AvatarWindowsTest, MemberWithoutAPointLocatorIsNeitherShownNorPainted)
{
    ZxMember* member = AddMember(*room, ZxLocator());
    CountingPresence* wnd = Make<CountingPresence>(*member);
    wnd->ShowInRoom(true);
    EXPECT_FALSE(Shown(*wnd));
    wnd->ShowWindow(win::SW_SHOW);
    wnd->UpdateWindow();
    EXPECT_EQ(wnd->draws, 0);

    member->setLocator(ZxLocator::ofPair(100, 100));
    wnd->ShowInRoom(true);
    wnd->Invalidate();
    wnd->UpdateWindow();
    EXPECT_TRUE(Shown(*wnd));
    EXPECT_GT(wnd->draws, 0);
}

// With the place's avatars-shown flag off no window of the room shows: members, groups and the
// members inside groups; hiding a group hides its members.
TEST_F(AvatarWindowsTest, AvatarsShownOffHidesEveryWindow)
{
    ZxGroup* tour = AddGroup(kTourGroupType, ZxLocator::ofPair(1000, 1000), 5);
    CTourWnd* tourWnd = Make<CTourWnd>(*tour);
    CPresenceWnd* guide = Make<CPresenceWnd>(*AddMember(*tour, ZxLocator::ofNumber(1)));
    CPresenceWnd* alone = Make<CPresenceWnd>(*AddMember(*room, ZxLocator::ofPair(5000, 5000)));
    CMyselfWnd* own = Make<CMyselfWnd>(*AddMember(*room, ZxLocator::ofPair(7000, 5000)));
    const std::vector<CMemberWnd*> all{tourWnd, guide, alone, own};

    avatars.avatarsShown = false;
    for (CMemberWnd* wnd :
         {static_cast<CMemberWnd*>(tourWnd), static_cast<CMemberWnd*>(alone), static_cast<CMemberWnd*>(own)})
        wnd->ShowInRoom(true);
    for (CMemberWnd* wnd : all)
        EXPECT_FALSE(Shown(*wnd));

    avatars.avatarsShown = true;
    tourWnd->ShowInRoom(true);
    alone->ShowInRoom(true);
    own->ShowInRoom(true);
    for (CMemberWnd* wnd : all)
        EXPECT_TRUE(Shown(*wnd));

    tourWnd->PlaceAtLocator(false);
    EXPECT_FALSE(Shown(*tourWnd));
    EXPECT_FALSE(Shown(*guide));
}

// Placing and hiding the own window and group windows tells the chat window (1 placed, 0 hidden);
// a member's window does not.
TEST_F(AvatarWindowsTest, PlacingTheOwnAndGroupWindowsTellsTheChatWindow)
{
    CMyselfWnd* own = Make<CMyselfWnd>(*AddMember(*room, ZxLocator::ofPair(5000, 5000)));
    CPresenceWnd* other = Make<CPresenceWnd>(*AddMember(*room, ZxLocator::ofPair(1000, 5000)));
    CTourWnd* tourWnd = Make<CTourWnd>(*AddGroup(kTourGroupType, ZxLocator::ofPair(1000, 1000), 5));
    own->PlaceAtLocator(true);
    other->PlaceAtLocator(true);
    own->PlaceAtLocator(false);
    tourWnd->PlaceAtLocator(true);
    win::test::Pump();
    EXPECT_EQ(chat.placed, (std::vector<win::WPARAM>{1, 0, 1}));
    EXPECT_FALSE(Shown(*own));
    EXPECT_TRUE(own->draggable);
    EXPECT_FALSE(other->draggable);
}

// Joining a tour re-parents the member's window into the tour's window at its grid place, and
// leaving puts it back into the view at its locator; the screen position follows each parent.
TEST_F(AvatarWindowsTest, MovingIntoAndOutOfAGroupKeepsTheScreenPosition)
{
    // The tour at the view's origin; its client area starts inside its 1-pixel border.
    ZxGroup* tour = AddGroup(kTourGroupType, ZxLocator::ofPair(0, 0), 5);
    CTourWnd* tourWnd = Make<CTourWnd>(*tour);
    tourWnd->ShowInRoom(true);
    ZxMember* member = AddMember(*room, ZxLocator::ofPair(5000, 5000));
    CPresenceWnd* wnd = Make<CPresenceWnd>(*member);
    wnd->ShowInRoom(true);
    EXPECT_EQ(OnScreen(*wnd).TopLeft(), CPoint(4 + 300 + 30, 4 + 200 + 20));

    MoveElement(*member, *tour, ZxLocator::ofNumber(3));
    wnd->MoveToLocator();
    EXPECT_EQ(wnd->GetParent(), tourWnd);
    EXPECT_EQ(OnScreen(*wnd), CRect(CPoint(4 + 30 + 1 + 48, 4 + 20 + 1), CSize(24, 32)));

    MoveElement(*member, *room, ZxLocator::ofPair(2000, 5000));
    wnd->MoveToLocator();
    EXPECT_EQ(wnd->GetParent(), &view);
    EXPECT_EQ(OnScreen(*wnd), CRect(CPoint(4 + 120 + 30, 4 + 200 + 20), CSize(36, 48)));

    // The tour moves with its members inside it.
    tour->setLocator(ZxLocator::ofPair(5000, 0));
    MoveElement(*member, *tour, ZxLocator::ofNumber(2));
    wnd->MoveToLocator();
    tourWnd->MoveToLocator();
    const CRect tourOnScreen = OnScreen(*tourWnd);
    EXPECT_EQ(tourOnScreen.TopLeft(), CPoint(4 + 300 + 30, 4 + 20));
    EXPECT_EQ(OnScreen(*wnd).TopLeft(), CPoint(tourOnScreen.left + 1 + 24, tourOnScreen.top + 1));
}

// ---- Drawing --------------------------------------------------------------------------------------

// The client pixels of a window as the screen shows them.
std::vector<win::COLORREF> ClientPixels(const win::CWnd& wnd)
{
    CRect client;
    wnd.GetClientRect(&client);
    const win::HDC dc = win::GetDC(wnd.m_hWnd);
    std::vector<win::COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(win::GetPixel(dc, x, y) & 0xFFFFFF);
    win::ReleaseDC(wnd.m_hWnd, dc);
    return pixels;
}

// The muted mark stretched over a rectangle of that size, drawn apart.
std::vector<win::COLORREF> MutedMarkPixels(int width, int height)
{
    const win::HDC screen = win::GetDC(nullptr);
    const win::HDC dc = win::CreateCompatibleDC(screen);
    const win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, width, height);
    win::ReleaseDC(nullptr, screen);
    const win::HGDIOBJ old = win::SelectObject(dc, bitmap);
    DrawMutedMark(dc, win::RECT{0, 0, width, height}, AvatarPictures::Shared());
    std::vector<win::COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(win::GetPixel(dc, x, y) & 0xFFFFFF);
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    return pixels;
}

// The muted mark covers the member's picture, is still there after the next paint, and goes
// again with the picture back as it was.
TEST_F(AvatarWindowsTest, MutedMarkStaysUntilCleared)
{
    CPresenceWnd* wnd = Make<CPresenceWnd>(*AddMember(*room, ZxLocator::ofPair(5000, 5000)));
    wnd->ShowInRoom(true);
    wnd->UpdateWindow();
    const std::vector<win::COLORREF> face = ClientPixels(*wnd);
    CRect client;
    wnd->GetClientRect(&client);
    const std::vector<win::COLORREF> mark = MutedMarkPixels(client.Width(), client.Height());
    ASSERT_NE(face, mark);

    wnd->SetMuted(true);
    wnd->UpdateWindow();
    EXPECT_EQ(ClientPixels(*wnd), mark);
    wnd->Invalidate();
    wnd->UpdateWindow();
    EXPECT_EQ(ClientPixels(*wnd), mark);

    wnd->SetMuted(false);
    wnd->UpdateWindow();
    EXPECT_EQ(ClientPixels(*wnd), face);
}

// ---- Balloons ----------------------------------------------------------------------------------------

// A member's balloon goes when its window is hidden, moved, pressed with any button or destroyed;
// a group's placing drops its members' balloons.
TEST_F(AvatarWindowsTest, MovingHidingPressingOrEndingDropsTheBalloon)
{
    CBalloonManager balloons(&chat, app);
    avatars.balloons = &balloons;
    // The right press opens no context menu while the own avatar is not placed.
    occupants.placed = false;
    const struct
    {
        const char* what;
        std::function<void(CPresenceWnd&, CTourWnd&)> act;
    } cases[] = {
        {"hidden", [](CPresenceWnd& wnd, CTourWnd&) { wnd.PlaceAtLocator(false); }},
        {"not shown", [](CPresenceWnd& wnd, CTourWnd&) { wnd.ShowInRoom(false); }},
        {"moved", [](CPresenceWnd& wnd, CTourWnd&) { wnd.MoveToLocator(); }},
        {"left press", [](CPresenceWnd& wnd, CTourWnd&) { wnd.SendMessage(win::WM_LBUTTONDOWN, 0, 0); }},
        {"right press", [](CPresenceWnd& wnd, CTourWnd&) { wnd.SendMessage(win::WM_RBUTTONDOWN, 0, 0); }},
        {"middle press", [](CPresenceWnd& wnd, CTourWnd&) { wnd.SendMessage(win::WM_MBUTTONDOWN, 0, 0); }},
        {"group placed", [](CPresenceWnd&, CTourWnd& tour) { tour.MoveToLocator(); }},
    };
    for (const auto& c : cases) {
        ZxGroup* tour = AddGroup(kTourGroupType, ZxLocator::ofPair(2000, 2000), 5);
        CTourWnd* tourWnd = Make<CTourWnd>(*tour);
        tourWnd->ShowInRoom(true);
        CPresenceWnd* wnd = Make<CPresenceWnd>(*AddMember(*tour, ZxLocator::ofNumber(1)));
        wnd->ShowInRoom(true);
        balloons.AddBalloon(wnd, &view, 10, win::RGB(255, 255, 255), 10, "hello", nullptr);
        ASSERT_EQ(balloons.Entries().size(), 1u) << c.what;
        c.act(*wnd, *tourWnd);
        win::test::Pump();
        EXPECT_TRUE(balloons.Entries().empty()) << c.what;
        balloons.RemoveBalloons(wnd, true);
    }
    CMemberWnd* last = windows.back();
    balloons.AddBalloon(last, &view, 10, win::RGB(255, 255, 255), 10, "bye", nullptr);
    ASSERT_EQ(balloons.Entries().size(), 1u);
    windows.pop_back();
    last->Destroy();
    EXPECT_TRUE(balloons.Entries().empty());
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->Destroy();
    windows.clear();
    avatars.balloons = nullptr;
}

// ---- Dropping a group's window ---------------------------------------------------------------------

// A tour's window may be dropped on itself and on the free view, not on another avatar and not
// outside the place's part of the view; a drop asks the server to move the tour there.
TEST_F(AvatarWindowsTest, TourDropsOnItselfAndOnTheFreeView)
{
    ZxGroup* tour = AddGroup(kTourGroupType, ZxLocator::ofPair(0, 0), 5);
    CTourWnd* tourWnd = Make<CTourWnd>(*tour);
    tourWnd->ShowInRoom(true);
    CPresenceWnd* other = Make<CPresenceWnd>(*AddMember(*room, ZxLocator::ofPair(5000, 5000)));
    other->ShowInRoom(true);
    const CRect tourAt = OnScreen(*tourWnd), otherAt = OnScreen(*other);
    const struct
    {
        CPoint screen;
        bool accepted;
    } cases[] = {
        {tourAt.TopLeft() + CPoint(5, 5), true},
        {CPoint(4 + 400, 4 + 100), true},
        {otherAt.TopLeft() + CPoint(5, 5), false},
        {CPoint(4 + 10, 4 + 10), false},   // in the view window, left of the place's part
        {CPoint(4 + 650, 4 + 100), false}, // right of it
    };
    for (const auto& c : cases) {
        int kind = -1;
        EXPECT_EQ(tourWnd->IsDropPoint(c.screen.x, c.screen.y, kind), c.accepted)
            << c.screen.x << "," << c.screen.y;
    }
    EXPECT_TRUE(tourWnd->PerformDrop(4 + 400, 4 + 100));
    EXPECT_EQ(avatars.statusStates, std::vector<int>{0});
    EXPECT_FALSE(tourWnd->PerformDrop(otherAt.left + 5, otherAt.top + 5));
    EXPECT_FALSE(tourWnd->PerformDrop(tourAt.left + 5, tourAt.top + 5));
}

} // namespace
