/*
 * Parses dotted addresses into host-order numbers and judges them by comparing and masking. The
 * fallback check builds on the signal check and adds the local-network test when the sender is
 * unknown.
 */
#include "client/core/signals/SignalAddress.h"

namespace signals {
namespace {

constexpr uint32_t kAnyAddress = 0;
constexpr uint32_t kBroadcast = 0xFFFFFFFFu;
constexpr uint32_t kMulticastMask = 0xF0000000u;
constexpr uint32_t kMulticastNet = 0xE0000000u; // 224.0.0.0/4


struct Network
{
    uint32_t net;
    uint32_t mask;
};
constexpr Network kLocalNetworks[] = {
    {0x7F000000u, 0xFF000000u}, // 127.0.0.0/8
    {0x0A000000u, 0xFF000000u}, // 10.0.0.0/8
    {0xAC100000u, 0xFFF00000u}, // 172.16.0.0/12
    {0xC0A80000u, 0xFFFF0000u}, // 192.168.0.0/16
    {0xA9FE0000u, 0xFFFF0000u}, // 169.254.0.0/16
};

} // namespace

bool IsLoopbackOrPrivate(uint32_t address)
{
    for (const Network& n : kLocalNetworks)
        if ((address & n.mask) == n.net)
            return true;
    return false;
}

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
        // Reads up to four digits so that a fourth is noticed and refused rather than left for the
        // next part. Leading zeros are allowed and stay decimal: "010" is 10.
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
    // Reading the bytes in memory order gives the right text whatever the machine's byte order.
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
    std::optional<uint32_t> sender = ParseDottedIPv4(knownSender);
    return sender && *sender == *address;
}

bool IsAcceptableFallbackAddress(std::string_view text, std::string_view knownSender)
{
    if (!IsAcceptableSignalAddress(text, knownSender))
        return false;
    // Equal to the known address, so of its kind; unknown: only an address elsewhere.
    return !knownSender.empty() || !IsLoopbackOrPrivate(*ParseDottedIPv4(text));
}

} // namespace signals
