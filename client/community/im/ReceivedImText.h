#pragma once
// How much of a received instant message is shown: a text over 800 bytes is cut to its first 799,
// never inside a UTF-8 character.

#include <cstddef>
#include <string_view>

constexpr size_t kReceivedImLimit = 800;
constexpr size_t kReceivedImCut = 799;

std::string_view CutReceivedImText(std::string_view text);
