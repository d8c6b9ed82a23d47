/*
 * Measures one UTF-8 character at a time, and builds counting, advancing and stepping back on that
 * one measure, so that they agree on where characters start. The walks begin at offset 0, because
 * a boundary cannot be told from a single byte. Functions that read text[pos] do not check it, so
 * pos must be below the text's size.
 */
#include "widgets/TranscriptText.h"

#include <cctype>

size_t Utf8CharBytes(std::string_view text, size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t need = 0;
    unsigned minimum = 0;
    unsigned value = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        need = 1, minimum = 0x80, value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        need = 2, minimum = 0x800, value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        need = 3, minimum = 0x10000, value = lead & 0x07;
    else
        return 1;
    // A sequence cut off by the end of the text falls apart into single bytes: E2 82 alone counts
    // as two characters.
    if (pos + need >= text.size())
        return 1;
    for (size_t i = 1; i <= need; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xC0) != 0x80)
            return 1;
        // Each trailing byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values beyond the code space are no characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 1;
    return need + 1;
}

size_t Utf8Advance(std::string_view text, size_t count)
{
    size_t pos = 0;
    while (count-- > 0 && pos < text.size())
        pos += Utf8CharBytes(text, pos);
    return pos;
}

size_t Utf8CharCount(std::string_view text)
{
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += Utf8CharBytes(text, pos))
        ++count;
    return count;
}

size_t Utf8PreviousStart(std::string_view text, size_t pos)
{
    // Walk forward: a trailing byte can belong to a character or stand alone.
    size_t start = 0;
    for (size_t p = 0; p < pos; p += Utf8CharBytes(text, p))
        start = p;
    return start;
}

bool IsTranscriptWordChar(std::string_view text, size_t pos)
{
    const auto c = static_cast<unsigned char>(text[pos]);
    return c >= 0x80 || std::isalnum(c);
}
