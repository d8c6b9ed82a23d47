#pragma once
// The addresses that call and file signals carry: a partner is only ever reached at a plain
// unicast IPv4 address in dotted form, and at the sender's own when the place knows it, so a
// signal cannot point a member's microphone or file at a third machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace signals {

// Four decimal parts 0-255 separated by dots, nothing else; the address in host order.
std::optional<uint32_t> ParseDottedIPv4(std::string_view text);

// The dotted text of an address as the community library carries it (its four bytes in network
// order, kept in memory order); empty for 0 (unknown) and 0xFFFFFFFF (withheld).
std::string AddressText(uint32_t wireAddress);

// Whether an address is this machine's (127/8), a local network's (10/8, 172.16/12, 192.168/16,
// link-local 169.254/16) or elsewhere.
bool IsLoopbackOrPrivate(uint32_t address);

// A dotted unicast address (not 0.0.0.0, 255.255.255.255 or multicast) equal to knownSender
// when that is given (empty: the place does not know the sender's address).
bool IsAcceptableSignalAddress(std::string_view text, std::string_view knownSender);

// A fallback address, where the partner says it now listens: acceptable as above, and when the
// place does not know the partner's address, never a loopback or private one. This side connects
// there with its microphone or file: a partner must not aim them at this machine or another on
// the member's own network.
bool IsAcceptableFallbackAddress(std::string_view text, std::string_view knownSender);

} // namespace signals
