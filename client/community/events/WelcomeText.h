#pragma once
// The welcome text as the welcome dialog shows it: at most kMaxBytes bytes, never a split
// character, without control characters (below 32 and 127); UTF-8 characters stay.

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kMaxWelcomeBytes = 500;

std::string ShownWelcomeText(std::string_view text);
