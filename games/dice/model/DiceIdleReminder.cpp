#include "games/dice/model/DiceIdleReminder.h"

std::optional<int> DiceIdleReminder::OnTick(int rollCount, int64_t now, bool spriteIdle, uint32_t random)
{
    if (now - m_lastAction <= kIdleSeconds || random % kChance != 0 || !spriteIdle)
        return std::nullopt;
    int stage = m_stage;
    int step = 1;
    // "Roll the dice" makes no sense once the player has rolled twice.
    if (stage == 0 && rollCount >= 2) {
        stage = 1;
        step = 2;
    }
    m_stage = (m_stage + step) % kStages;
    m_lastAction = now;
    return stage;
}
