#pragma once
// The community-server list file ("zxserver.hst"): one server a line, community name, TAB,
// address. One reader for the link checks and the Community Servers dialog, and the one writer.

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

// The file's bytes for the entries: name, TAB, address and CR LF for each, in order.
std::string FormatServerList(const std::vector<ServerListEntry>& entries);

// Replaces the file whole with the entries, under the folder's lock, keeping the mode the user
// gave it; on failure (errno set) the old file stays as it was.
bool WriteServerListFile(const std::string& path, const std::vector<ServerListEntry>& entries);
