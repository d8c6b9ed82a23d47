/*
 * Writes byte strings as quoted fields and takes a line of fields apart again from the front.
 * AppendQuoted adds no separating blank, so its caller puts one between fields. The readers share
 * the unread rest of the line, and each first steps over the blank through separator(). A failed
 * read may already have used up that blank, so the same field cannot then be tried as another
 * kind.
 */
#include "platform/profile/FieldReader.h"

namespace win::profile {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool Plain(unsigned char c)
{
    return c >= 0x20 && c <= 0x7E && c != '"' && c != '%';
}

} // namespace

void AppendQuoted(std::string& out, std::string_view bytes)
{
    out += '"';
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (Plain(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    out += '"';
}

bool FieldReader::separator()
{
    if (m_first) {
        m_first = false;
        return true;
    }
    if (m_rest.empty() || m_rest.front() != ' ')
        return false;
    m_rest.remove_prefix(1);
    return true;
}

bool FieldReader::word(std::string_view& out)
{
    if (!separator())
        return false;
    size_t end = m_rest.find(' ');
    out = m_rest.substr(0, end);
    // Two blanks in a row give an empty word, which fails like a quoted field does here.
    if (out.empty() || out.front() == '"')
        return false;
    m_rest.remove_prefix(out.size());
    return true;
}

bool FieldReader::quoted(std::string& out, size_t limit)
{
    if (!separator() || m_rest.empty() || m_rest.front() != '"')
        return false;
    out.clear();
    size_t i = 1;
    while (true) {
        if (i >= m_rest.size())
            return false; // no closing quote
        auto c = static_cast<unsigned char>(m_rest[i]);
        if (c == '"')
            break;
        // Tested before a byte is added, so exactly limit decoded bytes still pass; an escape
        // counts as one.
        if (out.size() >= limit)
            return false;
        if (c == '%') {
            if (i + 2 >= m_rest.size())
                return false;
            int hi = HexDigit(m_rest[i + 1]);
            int lo = HexDigit(m_rest[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            // For "%4A" the digits 4 and 10 give 4 * 16 + 10 = 74.
            out += static_cast<char>(hi * 16 + lo);
            i += 3;
        } else if (Plain(c)) {
            out += static_cast<char>(c);
            ++i;
        } else {
            return false;
        }
    }
    m_rest.remove_prefix(i + 1);
    return true;
}

bool FieldReader::number(DWORD& out)
{
    std::string_view text;
    // Ten digits reach at most 9999999999, which fits 64 bits, so the range needs checking only
    // after the loop.
    if (!word(text) || text.size() > 10)
        return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu)
        return false;
    out = static_cast<DWORD>(value);
    return true;
}

} // namespace win::profile
