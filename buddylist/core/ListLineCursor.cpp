#include "buddylist/core/ListLineCursor.h"

namespace {

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

} // namespace

bool ListLineCursor::ReadOne(std::string& line, bool& tooLong)
{
    line.clear();
    if (m_pos < m_bytes.size() && IsLineBreak(m_bytes[m_pos]))
        ++m_pos;
    if (m_pos >= m_bytes.size())
        return false;
    size_t end = m_pos;
    while (end < m_bytes.size() && !IsLineBreak(m_bytes[end]))
        ++end;
    tooLong = end - m_pos > kMaxLine;
    if (!tooLong)
        line.assign(m_bytes, m_pos, end - m_pos);
    // The break that ends the line is taken with it; the next read skips one more.
    m_pos = end < m_bytes.size() ? end + 1 : end;
    return true;
}

bool ListLineCursor::ReadLine(std::string& line)
{
    bool tooLong = false;
    while (ReadOne(line, tooLong)) {
        if (!tooLong)
            return true;
    }
    return false;
}
