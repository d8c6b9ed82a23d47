/*
 * Declares the encoder and decoder for dialog templates, the decoder answering nullopt for
 * malformed input.
 */
#pragma once
// Dialog templates.

#include "platform/resources/Resources.h"

#include <optional>
#include <span>
#include <vector>

namespace win::res {

std::vector<BYTE> EncodeDialog(const DialogTemplate& dialog);
std::optional<DialogTemplate> DecodeDialog(std::span<const BYTE> bytes);

} // namespace win::res
