/*
 * Builds, normalises, writes and reads the name and network pair that identifies a member, with a
 * flag at construction and on reading that decides whether the name goes through normalised().
 */
#include "lib/zx/place/ZxMemberKey.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/base/StrCase.h"

ZxMemberKey::ZxMemberKey(const std::string& name, uint8_t network, bool normalise)
    : m_name(normalise ? normalised(name) : name), m_network(network)
{
}

ZxMemberKey::ZxMemberKey(const ZxMember& member, bool normalise)
    : ZxMemberKey(member.name(), member.network(), normalise)
{
}

ZxMemberKey::ZxMemberKey(const ZxMemberKey& other, bool normalise)
    : TmblObject(other), m_name(normalise ? normalised(other.m_name) : other.m_name),
      m_network(other.m_network)
{
}

// Drops white space anywhere in the name, not just at its ends, and lowers A-Z: " Big\tFox"
// becomes "bigfox".
std::string ZxMemberKey::normalised(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
            continue;
        out.push_back(win::ToLowerAscii(c));
    }
    return out;
}

// Writes the name as stored; it is not normalised on the way out.
void ZxMemberKey::write(TmblNdrStream& stream) const
{
    stream.writeString(m_name);
    stream.writeU8(m_network);
}

// Reads both fields into locals first, so a message that ends early leaves the key unchanged.
bool ZxMemberKey::read(TmblNdrStream& stream, bool normalise)
{
    std::string name;
    uint8_t network;
    if (!stream.readString(name) || !stream.readU8(network))
        return false;
    m_name = normalise ? normalised(name) : name;
    m_network = network;
    return true;
}
