#pragma once
// The 32-bit Mersenne Twister MT19937 as published, seeded by the caller (5489 when never seeded).

#include <array>
#include <cstdint>

class Mt19937
{
public:
    static constexpr uint32_t kDefaultSeed = 5489;

    explicit Mt19937(uint32_t seed = kDefaultSeed) { SeedRandom(seed); }

    void SeedRandom(uint32_t seed);
    uint32_t NextRandom();

private:
    static constexpr int kN = 624;
    static constexpr int kM = 397;
    void Twist();

    std::array<uint32_t, kN> m_state{};
    int m_index = kN;
};
