#include "testing/server/BytePattern.h"

#include "server/wire/HexText.h"

namespace zxtest {

BytePattern::BytePattern(std::string_view text) : m_text(text)
{
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\n' || c == '\t' || c == '|') {
            ++i;
        } else if (c == '*') {
            m_anyRest = true;
            break;
        } else if (c == '?' && i + 1 < text.size() && text[i + 1] == '?') {
            m_bytes.push_back(-1);
            i += 2;
        } else if (c == '\'') {
            size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos)
                break;
            for (char b : text.substr(i + 1, end - i - 1))
                m_bytes.push_back(uint8_t(b));
            i = end + 1;
        } else {
            std::string one = zxserver::hexBytes(text.substr(i, 2));
            if (one.size() != 1)
                break;
            m_bytes.push_back(uint8_t(one[0]));
            i += 2;
        }
    }
}

bool BytePattern::matches(std::string_view bytes) const
{
    return mismatch(bytes).empty();
}

std::string BytePattern::mismatch(std::string_view bytes) const
{
    for (size_t i = 0; i < m_bytes.size(); ++i) {
        if (i >= bytes.size())
            return "frame ends at byte " + std::to_string(i);
        // The cast matters for bytes from 0x80 up, which a signed char would make negative and so
        // unequal to the stored 0 to 255.
        if (m_bytes[i] >= 0 && uint8_t(bytes[i]) != m_bytes[i])
            return "byte " + std::to_string(i) + " is " + zxserver::hexText(bytes.substr(i, 1));
    }
    // Every pattern byte has matched by now, so a differing size means the frame is longer.
    if (!m_anyRest && bytes.size() != m_bytes.size())
        return "frame has " + std::to_string(bytes.size()) + " bytes, the pattern " +
               std::to_string(m_bytes.size());
    return {};
}

} // namespace zxtest
