// The balloon manager in a headless room on the virtual clock: how long balloons live, which side
// of their owner they take, what closes them, and the one timer of the chat window.

#include "client/room/balloons/BalloonLifetime.h"
#include "tests/client/room/balloons/BalloonTestSupport.h"

namespace balloons {
namespace {

using G = CGesture;

class CBalloonManagerTest : public BalloonTest
{
};

// Short, Medium and Long by the text's length in bytes: the balloon is still there after its
// last tick and gone at the next, and the timer stops with the last balloon.
TEST_F(CBalloonManagerTest, LifetimeGrowsWithTheTextUpToDouble)
{
    struct Case
    {
        int balloonTime;
        size_t bytes;
        int ticks;
    };
    const Case cases[] = {
        {0, 0, 15},   {0, 50, 22},  {0, 100, 30}, {0, 150, 30}, {1, 0, 23},    {1, 50, 34},
        {1, 100, 46}, {1, 150, 46}, {2, 0, 75},   {2, 50, 112}, {2, 100, 150}, {2, 150, 150},
    };
    const auto gesture = MakeGesture(0, 0, 0); // lets an empty text have a balloon
    InRoom([&](Room& room) {
        PlainWnd& owner = room.AddOwner(250, 250);
        for (const Case& c : cases) {
            std::string text;
            for (size_t i = 0; i < c.bytes; ++i)
                text.push_back(i % 6 == 5 ? ' ' : char('a' + i % 26));
            room.Say(owner, text, gesture.get(), GetBalloonLifetime(c.balloonTime));
            CBalloonWnd* balloon = room.BalloonOf(owner);
            ASSERT_NE(balloon, nullptr) << c.balloonTime << " " << c.bytes;
            const win::HWND shown = balloon->m_hWnd;
            EXPECT_EQ(room.manager->GetTimerId(), CBalloonManager::kTimerId);
            AdvanceAndPump(uint64_t(kTick) * uint64_t(c.ticks));
            EXPECT_EQ(room.BalloonOf(owner), balloon) << c.balloonTime << " " << c.bytes;
            EXPECT_TRUE(win::IsWindowVisible(shown));
            AdvanceAndPump(kTick);
            EXPECT_EQ(room.BalloonOf(owner), nullptr) << c.balloonTime << " " << c.bytes;
            EXPECT_FALSE(win::IsWindow(shown)) << "closed and destroyed";
            EXPECT_EQ(room.manager->GetTimerId(), 0u) << "no balloon, no timer";
        }
        EXPECT_TRUE(room.frame->otherTimers.empty());
    });
}

// Nothing to say: an empty text without a gesture shows nothing and starts no timer.
TEST_F(CBalloonManagerTest, EmptyTextWithoutGestureShowsNothing)
{
    InRoom([&](Room& room) {
        PlainWnd& owner = room.AddOwner(250, 250);
        room.Say(owner, "");
        EXPECT_TRUE(room.manager->Entries().empty());
        EXPECT_EQ(room.manager->GetTimerId(), 0u);
    });
}

// The balloon goes below its owner only with less than 101 pixels above and more room below;
// it goes right when there is more room on the right. Its corner then reaches 20 pixels over
// the owner's and 7 into it.
TEST_F(CBalloonManagerTest, SideFollowsTheRoomAroundTheOwner)
{
    struct Case
    {
        int x, y, height; // the owner's place in the 600 x 400 view; it is 40 wide
        int side;
    };
    const Case cases[] = {
        {100, 100, 50, 3}, // 100 above, 250 below
        {100, 101, 50, 1}, // 101 above
        {460, 100, 50, 2}, // 100 above, and less room on the right than on the left
        {460, 300, 50, 0}, // 300 above, 50 below
        {100, 90, 250, 1}, // 90 above, but only 60 below
        {100, 90, 220, 1}, // 90 above, 90 below: below only with more room there
        {100, 90, 219, 3}, // 90 above, 91 below
        {280, 330, 50, 0}, // as much room on the right as on the left
    };
    InRoom([&](Room& room) {
        for (const Case& c : cases) {
            PlainWnd& owner = room.AddOwner(c.x, c.y, 40, c.height);
            room.Say(owner, "Hello there");
            const CBalloonWnd* balloon = room.BalloonOf(owner);
            ASSERT_NE(balloon, nullptr) << c.x << "," << c.y;
            EXPECT_EQ(room.manager->Entries().back().side, c.side) << c.x << "," << c.y;
            EXPECT_EQ(balloon->GetSide(), c.side);
            const win::CRect o = ScreenRectOf(owner), b = ScreenRectOf(*balloon);
            const bool right = c.side == 1 || c.side == 3, below = c.side >= 2;
            EXPECT_EQ(right ? b.left : b.right, right ? o.right - 20 : o.left + 20) << c.x << "," << c.y;
            EXPECT_EQ(below ? b.top : b.bottom, below ? o.bottom - 7 : o.top + 7) << c.x << "," << c.y;
            EXPECT_TRUE(balloon->IsWindowVisible());
            room.manager->RemoveBalloons(&owner, false);
            room.owners.pop_back();
            win::test::PumpPending();
        }
    });
}

// The first balloon shrinks the free area of the next: its bottom edge lies between the view's
// top and the second owner's top, so the room above that owner ends there and its balloon goes
// below, and its right edge moves the free area's left edge.
TEST_F(CBalloonManagerTest, SecondBalloonsFreeAreaStopsAtTheFirst)
{
    InRoom([&](Room& room) {
        PlainWnd& second = room.AddOwner(300, 180);
        room.Say(second, "Hi");
        EXPECT_EQ(room.BalloonOf(second)->GetSide(), 0) << "alone: 180 above, 300 to the left";
        room.manager->RemoveBalloons(&second, false);
        win::test::PumpPending();

        PlainWnd& first = room.AddOwner(100, 150);
        room.Say(first, "Hi");
        ASSERT_EQ(room.BalloonOf(first)->GetSide(), 1);
        const win::CRect firstBalloon = ScreenRectOf(*room.BalloonOf(first));
        ASSERT_LT(firstBalloon.right, ScreenRectOf(second).left);

        room.Say(second, "Hi");
        const CBalloonWnd* balloon = room.BalloonOf(second);
        // Above: 23 from the first balloon's bottom; left: 149 from its right edge, less than the
        // 260 on the right.
        EXPECT_EQ(balloon->GetSide(), 3);
        EXPECT_EQ(room.manager->Entries().size(), 2u);
    });
}

// A wanted side whose owner corner is covered gives way to the first side that shows and fits;
// an owner covered at every corner gets no balloon at all: it is closed and nothing is listed.
TEST_F(CBalloonManagerTest, CoveredCornersMoveOrCloseTheBalloon)
{
    InRoom([&](Room& room) {
        PlainWnd& owner = room.AddOwner(100, 5); // 5 above: wants below-right, nothing fits above
        PlainWnd cover(kBlack, nullptr);
        ASSERT_TRUE(cover.CreateChild(*room.view, win::CRect(130, 45, 160, 65))); // over its bottom-right
        win::test::PumpPending();
        cover.SetWindowPos(nullptr, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE); // on top of the owner
        win::test::PumpPending();
        room.Say(owner, "Hello");
        ASSERT_NE(room.BalloonOf(owner), nullptr);
        EXPECT_EQ(room.BalloonOf(owner)->GetSide(), 2);
        room.manager->RemoveBalloons(&owner, false);
        AdvanceAndPump(kTick);
        EXPECT_TRUE(app.windows.empty());

        cover.MoveWindow(90, 0, 60, 70); // over the whole owner
        win::test::PumpPending();
        room.Say(owner, "Hello");
        EXPECT_TRUE(room.manager->Entries().empty());
        EXPECT_EQ(room.manager->GetTimerId(), 0u);
        win::test::PumpPending();
        EXPECT_TRUE(app.windows.empty()) << "the unplaced balloon is destroyed";
    });
}

// A manager that goes takes its balloons and its timer along.
TEST_F(CBalloonManagerTest, EndingTheManagerClosesEverything)
{
    InRoom([&](Room& room) {
        room.frame->manager = nullptr;
        {
            CBalloonManager manager(room.frame, app, &sound);
            PlainWnd& a = room.AddOwner(100, 200);
            PlainWnd& b = room.AddOwner(300, 200);
            const auto gesture = MakeGesture(4, 10, G::kLoop | G::kHasSound, 0, 3, "clip");
            manager.AddBalloon(&a, room.view, 23, kWhite, 8, "one", gesture.get());
            manager.AddBalloon(&b, room.view, 23, kWhite, 8, "two", nullptr);
            manager.RemoveBalloons(&b, false); // closing, not yet destroyed
            ASSERT_EQ(app.windows.size(), 2u);
            sound.calls.clear();
        }
        EXPECT_TRUE(app.windows.empty());
        EXPECT_EQ(sound.calls, (std::vector<std::string>{"wave stop", "mp3 stop"}));
        AdvanceAndPump(5 * kTick);
        EXPECT_TRUE(room.frame->otherTimers.empty()) << "the timer stopped";
        room.frame->manager = room.manager;
    });
}

} // namespace
} // namespace balloons
