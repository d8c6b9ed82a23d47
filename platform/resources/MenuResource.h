#pragma once
// Menu templates: popups with items, separators and nested popups.

#include "platform/resources/Resources.h"

#include <optional>
#include <span>
#include <vector>

namespace win::res {

constexpr int kMaxMenuDepth = 16;

std::vector<BYTE> EncodeMenu(const MenuTemplate& menu);
std::optional<MenuTemplate> DecodeMenu(std::span<const BYTE> bytes);

} // namespace win::res
