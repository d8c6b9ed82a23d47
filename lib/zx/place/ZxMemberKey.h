#pragma once
// A member's identity across places: name and network code. Normalised names have no
// white space and no capitals A-Z.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class TmblNdrStream;
class ZxMember;

class ZxMemberKey : public TmblObject
{
public:
    ZxMemberKey() = default;
    ZxMemberKey(const std::string& name, uint8_t network, bool normalise);
    // The member's info name and network.
    ZxMemberKey(const ZxMember& member, bool normalise);
    ZxMemberKey(const ZxMemberKey& other, bool normalise);
    ZxMemberKey(const ZxMemberKey&) = default;
    ZxMemberKey& operator=(const ZxMemberKey&) = default;

    static std::string normalised(const std::string& name);

    const std::string& name() const { return m_name; }
    uint8_t network() const { return m_network; }

    // string name, u8 network.
    void write(TmblNdrStream& stream) const;
    bool read(TmblNdrStream& stream, bool normalise);

    friend bool operator==(const ZxMemberKey& a, const ZxMemberKey& b)
    {
        return a.m_name == b.m_name && a.m_network == b.m_network;
    }

private:
    std::string m_name;
    uint8_t m_network = 1;
};
