#pragma once
// The version block (RT_VERSION, name 1).

#include "platform/resources/Resources.h"

#include <optional>
#include <span>
#include <vector>

namespace win::res {

std::vector<BYTE> EncodeVersion(const VersionInfo& info);
std::optional<VersionInfo> DecodeVersion(std::span<const BYTE> bytes);

} // namespace win::res
