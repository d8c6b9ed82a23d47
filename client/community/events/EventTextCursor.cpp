/*
 * Moves a view over text owned by the caller, which must outlive the cursor and the fields taken
 * from it. A step that fails leaves the cursor where it was.
 */
#include "client/community/events/EventTextCursor.h"

bool EventTextCursor::Skip(size_t n)
{
    if (n > m_rest.size())
        return false;
    m_rest.remove_prefix(n);
    return true;
}

std::optional<std::string_view> EventTextCursor::TakeBefore(char separator)
{
    const size_t at = m_rest.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = m_rest.substr(0, at);
    m_rest.remove_prefix(at + 1);
    return field;
}

std::optional<int> EventTextCursor::TakeCount(int highest)
{
    if (m_rest.size() < 2)
        return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < 2 && m_rest[i] >= '0' && m_rest[i] <= '9'; ++i)
        value = value * 10 + (m_rest[i] - '0');
    // "5," skips two characters and "10," three; "10" at the very end fails for want of its
    // separator.
    if (value < 1 || value > highest || !Skip(value < 10 ? 2 : 3))
        return std::nullopt;
    return value;
}
