/*
 * Number b is kept as bit b - base in an array of 32-bit words. set, clear and test check the
 * range before touching the array, and resize alone allocates it.
 */
#include "lib/tmbl/TmblBitSet.h"

#include "lib/tmbl/TmblAlloc.h"

#include <algorithm>
#include <cstring>

TmblBitSet::TmblBitSet(uint16_t count, uint16_t base) : m_count(0), m_base(base)
{
    resize(count);
}

TmblBitSet::~TmblBitSet()
{
    tmblFree(m_words);
}

bool TmblBitSet::set(uint16_t b)
{
    if (!inside(b))
        return false;
    uint16_t i = uint16_t(b - m_base);
    // With base 100, b = 137 gives offset 37, which is bit 5 of word 1.
    m_words[i / 32] |= 1u << (i % 32);
    return true;
}

bool TmblBitSet::clear(uint16_t b)
{
    if (!inside(b))
        return false;
    uint16_t i = uint16_t(b - m_base);
    m_words[i / 32] &= ~(1u << (i % 32));
    return true;
}

bool TmblBitSet::test(uint16_t b) const
{
    if (!inside(b))
        return false;
    uint16_t i = uint16_t(b - m_base);
    return (m_words[i / 32] >> (i % 32)) & 1;
}

void TmblBitSet::clearAll()
{
    if (m_words)
        std::memset(m_words, 0, wordsFor(m_count) * 4);
}

void TmblBitSet::resize(uint16_t newCount)
{
    uint32_t n = wordsFor(newCount);
    uint32_t* words = nullptr;
    if (n) {
        words = static_cast<uint32_t*>(tmblAlloc(n * 4));
        std::memset(words, 0, n * 4);
        // Just the words both sizes share are copied; the rest of a larger array stays zero from
        // the memset.
        if (m_words)
            std::memcpy(words, m_words, std::min(n, wordsFor(m_count)) * 4);
        // Bits past the new count must not come back when the set grows again.
        if (newCount % 32)
            words[n - 1] &= (1u << (newCount % 32)) - 1;
    }
    // With a new count of 0 the array becomes null, and inside then rejects any number before
    // m_words is used.
    tmblFree(m_words);
    m_words = words;
    m_count = newCount;
}
