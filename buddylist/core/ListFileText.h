#pragma once
// The small text rules of the buddy-list file: blanks in names travel as ';', words are split on
// white space as the C library's %s does, and numbers are read as leading decimals.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listfile {

std::string BlanksToSemicolons(std::string_view text);
std::string SemicolonsToBlanks(std::string_view text);
// The white-space separated words of text.
std::vector<std::string_view> Words(std::string_view text);
// The leading decimal number after optional white space and sign ("12abc" is 12), or nothing
// when there is none or it does not fit 64 bits.
std::optional<int64_t> LeadingNumber(std::string_view text);

} // namespace listfile
