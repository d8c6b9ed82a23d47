#pragma once
// What the board's animation ticks show besides the sprites: the lower turn lamp's blink and the
// sparkle after a game that ended with a fanfare. The sparkle's squares come from the generator
// the board hands in (its context's), so the tests choose them.
//
//     CCheckersBlink blink(random);
//     blink.Tick(/*lampBlinks=*/play.IsOwnTurn() && play.IsOpponentPresent());
//     if (blink.LowerLampDark()) ...;  if (auto s = blink.Sparkle()) ... "GIF_DISCO" + digits

#include "games/checkers/model/CheckersCodes.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <optional>

class CCheckersBlink
{
public:
    using Random = std::function<uint32_t()>;

    static constexpr int kLampCycle = 24;
    static constexpr int kSparkleTicks = 60;

    explicit CCheckersBlink(Random random) : m_random(std::move(random)) {}

    // A new game: the lamp's cycle starts again and the sparkle ends on the next tick.
    void Reset();
    // A game ended with the fanfare.
    void StartSparkle();
    // One step of the framework's animation timer; the lamp blinks during the own turn with both
    // players present.
    void Tick(bool lampBlinks);

    bool LowerLampDark() const;
    // The sparkle's dark square in display row and column, or nothing while it is hidden.
    std::optional<CheckersSquare> Sparkle() const { return m_sparkle; }

private:
    void JumpSparkle();

    Random m_random;
    int m_lampTicks = 0;
    bool m_lampBlinks = false;
    // Ticks of the sparkle still to run; -1 none.
    int m_sparkleCount = -1;
    std::optional<CheckersSquare> m_sparkle;
};
