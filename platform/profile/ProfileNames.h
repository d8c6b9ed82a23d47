#pragma once
// Section names of the settings file and registry key names built from outside input (a server
// host, a nickname) are escaped so that no such name can reach another section or key: "%",
// "\", "/", "]" and control characters become "%XX", and a whole "." or ".." is escaped too.
// Names of letters, digits, ".", "-" and "_" stay as they are, so existing entries keep reading.

#include <string>
#include <string_view>

std::string EscapeProfileName(std::string_view name);
// The inverse; a "%" not followed by two hexadecimal digits is kept.
std::string UnescapeProfileName(std::string_view name);
