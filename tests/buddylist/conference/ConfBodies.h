/*
 * Packs integers and strings into a byte vector through calls that return the same Body, so a
 * message can be written as one chain and read with bytes(). The free functions each fix the field
 * order of one notification. A change of order or width here must match what the client's parser
 * reads.
 */
#pragma once
// Notification bodies of the conference service, laid out field by field for the client's tests.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace conftest {

class Body
{
public:
    Body& u32(uint32_t v)
    {
        // Highest byte first: 4334 goes out as 00 00 10 EE.
        for (int shift = 24; shift >= 0; shift -= 8)
            m_bytes.push_back(static_cast<uint8_t>(v >> shift));
        return *this;
    }
    Body& u8(uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    Body& str(const std::string& s)
    {
        // The length prefix is two bytes, high byte first, so a 300-byte string begins 01 2C.
        // Strings must stay within 65535 bytes.
        m_bytes.push_back(static_cast<uint8_t>(s.size() >> 8));
        m_bytes.push_back(static_cast<uint8_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    Body& member(uint32_t id, const std::string& name) { return u32(id).u32(0).str(name); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

inline Body Joined(uint32_t id, const std::string& name, const std::vector<std::pair<uint32_t, std::string>>& members)
{
    Body b;
    // The count is taken from the list itself, so it agrees with the entries appended below.
    b.u32(0).u32(id).str(name).u32(static_cast<uint32_t>(members.size()));
    for (const auto& [member, memberName] : members)
        b.member(member, memberName);
    return b;
}
inline Body Invited(uint32_t id, const std::string& key, uint32_t inviter, const std::string& inviterName,
                    const std::string& text)
{
    return Body().u32(id).str(key).member(inviter, inviterName).str(text).str(key);
}
inline Body Entered(uint32_t id, uint32_t member, const std::string& name)
{
    return Body().u32(id).member(member, name);
}
inline Body Sent(uint32_t id, uint32_t sender, const std::string& text)
{
    return Body().u32(id).u32(sender).str(text).u32(0);
}

} // namespace conftest
