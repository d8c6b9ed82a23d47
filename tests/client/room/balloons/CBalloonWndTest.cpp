// One balloon in a headless room on the virtual clock: its size, the word filter, its gesture's
// frames and sound tick by tick, what it paints with its owner's tail, and what closes it.

#include "tests/client/room/balloons/BalloonTestSupport.h"

namespace balloons {
namespace {

using G = CGesture;

class CBalloonWndTest : public BalloonTest
{
};

// The frames shown after each tick, the first entry being the one shown at once.
std::vector<int> FramesOverTicks(BalloonTest::Room& room, win::CWnd& owner, const CGesture& gesture,
                                 int ticks)
{
    room.Say(owner, "Look", &gesture, 75);
    CBalloonWnd* balloon = room.BalloonOf(owner);
    std::vector<int> frames;
    if (!balloon)
        return frames;
    frames.push_back(balloon->frame);
    for (int i = 0; i < ticks; ++i) {
        AdvanceAndPump(kTick);
        frames.push_back(balloon->frame);
    }
    return frames;
}

TEST_F(CBalloonWndTest, FramesFollowTheGesturesFlags)
{
    struct Case
    {
        const char* what;
        uint8_t flags;
        uint8_t loopStart;
        std::vector<int> frames;
        bool stopped;
    };
    const Case cases[] = {
        {"once", 0, 0, {0, 1, 2, 3, 3, 3}, true},
        {"ping-pong", G::kPingPong, 0, {0, 1, 2, 3, 2, 1, 0, 0, 0}, true},
        {"loop", G::kLoop, 1, {0, 1, 2, 3, 1, 2, 3, 1}, false},
        {"ping-pong loop", G::kLoop | G::kPingPong, 2, {0, 1, 2, 3, 2, 1, 0, 2, 3, 2, 1, 0, 2}, false},
    };
    InRoom([&](Room& room) {
        PlainWnd& owner = room.AddOwner(250, 250);
        for (const Case& c : cases) {
            const auto gesture = MakeGesture(4, 10, c.flags, c.loopStart);
            const std::vector<int> frames = FramesOverTicks(room, owner, *gesture, int(c.frames.size()) - 1);
            EXPECT_EQ(frames, c.frames) << c.what;
            CBalloonWnd* balloon = room.BalloonOf(owner);
            ASSERT_NE(balloon, nullptr) << c.what;
            EXPECT_EQ(bool(balloon->animationFlags & CBalloonWnd::kStopped), c.stopped) << c.what;
            // The frame shown is the one counted, at the balloon's top-left corner.
            EXPECT_EQ(ScreenPixel(*balloon, 5, 6), FrameColor(c.frames.back()) & 0xFFFFFF) << c.what;
        }
    });
}

// The sound plays when its frame comes up: every time, or only the first time with sound-once;
// WAV clips stop the wave player first, MP3 clips stop the sound library first.
TEST_F(CBalloonWndTest, SoundPlaysAtItsFrame)
{
    struct Case
    {
        const char* what;
        uint8_t flags;
        uint8_t soundFrame;
        uint8_t kind;
        int ticks;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"loop, every time",
         G::kLoop | G::kHasSound,
         2,
         0,
         7,
         {"wave stop", "wave clip", "wave stop", "wave clip"}},
        {"loop, once", G::kLoop | G::kHasSound | G::kSoundOnce, 2, 0, 7, {"wave stop", "wave clip"}},
        {"mp3 at frame 0, at once", G::kHasSound, 0, 1, 5, {"mp3 stop", "mp3 clip"}},
        {"no sound flag", G::kLoop, 2, 0, 7, {}},
    };
    InRoom([&](Room& room) {
        PlainWnd& owner = room.AddOwner(250, 250);
        for (const Case& c : cases) {
            const auto gesture = MakeGesture(4, 10, c.flags, 0, c.soundFrame, "clip", c.kind);
            room.manager->StopSound();
            sound.calls.clear();
            FramesOverTicks(room, owner, *gesture, c.ticks);
            EXPECT_EQ(sound.calls, c.calls) << c.what;
        }
    });
}

// One sound at a time: a second balloon's clip stops the first one's, which then never plays;
// a clip keeps its own kind when a balloon without sound comes in between; a balloon that goes
// takes its clip along.
TEST_F(CBalloonWndTest, ANewSoundStopsThePreviousOne)
{
    InRoom([&](Room& room) {
        PlainWnd& first = room.AddOwner(100, 250);
        PlainWnd& second = room.AddOwner(400, 250);
        const auto wave = MakeGesture(4, 10, G::kHasSound, 0, 3, "first", 0);
        const auto mp3 = MakeGesture(4, 10, G::kHasSound, 0, 2, "second", 1);
        room.Say(first, "one", wave.get());
        room.Say(second, "two", mp3.get());
        EXPECT_EQ(room.manager->GetSoundOwner(), room.BalloonOf(second));
        sound.calls.clear();
        AdvanceAndPump(5 * kTick);
        EXPECT_EQ(sound.calls, (std::vector<std::string>{"mp3 stop", "mp3 second"}));

        // An MP3 clip waits; a line without a gesture does not turn it into a WAV clip.
        sound.calls.clear();
        room.Say(second, "three", mp3.get());
        room.Say(first, "plain text");
        AdvanceAndPump(2 * kTick);
        EXPECT_EQ(sound.calls, (std::vector<std::string>{"wave stop", "mp3 stop", "mp3 stop", "mp3 second"}));

        // The balloon that owns the clip goes: both players stop and nothing is left to play.
        sound.calls.clear();
        room.manager->RemoveBalloons(&second, false);
        EXPECT_EQ(sound.calls, (std::vector<std::string>{"wave stop", "mp3 stop"}));
        EXPECT_EQ(room.manager->GetSoundOwner(), nullptr);
    });
}

// Size: the widest line and the lines' height with 3 pixels around, at least 31 wide; a gesture
// adds its frame width and raises the height to its picture. A gesture whose frames are wider
// than its picture, or whose picture does not decode, gives the text alone, its frame width
// still counted.
TEST_F(CBalloonWndTest, SizeFollowsTextAndGesture)
{
    InRoom([&](Room& room) {
        PlainWnd& owner = room.AddOwner(250, 250);
        win::HDC dc = win::GetDC(nullptr);
        auto textSize = [&](CBalloonWnd& b, const char* s) {
            win::HGDIOBJ old = win::SelectObject(dc, b.font);
            win::SIZE size{};
            win::GetTextExtentPoint32(dc, s, int(strlen(s)), &size);
            win::SelectObject(dc, old);
            return size;
        };
        room.Say(owner, "i");
        CBalloonWnd* b = room.BalloonOf(owner);
        ASSERT_NE(b, nullptr);
        const int line = textSize(*b, "A").cy;
        EXPECT_EQ(ScreenRectOf(*b).Size(), win::CSize(31, line + 6));

        room.Say(owner, "one\nthe longer line");
        b = room.BalloonOf(owner);
        EXPECT_EQ(ScreenRectOf(*b).Size(),
                  win::CSize(std::max(31, int(textSize(*b, "the longer line").cx) + 6), 2 * line + 6));

        struct Case
        {
            const char* what;
            int frames; // of 10 x 12 pixels in the picture
            int gestureFrameWidth;
            bool garbled; // the picture's bytes cut short
            bool animated;
            int height; // of the picture shown
        };
        const Case cases[] = {
            {"four frames", 4, 10, false, true, 12},
            {"frames wider than the picture", 1, 50, false, false, 0},
            {"picture that does not decode", 4, 10, true, false, 0},
        };
        for (const Case& c : cases) {
            auto gesture = MakeGesture(c.frames, 10, 0);
            gesture->frameWidth = c.gestureFrameWidth;
            if (c.garbled)
                gesture->animation.resize(30);
            room.Say(owner, "i", gesture.get());
            b = room.BalloonOf(owner);
            ASSERT_NE(b, nullptr) << c.what;
            EXPECT_EQ(b->hasAnimation, c.animated) << c.what;
            EXPECT_EQ(ScreenRectOf(*b).Size(),
                      win::CSize(std::max(31, textSize(*b, "i").cx + 6 + c.gestureFrameWidth),
                                 std::max(line + 6, c.height)))
                << c.what;
            AdvanceAndPump(3 * kTick); // steps nothing when there is nothing to show
            EXPECT_EQ(b->frame, c.animated ? 3 : 0) << c.what;
        }
        win::ReleaseDC(nullptr, dc);
    });
}

// The word filter masks the balloon's text while it is switched on.
TEST_F(CBalloonWndTest, WordFilterMasksWhileOn)
{
    InRoom([&](Room& room) {
        TestWordFilter filter;
        filter.words.SetWords("darn");
        room.manager->SetWordFilter(&filter);
        PlainWnd& owner = room.AddOwner(250, 250);
        room.Say(owner, "Darn it");
        EXPECT_EQ(room.BalloonOf(owner)->text, "#### it");
        filter.on = false;
        room.Say(owner, "Darn it");
        EXPECT_EQ(room.BalloonOf(owner)->text, "Darn it");
        room.manager->SetWordFilter(nullptr);
    });
}

// A place of a 40 x 50 owner in the view for each side its balloon takes.
struct SidePlace
{
    int side, x, y;
};
constexpr SidePlace kSidePlaces[] = {{0, 460, 300}, {1, 100, 101}, {2, 460, 100}, {3, 100, 100}};

// A point inside the owner's tail (in the owner's client area, clear of the balloon) and one on
// its black edge, mirrored as the side mirrors the tail.
win::POINT TailPoint(int side, int x, int y)
{
    return win::POINT{side == 1 || side == 3 ? 40 - x : x, side >= 2 ? 49 - y : y};
}

// Each side: the balloon's frame leaves its gap on the edge facing the owner, 8 to 12 pixels
// from the end on the owner's side, and the owner draws the tail through it.
TEST_F(CBalloonWndTest, TailsAndFrameGapForEachSide)
{
    InRoom([&](Room& room) {
        for (const SidePlace& place : kSidePlaces) {
            PlainWnd& owner = room.AddOwner(place.x, place.y);
            room.Say(owner, "Side by side");
            CBalloonWnd* balloon = room.BalloonOf(owner);
            ASSERT_NE(balloon, nullptr);
            ASSERT_EQ(balloon->GetSide(), place.side);
            AdvanceAndPump(kTick);
            const win::CRect client = strips::ClientOf(*balloon);
            const int w = client.Width(), h = client.Height();
            const int facing = place.side < 2 ? h - 1 : 0, opposite = h - 1 - facing;
            const bool leftSide = place.side == 0 || place.side == 2;
            const int gapStart = leftSide ? w - 12 : 8;
            for (int x = 0; x < w; ++x) {
                const bool inGap = x >= gapStart && x < gapStart + 4;
                EXPECT_EQ(ScreenPixel(*balloon, x, facing), inGap ? kWhite : kBlack)
                    << place.side << " x " << x;
                EXPECT_EQ(ScreenPixel(*balloon, x, opposite), kBlack) << place.side << " x " << x;
            }
            for (int y = 0; y < h; ++y) {
                EXPECT_EQ(ScreenPixel(*balloon, 0, y), kBlack) << place.side << " y " << y;
                EXPECT_EQ(ScreenPixel(*balloon, w - 1, y), kBlack) << place.side << " y " << y;
            }
            const win::POINT inside = TailPoint(place.side, 14, 9), edge = TailPoint(place.side, 15, 9);
            const win::POINT beside = TailPoint(place.side, 5, 9);
            EXPECT_EQ(ScreenPixel(owner, inside.x, inside.y), kWhite) << place.side;
            EXPECT_EQ(ScreenPixel(owner, edge.x, edge.y), kBlack) << place.side;
            EXPECT_EQ(ScreenPixel(owner, beside.x, beside.y), kOwnerColor) << place.side;

            win::CRect both = ScreenRectOf(owner);
            both.UnionRect(win::CRect(both), ScreenRectOf(*balloon));
            both.InflateRect(4, 4);
            EXPECT_TRUE(strips::MatchesReference(both, "balloon-side-" + std::to_string(place.side)));
            room.manager->RemoveBalloons(&owner, false);
            room.owners.pop_back();
            win::test::PumpPending();
        }
    });
}

// A press of any button on the balloon closes it and the owner repaints without the tail.
// Removing the owner's balloon repaints the owner too, unless asked not to (an owner on its way
// out), when the tail stays until the owner paints again.
TEST_F(CBalloonWndTest, ClicksAndRemovalCloseIt)
{
    struct Case
    {
        const char* what;
        std::function<void(Room&, CBalloonWnd&, PlainWnd&)> close;
        bool tailErased;
    };
    using win::present::HeadlessPresenter;
    using win::wm::MouseButton;
    const auto clickWith = [](MouseButton button) {
        return [button](Room&, CBalloonWnd& balloon, PlainWnd&) {
            HeadlessPresenter::Click(strips::ScreenPoint(balloon, 10, 5), button);
        };
    };
    const Case cases[] = {
        {"left click", clickWith(MouseButton::Left), true},
        {"right click", clickWith(MouseButton::Right), true},
        {"middle click", clickWith(MouseButton::Middle), true},
        {"removed", [](Room& r, CBalloonWnd&, PlainWnd& o) { r.manager->RemoveBalloons(&o, false); }, true},
        {"removed, no repaint",
         [](Room& r, CBalloonWnd&, PlainWnd& o) { r.manager->RemoveBalloons(&o, true); }, false},
        {"removed by window", [](Room& r, CBalloonWnd& b, PlainWnd&) { r.manager->RemoveBalloon(&b); }, true},
    };
    InRoom([&](Room& room) {
        PlainWnd& owner = room.AddOwner(100, 200);
        for (const Case& c : cases) {
            room.Say(owner, "Click me");
            CBalloonWnd* balloon = room.BalloonOf(owner);
            ASSERT_NE(balloon, nullptr) << c.what;
            win::test::PumpPending();
            ASSERT_EQ(ScreenPixel(owner, 26, 9), kWhite) << c.what << ": the tail is drawn";
            c.close(room, *balloon, owner);
            win::test::PumpPending();
            EXPECT_TRUE(room.manager->Entries().empty()) << c.what;
            EXPECT_TRUE(app.windows.empty()) << c.what << ": the balloon window is gone";
            EXPECT_EQ(ScreenPixel(owner, 26, 9), c.tailErased ? kOwnerColor : kWhite) << c.what;
            owner.Invalidate();
            win::test::PumpPending();
        }
    });
}

} // namespace
} // namespace balloons
