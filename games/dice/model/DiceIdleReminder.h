#pragma once
// The reminders of a player who lets the own turn rest: after 15 seconds without a roll, a
// chance of 1 in 80 per animation tick, in five stages; the first (roll the dice) only while
// fewer than two rolls were made.

#include <cstdint>
#include <optional>

class DiceIdleReminder
{
public:
    static constexpr int kStages = 5;
    static constexpr int64_t kIdleSeconds = 15;
    static constexpr uint32_t kChance = 80;

    void NoteAction(int64_t now) { m_lastAction = now; }
    // One tick during the own turn: the stage that plays, if one does. random is the context
    // generator's next value; spriteIdle says the reminder's picture may start.
    std::optional<int> OnTick(int rollCount, int64_t now, bool spriteIdle, uint32_t random);
    int Stage() const { return m_stage; }

private:
    int64_t m_lastAction = 0;
    int m_stage = 0;
};
