/*
 * Converts between the list file's bytes and entries, and moves those bytes from and to disk.
 * Reading loads the whole file before ParseServerList splits it; writing formats the whole list
 * before the file is replaced. Parsing drops lines it cannot use, so they are lost when a parsed
 * list is written back.
 */
#include "client/core/signon/ServerList.h"

#include "platform/base/AtomicFile.h"
#include "platform/profile/ProfileFiles.h"

#include <cstdio>
#include <memory>

namespace {

bool IsServerListSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view TrimServerListText(std::string_view text)
{
    while (!text.empty() && IsServerListSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsServerListSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<ServerListEntry> ParseServerListLine(std::string_view line)
{
    size_t start = 0;
    // The name starts at the first letter or digit, so a mark or TAB before it is dropped and that
    // TAB does not count as the separator.
    while (start < line.size() && !IsAsciiLetterOrDigit(line[start]))
        ++start;
    if (start == line.size())
        return std::nullopt;
    const size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos)
        return std::nullopt;
    // Only the first TAB after the name's start divides the line; a later one inside the address
    // stays. An empty address is accepted.
    return ServerListEntry{std::string(TrimServerListText(line.substr(start, tab - start))),
                           std::string(TrimServerListText(line.substr(tab + 1)))};
}

} // namespace

std::vector<ServerListEntry> ParseServerList(std::string_view bytes)
{
    std::vector<ServerListEntry> entries;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        // The CR of a CR LF line end is white space and goes with the trimming.
        if (auto entry = ParseServerListLine(bytes.substr(0, end)))
            entries.push_back(std::move(*entry));
        // This must come before the step below: npos + 1 wraps to 0, nothing would be removed and
        // the loop would never end.
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return entries;
}

std::optional<std::vector<ServerListEntry>> ReadServerListFile(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, got);
        // Checking after each chunk gives up on an oversized file at most 4096 bytes past the
        // limit.
        if (bytes.size() > kMaxServerListBytes)
            return std::nullopt;
    }
    // fread returns 0 at the end and on an error alike; only this tells a complete file from a
    // broken read.
    if (std::ferror(file.get()))
        return std::nullopt;
    return ParseServerList(bytes);
}

std::string FormatServerList(const std::vector<ServerListEntry>& entries)
{
    std::string bytes;
    for (const ServerListEntry& entry : entries)
        bytes += entry.name + '\t' + entry.address + "\r\n";
    return bytes;
}

bool WriteServerListFile(const std::string& path, const std::vector<ServerListEntry>& entries)
{
    constexpr unsigned kNewFileMode = 0644;
    // Held until the return, so the mode lookup and the replacement both happen under it.
    win::files::FolderLock lock(path);
    return win::files::ReplaceFile(path, FormatServerList(entries), win::profile::ModeOr(path, kNewFileMode));
}
