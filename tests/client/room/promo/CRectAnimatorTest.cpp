// The rectangle animator on the virtual clock: the outline it leaves on the screen overlay at
// each tick of its timer, what it takes from the rest of the program while it flies, and what it
// gives back.

#include "client/room/promo/CRectAnimator.h"

#include "client/room/promo/AnimatorTimer.h"
#include "platform/gdi/Surface.h"
#include "tests/client/room/promo/ScreenOutline.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

using namespace win;
using roomtest::Box;
using roomtest::OutlineOnScreen;

namespace {

struct FakeAnimatorSite : IRectAnimatorSite
{
    std::optional<RECT> OwnAvatarRect() override { return avatar; }
    std::optional<RECT> StatusPictureRect() override { return status; }
    void RepaintPlaceView(const RECT& r) override { repainted.push_back(Box(r)); }
    HWND ChatWindow() override { return chat; }
    HWND PeopleManagerWindow() override { return people; }
    void FinishEnterOrLeave() override { ++finished; }

    std::optional<RECT> avatar;
    std::optional<RECT> status;
    HWND chat = nullptr;
    HWND people = nullptr;
    std::vector<Box> repainted;
    int finished = 0;
};

// A timer the message core would never refuse.
struct RefusedTimer : IAnimatorTimer
{
    UINT_PTR Set(UINT_PTR, UINT, TIMERPROC) override { return 0; }
    void Kill(UINT_PTR) override {}
};

// The timer's period as the message core keeps it.
constexpr uint64_t kTick = USER_TIMER_MINIMUM;

class CRectAnimatorTest : public test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        site.chat = test::Make(&chatBehaviour, WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768);
        test::Pump();
    }
    void TearDown() override
    {
        wm::SetScreenSize(1024, 768);
        WmTest::TearDown();
    }

    // One tick; the outline on the screen after it.
    std::optional<Box> Tick()
    {
        clock::Advance(kTick);
        test::Pump();
        return OutlineOnScreen();
    }
    // Every outline the animator shows until it stops.
    std::vector<Box> Fly(CRectAnimator& animator)
    {
        std::vector<Box> outlines;
        for (int i = 0; i < 1000 && animator.IsRunning(); ++i)
            if (std::optional<Box> r = Tick())
                outlines.push_back(*r);
        EXPECT_FALSE(animator.IsRunning());
        return outlines;
    }

    test::Behaviour chatBehaviour{"chat"};
    FakeAnimatorSite site;
};

TEST_F(CRectAnimatorTest, IdenticalCornersStillRunTwoStepsAndEndOnTheEndRectangle)
{
    CRectAnimator animator(site);
    const Box from{100, 100, 140, 140}, to{100, 100, 190, 220};
    animator.SetPath(from, to, 1, 0, 0);
    EXPECT_EQ(animator.StepCount(), 2);
    ASSERT_EQ(animator.Start(1), 1);
    std::vector<Box> outlines = Fly(animator);
    ASSERT_EQ(outlines.size(), 3u) << "start, one step between, end";
    EXPECT_EQ(outlines.front(), from);
    EXPECT_EQ(outlines[1], Box(100, 100, 156, 166)) << "a third of the way, truncated";
    EXPECT_EQ(outlines.back(), to);
    EXPECT_EQ(site.finished, 1);
    EXPECT_EQ(OutlineOnScreen(), std::nullopt);
}

TEST_F(CRectAnimatorTest, StepLengthFollowsTheScreenHeight)
{
    const struct
    {
        int height;
        int stepLength;
        int steps; // over 300 pixels
    } cases[] = {{500, 30, 10}, {501, 60, 5}};
    for (const auto& c : cases) {
        wm::SetScreenSize(800, c.height);
        CRectAnimator animator(site);
        EXPECT_EQ(animator.StepLength(), c.stepLength) << c.height;
        animator.SetPath(RECT{0, 0, 10, 10}, RECT{180, 240, 190, 250}, 1, 0, 0);
        EXPECT_EQ(animator.StepCount(), c.steps) << c.height;
        // A step length given with the path replaces the screen's.
        animator.SetPath(RECT{0, 0, 10, 10}, RECT{180, 240, 190, 250}, 1, 100, 0);
        EXPECT_EQ(animator.StepCount(), 3) << c.height;
    }
}

// The status picture stands below and left of the avatar: the outline must close in on its
// target in both coordinates and in size at every step, whichever way it flies.
TEST_F(CRectAnimatorTest, OwnAvatarOutlineApproachesItsTargetAtEveryStep)
{
    const Box avatar{600, 300, 680, 400}, status{20, 700, 52, 732};
    site.avatar = avatar;
    site.status = status;
    for (int direction : {1, 0}) {
        CRectAnimator animator(site);
        site.repainted.clear();
        ASSERT_EQ(animator.Prepare(direction), CRectAnimator::kPrepared);
        EXPECT_EQ(site.repainted, std::vector<Box>{avatar});
        ASSERT_EQ(animator.Start(1), 1);
        std::vector<Box> outlines = Fly(animator);
        const Box start = direction ? status : avatar, end = direction ? avatar : status;
        ASSERT_EQ(outlines.size(), size_t(animator.StepCount() + 1)) << direction;
        EXPECT_EQ(outlines.front(), start) << direction;
        EXPECT_EQ(outlines.back(), end) << direction;
        auto gap = [&](const Box& r, auto field) { return std::abs(field(r) - field(end)); };
        auto left = [](const Box& r) { return r.left; };
        auto top = [](const Box& r) { return r.top; };
        auto width = [](const Box& r) { return r.right - r.left; };
        auto height = [](const Box& r) { return r.bottom - r.top; };
        for (size_t i = 1; i < outlines.size(); ++i) {
            const Box& a = outlines[i - 1];
            const Box& b = outlines[i];
            EXPECT_LT(gap(b, left), gap(a, left)) << direction << " step " << i << " " << a << " " << b;
            EXPECT_LT(gap(b, top), gap(a, top)) << direction << " step " << i << " " << a << " " << b;
            EXPECT_LE(gap(b, width), gap(a, width)) << direction << " step " << i;
            EXPECT_LE(gap(b, height), gap(a, height)) << direction << " step " << i;
        }
    }
    EXPECT_EQ(site.finished, 2);
}

TEST_F(CRectAnimatorTest, StartIsRefusedWithoutAPathWhileRunningAndWithoutATimer)
{
    CRectAnimator idle(site);
    EXPECT_EQ(idle.Start(1), 0) << "no path";

    RefusedTimer refused;
    SetCursor(LoadCursor(nullptr, IDC_IBEAM));
    CRectAnimator untimed(site, &refused);
    untimed.SetPath(RECT{0, 0, 10, 10}, RECT{300, 300, 310, 310}, 1, 0, 0);
    EXPECT_EQ(untimed.Start(1), 0) << "no timer";
    EXPECT_FALSE(untimed.IsRunning());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
    EXPECT_TRUE(LockWindowUpdate(site.chat)) << "the desktop was left unlocked";
    LockWindowUpdate(nullptr);

    CRectAnimator running(site);
    running.SetPath(RECT{0, 0, 10, 10}, RECT{300, 300, 310, 310}, 1, 0, 0);
    ASSERT_EQ(running.Start(1), 1);
    EXPECT_EQ(running.Start(1), 0) << "already running";
    Fly(running);
    EXPECT_EQ(site.finished, 1) << "one flight, one hand-over";
}

TEST_F(CRectAnimatorTest, BusyPromotionPathRefusesTheOwnAvatarAndItsAnimatorDeletesItself)
{
    site.avatar = RECT{600, 300, 680, 400};
    site.status = RECT{20, 700, 52, 732};
    CRectAnimator own(site);
    // Closed before it flew: the screen is free again.
    {
        CRectAnimator promotion(site);
        promotion.SetPath(RECT{200, 200, 400, 300}, RECT{900, 10, 920, 20}, -1, 0, 1);
        EXPECT_EQ(own.Prepare(1), CRectAnimator::kBusy);
    }
    EXPECT_EQ(own.Prepare(1), CRectAnimator::kPrepared);

    auto* promotion = new CRectAnimator(site);
    promotion->SetPath(RECT{200, 200, 400, 300}, RECT{900, 10, 920, 20}, -1, 0, 1);
    const int ticks = promotion->StepCount() + 2;
    ASSERT_EQ(promotion->Start(0), 1);
    EXPECT_EQ(own.Prepare(1), CRectAnimator::kBusy);
    for (int i = 0; i < ticks; ++i)
        Tick(); // the last one ends it and it deletes itself (the leak checker sees otherwise)
    EXPECT_EQ(site.finished, 0) << "no hand-over without the finish flag";
    EXPECT_EQ(OutlineOnScreen(), std::nullopt);
    EXPECT_EQ(own.Prepare(1), CRectAnimator::kPrepared);
    EXPECT_EQ(own.Start(1), 1);
    Fly(own);
    EXPECT_EQ(site.finished, 1);

    site.status.reset();
    EXPECT_EQ(own.Prepare(0), CRectAnimator::kNoWindows);
}

// Whether it ends by itself or is destroyed on the way, the program gets back the mouse's
// holder, the arrow cursor and a desktop that repaints, and the screen its pixels.
TEST_F(CRectAnimatorTest, StoppingGivesBackCaptureCursorUpdatesAndTheScreen)
{
    test::Behaviour draggingBehaviour{"dragging"};
    HWND dragging = test::Make(&draggingBehaviour, WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
    for (bool destroyOnTheWay : {false, true}) {
        SetCapture(dragging);
        SetCursor(LoadCursor(nullptr, IDC_IBEAM));
        ASSERT_EQ(OutlineOnScreen(), std::nullopt);
        auto animator = std::make_unique<CRectAnimator>(site);
        animator->SetPath(RECT{100, 100, 200, 200}, RECT{700, 500, 760, 540}, -1, 0, 0);
        ASSERT_EQ(animator->Start(1), 1);
        Tick();
        Tick();
        EXPECT_NE(OutlineOnScreen(), std::nullopt);
        EXPECT_EQ(GetCapture(), site.chat);
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
        EXPECT_FALSE(LockWindowUpdate(dragging)) << "the desktop is locked";
        if (destroyOnTheWay)
            animator.reset();
        else
            Fly(*animator);
        EXPECT_EQ(GetCapture(), dragging) << destroyOnTheWay;
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW)) << destroyOnTheWay;
        EXPECT_TRUE(LockWindowUpdate(dragging)) << destroyOnTheWay;
        LockWindowUpdate(nullptr);
        EXPECT_EQ(OutlineOnScreen(), std::nullopt) << destroyOnTheWay;
        EXPECT_EQ(site.finished, 1) << "only the flight that ended hands over";
        // Ticks after the end change nothing.
        Tick();
        EXPECT_EQ(OutlineOnScreen(), std::nullopt);
        ReleaseCapture();
    }
}

// The outline stays inside the part of the chat window that nothing covers.
TEST_F(CRectAnimatorTest, OutlineIsClippedToTheUncoveredChatWindow)
{
    test::Behaviour belowBehaviour{"below"}, aboveBehaviour{"above"};
    DestroyWindow(site.chat);
    HWND below = test::Make(&belowBehaviour, WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    site.chat = test::Make(&chatBehaviour, WS_POPUP | WS_VISIBLE, 0, 0, 600, 400);
    test::Make(&aboveBehaviour, WS_POPUP | WS_VISIBLE, 300, 0, 300, 400);
    SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    test::Pump();
    CRectAnimator animator(site);
    animator.SetPath(RECT{50, 50, 150, 150}, RECT{650, 450, 750, 550}, 1, 0, 0);
    ASSERT_EQ(animator.Start(1), 1);
    int shown = 0;
    while (animator.IsRunning()) {
        std::optional<Box> r = Tick();
        if (!r)
            continue;
        ++shown;
        EXPECT_LE(r->right, 300) << *r;
        EXPECT_LE(r->bottom, 400) << *r;
    }
    // 46 pixels a step to the right: steps 0 to 5 still start left of the window above.
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(OutlineOnScreen(), std::nullopt);
}

} // namespace
