#pragma once
// A login link of the community's pages ("zxs://"): nickname and password or a guest sign-on, the
// start place, the replica and the chat filter. The browser view signs on again after reading it.

#include "client/browser/links/CUrlParser.h"

#include <array>
#include <cstdint>
#include <string>

class ILoginTarget;

class CLoginUrl : public CUrlParser
{
public:
    CLoginUrl() { Reset(); }

    void Reset();
    // False for another scheme and for a link longer than kMaxLinkBytes.
    bool Parse(const std::string& link);
    bool HasCredentials() const { return !m_nickname.empty() || !m_password.empty() || m_guest == 0; }
    void Apply(ILoginTarget& target) const;

    int GetGuest() const { return m_guest; }
    int GetFilter() const { return m_filter; }
    const std::array<std::string, 4>& GetParts() const { return m_parts; }
    const std::string& GetPlace() const { return m_place; }
    uint8_t GetReplica() const { return m_replica; }
    const std::string& GetNickname() const { return m_nickname; }
    // Never traced or shown.
    const std::string& GetPassword() const { return m_password; }

private:
    int m_guest = 1;
    int m_filter = 0;
    std::array<std::string, 4> m_parts;
    std::string m_place;
    uint8_t m_replica = 1;
    std::string m_nickname;
    std::string m_password;
};
