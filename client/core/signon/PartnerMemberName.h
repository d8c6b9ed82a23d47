#pragma once
// Member names of the partner online service end in a fixed four-character suffix that begins
// with an at sign; members of that service sign on and are looked up under network code 3.

#include <string_view>

inline constexpr std::string_view kPartnerMemberSuffix = "@kwo";

// The suffix (in any letter case) stands in the name only as its last four characters.
bool IsPartnerMemberName(std::string_view name);
