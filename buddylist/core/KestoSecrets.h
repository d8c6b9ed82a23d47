#pragma once
// The names under which kesto keeps its passwords in the platform's secret store, fixed here
// once: "kesto/<member>/Password" per normalised member and "kesto/Socks5Password".

#include <string>
#include <string_view>

namespace kesto {

std::string SignOnPasswordSecret(std::string_view memberName);
inline constexpr std::string_view kSocks5PasswordSecret = "kesto/Socks5Password";

} // namespace kesto
