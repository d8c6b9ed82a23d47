/*
 * Ticks the blink timer by hand and reads back its two effects, the lamp going dark and the
 * sparkle jumping over the board. The random source is handed in as a function, so a constant or
 * seeded one makes each run repeat exactly. Reset restarts the lamp's cycle and ends the sparkle.
 */
#include "games/checkers/game/CCheckersBlink.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(CheckersBlinkTest, LowerLampDarkOnTicks22And23OfEvery24)
{
    CCheckersBlink blink([] { return 0u; });
    for (int tick = 1; tick <= 72; ++tick) {
        blink.Tick(/*lampBlinks=*/true);
        // Over the 72 ticks this expects dark on 22, 23, 46, 47, 70 and 71.
        const int phase = tick % 24;
        EXPECT_EQ(blink.LowerLampDark(), phase == 22 || phase == 23) << tick;
    }
    // Off the own turn the lamp does not blink; a new game restarts the cycle.
    for (int tick = 0; tick < 30; ++tick) {
        blink.Tick(false);
        EXPECT_FALSE(blink.LowerLampDark());
    }
    blink.Reset();
    for (int tick = 1; tick <= 21; ++tick)
        blink.Tick(true);
    EXPECT_FALSE(blink.LowerLampDark());
    blink.Tick(true);
    EXPECT_TRUE(blink.LowerLampDark());
}

TEST(CheckersBlinkTest, SparkleJumpsEverySecondTickFor60TicksThenDisappears)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        CCheckersBlink blink([&] { return uint32_t(random()); });
        blink.Tick(false);
        EXPECT_FALSE(blink.Sparkle());
        blink.StartSparkle();
        std::optional<CheckersSquare> last;
        for (int tick = 1; tick <= 60; ++tick) {
            blink.Tick(false);
            ASSERT_TRUE(blink.Sparkle()) << tick;
            const CheckersSquare square = *blink.Sparkle();
            EXPECT_TRUE(IsDarkSquare(square.row, square.column)) << tick;
            // Ticks 1, 3, 5 and so on jump. On tick 1 there is no earlier square, so a default
            // CheckersSquare takes its place.
            if (tick % 2 == 1)
                EXPECT_NE(square, last.value_or(CheckersSquare{})) << "no jump on tick " << tick;
            else
                EXPECT_EQ(square, *last) << "a jump on tick " << tick;
            last = square;
        }
        blink.Tick(false);
        EXPECT_FALSE(blink.Sparkle());
        blink.Tick(false);
        EXPECT_FALSE(blink.Sparkle());
    }

    // A generator that always answers 0 still moves the sparkle each time.
    CCheckersBlink stuck([] { return 0u; });
    stuck.StartSparkle();
    stuck.Tick(false);
    const CheckersSquare first = *stuck.Sparkle();
    // Tick 2 keeps the square and tick 3 jumps, so it takes two more ticks before the squares can
    // differ.
    stuck.Tick(false);
    stuck.Tick(false);
    EXPECT_NE(*stuck.Sparkle(), first);
    // A new game ends it on the next tick.
    stuck.Reset();
    stuck.Tick(false);
    EXPECT_FALSE(stuck.Sparkle());
}

} // namespace
