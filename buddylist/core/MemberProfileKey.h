#pragma once
// A member name used as a key of the settings files (sections Persons and Users). The profile
// names' escaping keeps CR, LF and "]" out; kesto also escapes "=" and a leading "[" or ";",
// which the platform refuses in a key. Other names stay as they are, so existing entries match.

#include <string>
#include <string_view>

namespace kesto {

std::string MemberProfileKey(std::string_view memberName);

} // namespace kesto
