#pragma once
// Bytes as hex text and back: the frame log, and literal bytes in tests ("00 03 00 01 ...").

#include <string>
#include <string_view>

namespace zxserver {

// "00 03 7f": two lower-case digits per byte, blank-separated.
std::string hexText(std::string_view bytes);
// Parses hex pairs (blanks, line feeds and '|' between them are ignored) and 'text' in single
// quotes as its bytes. Anything else stops the parse at that point.
std::string hexBytes(std::string_view text);

} // namespace zxserver
