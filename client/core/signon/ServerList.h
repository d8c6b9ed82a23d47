#pragma once
// The community-server list file ("zxserver.hst"): one server a line, community name, TAB,
// address. One reader for the link checks and the Community Servers dialog.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ServerListEntry
{
    std::string name;
    std::string address;
};

// Reads the lines of the file's bytes: whole lines of any length, LF or CR LF, a last line
// without a line end. A line without an ASCII letter or digit, or without a TAB, is skipped.
std::vector<ServerListEntry> ParseServerList(std::string_view bytes);

// The list file bigger than this is not a list the suite wrote.
constexpr size_t kMaxServerListBytes = 1024 * 1024;

// Reads and parses the file; nothing when it cannot be opened or read in full, or is too big.
std::optional<std::vector<ServerListEntry>> ReadServerListFile(const std::string& path);
