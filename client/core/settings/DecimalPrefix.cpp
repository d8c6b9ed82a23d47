/*
 * Scans blanks, one optional sign and digits in a single pass, leaving the treatment of oversized
 * values to the caller.
 */
#include "client/core/settings/DecimalPrefix.h"

#include <algorithm>
#include <cctype>

int32_t DecimalPrefix::Clamped() const
{
    // Cutting before negating avoids overflow; "-2147483648" therefore gives -2147483647.
    const int32_t cut = int32_t(std::min<int64_t>(magnitude, INT32_MAX));
    return negative ? -cut : cut;
}

DecimalPrefix ReadDecimalPrefix(std::string_view text)
{
    DecimalPrefix number;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number.negative = text[i++] == '-';
    const size_t first = i;
    // Capping at each digit keeps the product far inside 64 bits, however long the text.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        number.magnitude = std::min(number.magnitude * 10 + (text[i] - '0'), kDecimalPrefixCap);
    if (i == first)
        return DecimalPrefix();
    // Counts blanks and sign too: "  -42x" gives 5.
    number.length = i;
    return number;
}
