/*
 * Turns IPv4 addresses between dotted text and 32-bit numbers and decides whether the address in a
 * signal may be used. The check parses both texts and compares the numbers, not the strings.
 * AddressText takes wire order while ParseDottedIPv4 gives host order, so their values must not be
 * mixed.
 */
#include "client/media/signals/SignalAddress.h"

namespace signals {
namespace {

constexpr uint32_t kAnyAddress = 0;
constexpr uint32_t kBroadcast = 0xFFFFFFFFu;
constexpr uint32_t kMulticastMask = 0xF0000000u;
constexpr uint32_t kMulticastNet = 0xE0000000u; // 224.0.0.0/4

} // namespace

std::optional<uint32_t> ParseDottedIPv4(std::string_view text)
{
    uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (text.empty() || text.front() != '.')
                return std::nullopt;
            text.remove_prefix(1);
        }
        // One to three digits; "256" and "1234" are out of range.
        unsigned value = 0;
        size_t digits = 0;
        // Stops after a fourth digit, enough to see that the part is too long, so value cannot
        // pass 9999.
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 4)
            value = value * 10 + unsigned(text[digits++] - '0');
        if (digits == 0 || digits > 3 || value > 255)
            return std::nullopt;
        text.remove_prefix(digits);
        address = address << 8 | value;
    }
    if (!text.empty())
        return std::nullopt;
    return address;
}

std::string AddressText(uint32_t wireAddress)
{
    constexpr uint32_t kWithheld = 0xFFFFFFFFu;
    if (wireAddress == 0 || wireAddress == kWithheld)
        return {};
    // Read in memory order, which is wire order whatever the machine's own byte order.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&wireAddress);
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
           std::to_string(bytes[3]);
}

bool IsAcceptableSignalAddress(std::string_view text, std::string_view knownSender)
{
    std::optional<uint32_t> address = ParseDottedIPv4(text);
    if (!address || *address == kAnyAddress || *address == kBroadcast ||
        (*address & kMulticastMask) == kMulticastNet)
        return false;
    if (knownSender.empty())
        return true;
    // A known sender that does not parse refuses the address instead of counting as unknown.
    std::optional<uint32_t> sender = ParseDottedIPv4(knownSender);
    return sender && *sender == *address;
}

} // namespace signals
