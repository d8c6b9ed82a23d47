#pragma once
// The buddy member's password, read from a file only its owner may read or write, so that it is
// never on a command line, where every local user sees it.

#include <optional>
#include <string>

namespace zxmember {

// The file's text without one trailing line end; nothing (and why, in error) when the file is not
// a regular file of this user with mode 0600, or cannot be read.
std::optional<std::string> readPasswordFile(const std::string& path, std::string& error);

} // namespace zxmember
