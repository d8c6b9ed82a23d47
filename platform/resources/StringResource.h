#pragma once
// String-table blocks: sixteen strings per resource, block number id / 16 + 1.

#include "platform/resources/Resources.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win::res {

using StringBlock = std::array<std::string, 16>;

constexpr WORD StringBlockOf(UINT id)
{
    return WORD(id / 16 + 1);
}

std::vector<BYTE> EncodeStringBlock(const StringBlock& block);
// The string at index (id % 16) of an encoded block; nothing when the block is malformed.
std::optional<std::string_view> StringInBlock(std::span<const BYTE> block, unsigned index);
std::optional<StringBlock> DecodeStringBlock(std::span<const BYTE> block);

} // namespace win::res
