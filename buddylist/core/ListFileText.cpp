/*
 * Gives the buddy-list code independent text helpers that keep no state: a pair that swaps blanks
 * and semicolons, a splitter, and a number reader that shares the splitter's idea of white space.
 */
#include "buddylist/core/ListFileText.h"

#include <algorithm>
#include <charconv>

namespace listfile {

namespace {

bool IsWordBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::string BlanksToSemicolons(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), ' ', ';');
    return out;
}

std::string SemicolonsToBlanks(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), ';', ' ');
    return out;
}

// The views point into the caller's text, which must outlive them; a run of white space never
// yields an empty word.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsWordBreak(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !IsWordBreak(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::optional<int64_t> LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsWordBreak(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // from_chars takes a minus sign itself, so without this test "--5" would be read as -5 and
    // then negated to 5.
    if (i < text.size() && text[i] == '-')
        return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + i)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace listfile
