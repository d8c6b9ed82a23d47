#pragma once
// The file signal's offer "address;name;size": where the sender listens, the file's name without
// folder (cut at its first ';') and its size in bytes (the low 32 bits, in decimal).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace signals {

struct FileOffer
{
    std::string address;
    std::string name;
    uint32_t size = 0;
};

// The offer, or none when it is malformed: fewer than two ';', an address that
// IsAcceptableSignalAddress refuses (knownSender as there), or a size that is 0, not decimal
// digits alone, or above 32 bits.
std::optional<FileOffer> ParseFileOffer(std::string_view text, std::string_view knownSender);

std::string FormatFileOffer(const FileOffer& offer);

} // namespace signals
