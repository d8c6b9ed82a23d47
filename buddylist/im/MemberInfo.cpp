/*
 * Copies a search answer's entry into a MemberInfo that owns its strings, with null text pointers
 * turned into empty strings.
 */
#include "buddylist/im/MemberInfo.h"

#include "buddylist/service/ZxApiCallbacks.h"

namespace {

std::string Text(const char* text)
{
    return text ? text : "";
}

} // namespace

MemberInfo MemberInfoOf(const zxapi::LocateEntry& entry)
{
    MemberInfo info;
    info.id = entry.firstWord;
    info.name = Text(entry.name);
    info.fullName = Text(entry.second);
    info.email = Text(entry.third);
    info.room = Text(entry.fourth);
    info.replica = entry.value;
    return info;
}
