#pragma once
// Texts shared by the library's diagnostics. Each function returns its own buffer, reused by
// the next call of the same function on the same thread: copy the text before calling again.

#include <cstdint>

// Local time as "%d/%b/%y,%H:%M:%S", e.g. "13/Dec/26,11:40:05".
const char* tmblTimestamp();
const char* tmblNumberText(int32_t value);
// Dotted-decimal text of an IPv4 address given in network order.
const char* tmblAddressText(uint32_t address);
