#include "client/core/settings/Utf8Cut.h"

std::string_view CutUtf8(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that the cut
    // would split; a run of stray continuation bytes is cut as it is.
    size_t back = end;
    while (back > 0 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80 && end - back < 3)
        --back;
    if ((static_cast<unsigned char>(text[back]) & 0xC0) == 0xC0)
        end = back;
    return text.substr(0, end);
}
