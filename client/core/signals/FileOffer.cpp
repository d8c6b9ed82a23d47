/*
 * Converts file offers between their text form and FileOffer. Parsing checks the size and the
 * address before anything is copied into the result; formatting only joins the fields.
 */
#include "client/core/signals/FileOffer.h"

#include "client/core/signals/SignalAddress.h"

namespace signals {
namespace {

std::optional<uint32_t> ParseSize(std::string_view text)
{
    // Ten digits are enough for any 32-bit size and cannot overflow the 64-bit sum; 4294967296
    // passes here and is refused by the range check below.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    if (value == 0 || value > UINT32_MAX)
        return std::nullopt;
    return uint32_t(value);
}

} // namespace

std::optional<FileOffer> ParseFileOffer(std::string_view text, std::string_view knownSender)
{
    size_t first = text.find(';');
    if (first == std::string_view::npos)
        return std::nullopt;
    size_t second = text.find(';', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    std::string_view address = text.substr(0, first);
    std::optional<uint32_t> size = ParseSize(text.substr(text.rfind(';') + 1));
    if (!size || !IsAcceptableSignalAddress(address, knownSender))
        return std::nullopt;
    return FileOffer{std::string(address), std::string(text.substr(first + 1, second - first - 1)), *size};
}

std::string FormatFileOffer(const FileOffer& offer)
{
    return offer.address + ";" + offer.name + ";" + std::to_string(offer.size);
}

} // namespace signals
