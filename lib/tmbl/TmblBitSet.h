/*
 * A set of bits numbered from a base, held in an owned word array; copying is deleted because two
 * sets would free the same array.
 */
#pragma once
// Bit set over the numbers base .. base + count - 1 (16-bit arithmetic).

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblBitSet : public TmblObject
{
public:
    TmblBitSet(uint16_t count, uint16_t base);
    TmblBitSet(const TmblBitSet&) = delete;
    TmblBitSet& operator=(const TmblBitSet&) = delete;
    ~TmblBitSet() override;

    bool set(uint16_t b);
    bool clear(uint16_t b);
    bool test(uint16_t b) const;
    void clearAll();
    void resize(uint16_t newCount);

    uint16_t count() const { return m_count; }
    uint16_t base() const { return m_base; }

private:
    static uint32_t wordsFor(uint16_t count) { return (uint32_t(count) + 31) / 32; }
    // The cast wraps a number below the base to a large offset, so one comparison checks both
    // ends: base 10 and b = 9 give 65535.
    bool inside(uint16_t b) const { return uint16_t(b - m_base) < m_count; }

    uint16_t m_count;
    uint16_t m_base;
    uint32_t* m_words = nullptr;
};
