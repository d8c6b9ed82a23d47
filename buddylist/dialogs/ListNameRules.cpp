#include "buddylist/dialogs/ListNameRules.h"

#include "buddylist/core/KestoStrings.h"
#include "lib/zx/place/ZxMemberKey.h"

#include <cctype>

std::string TrimName(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

uint32_t CheckPersonNames(PersonNames& names, bool normalise)
{
    const std::string written = TrimName(names.memberName);
    names.memberName = normalise ? ZxMemberKey::normalised(written) : written;
    names.displayName = TrimName(names.displayName);
    if (names.memberName.empty())
        return kesto::IDS_ENTER_PERSON_MEMBER;
    // The list shows the member as the name was written ("Teo"); only the member name, which
    // names are compared by, is normalised.
    if (names.displayName.empty())
        names.displayName = written;
    return 0;
}
