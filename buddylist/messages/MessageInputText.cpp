/*
 * Works on UTF-8 text one byte at a time. That is enough because the bytes of a multi-byte
 * character are all 0x80 or higher, so they cannot be mistaken for a space or a control character.
 */
#include "buddylist/messages/MessageInputText.h"

namespace {

bool ContinuationByte(unsigned char c)
{
    return (c & 0xc0) == 0x80;
}

bool ControlCharacter(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

} // namespace

size_t InputPrefixBytes(std::string_view text, size_t maxCharacters)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (ContinuationByte(static_cast<unsigned char>(text[i])))
            continue;
        // Tested only at a character's first byte, so the cut cannot split one: with a limit of 1,
        // "éa" returns 2, the whole of "é".
        if (characters == maxCharacters)
            return i;
        ++characters;
    }
    return text.size();
}

std::string CleanInputLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // A tab is dropped too, not turned into a space: "a\tb" becomes "ab".
        if (ControlCharacter(c))
            continue;
        // A space stays only behind a kept character that is not a space: no leading space, no run.
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(ch);
    }
    return out;
}

std::string TrimmedInput(const std::string& text)
{
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}
