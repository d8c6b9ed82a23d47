#pragma once
// A pattern a received frame is matched against in scripted mode: hex pairs for exact bytes,
// "??" for any one byte, 'text' in single quotes for its bytes, and a final "*" for any rest.
// Without "*" the frame must end where the pattern ends.

#include <string>
#include <string_view>
#include <vector>

namespace zxtest {

class BytePattern
{
public:
    BytePattern() = default;
    explicit BytePattern(std::string_view text);

    bool matches(std::string_view bytes) const;
    // Where and how a frame differs, for the log ("" when it matches).
    std::string mismatch(std::string_view bytes) const;
    const std::string& text() const { return m_text; }
    // Bytes the pattern spans (without a final "*").
    size_t length() const { return m_bytes.size(); }

private:
    std::vector<int> m_bytes; // -1: any byte
    bool m_anyRest = false;
    std::string m_text;
};

} // namespace zxtest
