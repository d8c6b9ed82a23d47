/*
 * Tests the ending first, then refuses the name when the suffix also occurs earlier: x@KWO passes,
 * x@kwo@kwo does not.
 */
#include "client/core/signon/PartnerMemberName.h"

#include "platform/base/StrCase.h"

bool IsPartnerMemberName(std::string_view name)
{
    const size_t n = kPartnerMemberSuffix.size();
    if (name.size() < n || !win::EqualsNoCase(name.substr(name.size() - n), kPartnerMemberSuffix))
        return false;
    std::string_view head = name.substr(0, name.size() - n);
    for (size_t i = 0; i + n <= head.size(); ++i)
        if (win::EqualsNoCase(head.substr(i, n), kPartnerMemberSuffix))
            return false;
    return true;
}
