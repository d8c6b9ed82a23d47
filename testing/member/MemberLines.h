#pragma once
// The few lines a member says on its own, now and then.

#include <span>
#include <string>

namespace zxmember {

std::span<const std::string> memberLines();

} // namespace zxmember
