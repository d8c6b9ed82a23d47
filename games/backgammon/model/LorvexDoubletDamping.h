#pragma once
// The damping of doublet runs: a doublet that directly follows a doublet is turned into a
// non-doublet when the doublet counter, this doublet included, is odd (die 1 one step toward the
// middle). The counter and the previous-doublet flag start again at the first roll of a board.

#include <cstdint>

class LorvexDoubletDamping
{
public:
    void Reset();
    // Damps a rolled pair in place (die 1 may change); not for a chosen doublet.
    void Apply(int32_t& die1, int32_t die2);

private:
    int32_t m_doubletCounter = 0;
    bool m_previousDoublet = false;
};
