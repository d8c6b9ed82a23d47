#pragma once
// Base64 as the DevTools protocol carries binary data (screencast frames): standard alphabet,
// padding optional, no line breaks.

#include <optional>
#include <string>
#include <string_view>

namespace win::browser {

// Nothing when the text holds a character outside the alphabet or ends in a lone character.
std::optional<std::string> DecodeBase64(std::string_view text);

} // namespace win::browser
