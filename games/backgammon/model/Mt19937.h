#pragma once
// The Mersenne Twister MT19937 with 32-bit outputs: the published initialisation from one 32-bit
// seed and the published tempering. The dice, the groan and the turn reminder draw from one.

#include <array>
#include <cstdint>

class Mt19937
{
public:
    explicit Mt19937(uint32_t seed = 5489) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t Next();

private:
    void Twist();

    static constexpr int kStateWords = 624;
    std::array<uint32_t, kStateWords> m_state{};
    int m_index = kStateWords;
};
