#pragma once

#include <string>
#include <string_view>

namespace win {

// The text with each '%' and two hexadecimal digits (either case) turned into its byte; a '%'
// without two digits after it stays as it is.
std::string PercentDecoded(std::string_view text);

} // namespace win
