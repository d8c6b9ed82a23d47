#pragma once
// The addresses that call and file signals carry: a partner is only ever reached at a plain
// unicast IPv4 address in dotted form, and at the sender's own when the place knows it, so a
// signal cannot point a member's microphone or file at a third machine.

#include <cstdint>
#include <optional>
#include <string_view>

namespace signals {

// Four decimal parts 0-255 separated by dots, nothing else; the address in host order.
std::optional<uint32_t> ParseDottedIPv4(std::string_view text);

// A dotted unicast address (not 0.0.0.0, 255.255.255.255 or multicast) equal to knownSender
// when that is given (empty: the place does not know the sender's address).
bool IsAcceptableSignalAddress(std::string_view text, std::string_view knownSender);

} // namespace signals
