/*
 * Rolls two dice from one seeded generator and keeps their values with the uses left. Roll draws,
 * damps and shows a pair, and after a 1 and 2 it leaves the dice alone until ChooseDoublet has set
 * the chosen pair. Show grants the uses that UseDie then spends.
 */
#include "games/backgammon/model/LorvexDice.h"

#include "games/backgammon/model/LorvexCodes.h"

#include <random>

namespace {

constexpr int kWarmUpOutputs = 10000;

int32_t DieOf(uint32_t u)
{
    return int32_t(u % 6) + 1;
}

bool IsOneTwo(int32_t die1, int32_t die2)
{
    return (die1 == 1 && die2 == 2) || (die1 == 2 && die2 == 1);
}

} // namespace

void LorvexDice::SetUp(uint32_t seed)
{
    m_generator.SeedRandom(seed);
    m_warmUpDue = true;
}

LorvexRoll LorvexDice::Roll(int32_t& doubletState)
{
    if (doubletState == kLorvexOneTwoPlaying)
        return LorvexRoll::ChooseDoublet;
    doubletState = kLorvexNoDoublet;
    uint32_t u1 = 0;
    if (m_warmUpDue) {
        // Die 1 comes from the XOR of all the warm-up outputs, die 2 from the output after them.
        for (int i = 0; i < kWarmUpOutputs; ++i)
            u1 ^= m_generator.NextRandom();
        m_damping.Reset();
        m_warmUpDue = false;
    } else {
        u1 = m_generator.NextRandom();
    }
    int32_t die1 = DieOf(u1);
    const int32_t die2 = DieOf(m_generator.NextRandom());
    m_damping.Apply(die1, die2);
    // Tested after the damping, which can itself make this pair: a damped 1 and 1 becomes 2 and 1.
    if (IsOneTwo(die1, die2))
        doubletState = kLorvexOneTwoPlaying;
    Show(die1, die2);
    return LorvexRoll::Rolled;
}

void LorvexDice::ChooseDoublet(int32_t value, int32_t& doubletState)
{
    Show(value, value);
    doubletState = kLorvexChosenDoubletPlaying;
}

void LorvexDice::Show(int32_t die1, int32_t die2)
{
    const int32_t uses = die1 == die2 ? 2 : 1;
    Set(die1, die2, uses, uses);
}

void LorvexDice::Set(int32_t die1, int32_t die2, int32_t uses1, int32_t uses2)
{
    m_die1 = die1;
    m_die2 = die2;
    SetUses(uses1, uses2);
}

void LorvexDice::SetUses(int32_t uses1, int32_t uses2)
{
    m_uses1 = uses1;
    m_uses2 = uses2;
}

bool LorvexDice::UseDie(int distance)
{
    // On a doublet both dice match, so die 1's two uses go first, then die 2's.
    if (distance == m_die1 && m_uses1 > 0) {
        --m_uses1;
        return true;
    }
    if (distance == m_die2 && m_uses2 > 0) {
        --m_uses2;
        return true;
    }
    return false;
}

uint32_t LorvexEntropySeed()
{
    return std::random_device{}();
}
