/*
 * Produces random numbers in batches: Seed fills the state words, Twist renews them in place, and
 * Next hands out one tempered word per call, twisting again once the batch is used up.
 */
#include "games/backgammon/model/Mt19937.h"

namespace {

constexpr int kShift = 397;
constexpr uint32_t kMatrix = 0x9908b0dfU;
constexpr uint32_t kUpperBit = 0x80000000U;
constexpr uint32_t kLowerBits = 0x7fffffffU;

} // namespace

void Mt19937::Seed(uint32_t seed)
{
    m_state[0] = seed;
    for (int i = 1; i < kStateWords; ++i)
        m_state[i] = 1812433253U * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + uint32_t(i);
    // The index starts at the end, so the first Next twists before it returns a word.
    m_index = kStateWords;
}

void Mt19937::Twist()
{
    auto mix = [this](int i, int next, int far) {
        const uint32_t y = (m_state[i] & kUpperBit) | (m_state[next] & kLowerBits);
        m_state[i] = m_state[far] ^ (y >> 1) ^ ((y & 1U) ? kMatrix : 0U);
    };
    // In three runs so that no index wraps inside a loop.
    int i = 0;
    for (; i < kStateWords - kShift; ++i)
        mix(i, i + 1, i + kShift);
    // From here i + kShift would pass the end: i = 227 takes word 227 + 397 - 624 = 0, which the
    // first run has already renewed.
    for (; i < kStateWords - 1; ++i)
        mix(i, i + 1, i + kShift - kStateWords);
    mix(kStateWords - 1, 0, kShift - 1);
    m_index = 0;
}

uint32_t Mt19937::Next()
{
    if (m_index >= kStateWords)
        Twist();
    uint32_t y = m_state[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680U;
    y ^= (y << 15) & 0xefc60000U;
    y ^= y >> 18;
    return y;
}
