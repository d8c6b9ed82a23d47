// The chat word filter: a word list from the server and a chat line. The input is the list, a
// zero byte, then the line. Masking must end and keep the line's length.
#include "client/core/commands/StringTokenizer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view words = input.substr(0, split);
    std::string line(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

    StringTokenizer list;
    list.SetWords(words);
    const size_t length = line.size();
    list.MaskAll(line);
    if (line.size() != length)
        __builtin_trap();
    return 0;
}
