/*
 * Repacks the digest into six-bit alphabet indexes, reading single bits through a bounds-checked
 * helper.
 */
#include "client/core/signon/EncodeDigest.h"

static_assert(sizeof kTokenAlphabet == 65, "the token alphabet holds 64 characters");

void EncodeDigest(char out[22], const uint8_t digest[16])
{
    // The 22 characters ask for 132 bits; the last four read as 0.
    auto bit = [digest](int n) -> unsigned { return n < 128 ? (digest[n / 8] >> (n % 8)) & 1u : 0u; };
    for (int k = 0; k < 22; ++k) {
        unsigned value = 0;
        for (int i = 0; i < 6; ++i)
            value = (value << 1) | bit(6 * k + i);
        out[k] = kTokenAlphabet[value];
    }
}
