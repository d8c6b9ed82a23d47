#pragma once
// The decimal number at the start of a text as the C library's "%d" and atoi find it: blanks, a
// sign, digits. The texts come from the server (table attributes, seat lists) or from the user
// (numbers typed into the preference pages), so the magnitude is held in 64 bits and stops
// growing just past the 32-bit range; each reader applies its own rule to values that do not fit.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct DecimalPrefix
{
    size_t length = 0; // bytes up to the last digit; 0 when there are no digits
    bool negative = false;
    int64_t magnitude = 0; // at most kDecimalPrefixCap

    int64_t Signed() const { return negative ? -magnitude : magnitude; }
    bool FitsInt32() const { return Signed() >= INT32_MIN && Signed() <= INT32_MAX; }
    // The value with its magnitude cut to INT32_MAX.
    int32_t Clamped() const;
};

constexpr int64_t kDecimalPrefixCap = int64_t(INT32_MAX) + 2;

DecimalPrefix ReadDecimalPrefix(std::string_view text);
