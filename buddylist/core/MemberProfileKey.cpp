/*
 * Builds a settings-file key from a member name by escaping it in two passes.
 */
#include "buddylist/core/MemberProfileKey.h"

#include "platform/profile/ProfileNames.h"

namespace kesto {

std::string MemberProfileKey(std::string_view memberName)
{
    const std::string escaped = EscapeProfileName(memberName);
    std::string key;
    for (size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        // An escaped name ";a=b;" becomes "%3Ba%3Db;": "=" is replaced anywhere, ";" only in
        // front.
        if (c == '=')
            key += "%3D";
        else if (i == 0 && c == '[')
            key += "%5B";
        else if (i == 0 && c == ';')
            key += "%3B";
        else
            key += c;
    }
    return key;
}

} // namespace kesto
