/*
 * Declares the pair that writes ACCEL tables as resource bytes and reads them back, the reader
 * answering nullopt for malformed input.
 */
#pragma once
// Accelerator tables.

#include "platform/resources/Resources.h"

#include <optional>
#include <span>
#include <vector>

namespace win::res {

std::vector<BYTE> EncodeAccelerators(const std::vector<ACCEL>& table);
std::optional<std::vector<ACCEL>> DecodeAccelerators(std::span<const BYTE> bytes);

} // namespace win::res
