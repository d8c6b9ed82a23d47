#pragma once
// The lines of a balloon's text: a quarter of the text's length per line, at least 20 bytes,
// broken only where the text has a line feed or at an ASCII space, so a UTF-8 character is never
// cut in two. Lengths are in bytes.

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kMinBalloonLine = 20;

// The text with the spaces that end lines turned into line feeds; nothing else changes.
std::string BreakBalloonText(std::string_view text);
