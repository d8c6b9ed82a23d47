/*
 * Reads a login link into members and later hands them to an ILoginTarget. Parse puts back
 * defaults, refuses foreign or overlong links, then looks up one key after another. Apply changes
 * nothing in the link, so it can run again with the same result.
 */
#include "client/browser/links/CLoginUrl.h"

#include "client/browser/links/ILoginTarget.h"
#include "client/core/commands/AddressPolicy.h"
#include "platform/base/StrCase.h"

#include <climits>
#include <cstdlib>

namespace {

// The suite's login-link scheme (string 564 of the resource library).
constexpr const char* kLoginLinkScheme = "zxs://";
constexpr int kMaxLoginReplica = 255;

} // namespace

void CLoginUrl::Reset()
{
    m_guest = 1;
    m_replica = 1;
    for (std::string& part : m_parts)
        part.clear();
    m_place.clear();
    m_nickname.clear();
    m_password.clear();
}

bool CLoginUrl::Parse(const std::string& link)
{
    Reset();
    if (!StartsWithNoCase(kLoginLinkScheme, link) || RefuseOverlong(link, "a login link"))
        return false;
    std::string value;
    int position = 0;
    if (GetParameter(link, "nickname", 1, value, position)) {
        m_nickname = value;
        // Only the nickname and the place are decoded; the password is taken as it stands in the
        // link.
        DecodeText(m_nickname);
    }
    if (GetParameter(link, "pswd", 1, value, position))
        m_password = value;
    // The presence of a value counts, not its wording: "Guest=0" gives 1 too, and a missing or
    // empty value gives 0.
    m_guest = GetParameter(link, "Guest", 1, value, position) && !value.empty() ? 1 : 0;
    m_filter = GetParameter(link, "f", 1, value, position) && win::EqualsNoCase(value, "yes") ? 1 : 0;
    static constexpr const char* partKeys[] = {"Part1", "Part2", "Part3", "Part4"};
    for (int i = 0; i < 4; ++i)
        if (GetParameter(link, partKeys[i], 1, value, position))
            m_parts[i] = value;
    if (GetParameter(link, "place", 1, value, position)) {
        m_place = value;
        // Decoded before the policy check, so the check sees the text that will be used.
        DecodeText(m_place);
        ClearUnlessAllowedPlace(m_place);
    }
    if (GetParameter(link, "rep", 1, value, position)) {
        // A number outside the replica byte names no replica: the first one is entered.
        const long number = std::strtol(value.c_str(), nullptr, 10);
        // "12" gives 12, while "300" and "-1" give 1; text without digits reads as 0, the same as
        // a link without the key.
        m_replica = number < 0 || number > kMaxLoginReplica ? 1 : static_cast<uint8_t>(number);
    } else {
        m_replica = 0;
    }
    return true;
}

void CLoginUrl::Apply(ILoginTarget& target) const
{
    target.SetMemberName(m_nickname);
    target.StoreIdentityNickname(m_nickname);
    target.SetStoredNickname(m_nickname);
    target.SetStoredPassword(m_password);
    target.SetGuestFlag(m_guest != 0);
    target.SetChatFilterFlag(m_filter != 0);
    // An empty place, also one the policy cleared, leaves the target's start place alone.
    if (!m_place.empty())
        target.SetStartPlace(m_place);
    target.SetReplicaLocator(m_replica);
    target.StoreLoginParts(m_parts);
}
