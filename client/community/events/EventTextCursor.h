#pragma once
// A cursor over an auditorium text (a vote, an event question, an ITEM): every skip and every
// field is checked against what remains, so a short or cut text reads as malformed instead of
// reading past its end.

#include <cstddef>
#include <optional>
#include <string_view>

class EventTextCursor
{
public:
    explicit EventTextCursor(std::string_view text) : m_rest(text) {}

    // Skips n characters; false when fewer remain.
    bool Skip(size_t n);
    // The text before the next separator, the cursor then after it; none when the separator is
    // missing.
    std::optional<std::string_view> TakeBefore(char separator);
    // A count written in the first two characters (the value of their leading digits); skips
    // the two characters when it is below 10, else three (the digits and one separator of any
    // kind). None when the characters are not there or the value is outside 1..highest.
    std::optional<int> TakeCount(int highest);

    std::string_view Rest() const { return m_rest; }

private:
    std::string_view m_rest;
};
