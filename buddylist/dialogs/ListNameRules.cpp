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
    names.memberName = TrimName(names.memberName);
    if (normalise)
        names.memberName = ZxMemberKey::normalised(names.memberName);
    names.displayName = TrimName(names.displayName);
    if (names.memberName.empty())
        return kesto::IDS_ENTER_PERSON_MEMBER;
    if (names.displayName.empty())
        names.displayName = names.memberName;
    return 0;
}
