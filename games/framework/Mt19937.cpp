/*
 * Seeding fills the state and marks it used up, so the first draw runs Twist; a draw then tempers
 * one state word.
 */
#include "games/framework/Mt19937.h"

void Mt19937::SeedRandom(uint32_t seed)
{
    m_state[0] = seed;
    for (int i = 1; i < kN; ++i)
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + uint32_t(i);
    m_index = kN;
}

void Mt19937::Twist()
{
    // The renewal is in place: from i = 227 on, (i + 397) % 624 reaches words already renewed in
    // this pass.
    for (int i = 0; i < kN; ++i) {
        const uint32_t y = (m_state[i] & 0x80000000u) | (m_state[(i + 1) % kN] & 0x7FFFFFFFu);
        m_state[i] = m_state[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
    }
    m_index = 0;
}

uint32_t Mt19937::NextRandom()
{
    if (m_index >= kN)
        Twist();
    uint32_t y = m_state[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}
