#pragma once
// The two dice with their uses left, and how a roll makes them: one MT19937 per game, a warm-up
// of the first roll after every set-up, and the damping of doublets that follow doublets. A roll
// during a roll of 1 and 2 (doublet state 1) is the player's choice of a doublet instead.
//
//     LorvexDice dice;
//     dice.SetUp(LorvexEntropySeed());
//     if (dice.Roll(doubletState) == LorvexRoll::ChooseDoublet)
//         dice.ChooseDoublet(choice, doubletState);

#include "games/backgammon/model/LorvexDoubletDamping.h"
#include "games/framework/Mt19937.h"

#include <cstdint>

enum class LorvexRoll
{
    Rolled,
    ChooseDoublet, // the doublet state is 1: the dice come from ChooseDoublet
};

// The doublet the dialog gives when it is closed other than with OK.
constexpr int32_t kLorvexDefaultDoublet = 4;

class LorvexDice
{
public:
    // Seeds the generator at the board's set-up; the next roll does the warm-up.
    void SetUp(uint32_t seed);

    // CTrelvGame::Roll: the dice and their uses, and the doublet state (1 after a final 1 and 2).
    LorvexRoll Roll(int32_t& doubletState);
    // Both dice take the chosen value (1 to 6) with two uses each; the doublet state becomes 2.
    void ChooseDoublet(int32_t value, int32_t& doubletState);
    // The dice of a roll shown (CTrelvGame::ShowDice): two uses each for a doublet, else one.
    void Show(int32_t die1, int32_t die2);
    // Hidden dice of value 0 and no uses, as a turn starts or a position is reset.
    void Clear() { Set(0, 0, 0, 0); }
    void Set(int32_t die1, int32_t die2, int32_t uses1, int32_t uses2);
    void SetUses(int32_t uses1, int32_t uses2);

    int32_t Die1() const { return m_die1; }
    int32_t Die2() const { return m_die2; }
    int32_t Uses1() const { return m_uses1; }
    int32_t Uses2() const { return m_uses2; }
    bool UsedUp() const { return m_uses1 == 0 && m_uses2 == 0; }
    // One use of the die that the distance matches (die 1 first); false when none does.
    bool UseDie(int distance);

    // The same generator picks the groan and the turn reminder.
    Mt19937& Generator() { return m_generator; }

private:
    Mt19937 m_generator;
    int32_t m_die1 = 0;
    int32_t m_die2 = 0;
    int32_t m_uses1 = 0;
    int32_t m_uses2 = 0;
    LorvexDoubletDamping m_damping;
    bool m_warmUpDue = true;
};

// A seed from the operating system's entropy source: the tick count and the member id the
// original used are predictable to the opponent.
uint32_t LorvexEntropySeed();
