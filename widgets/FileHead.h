#pragma once
// Reads the first bytes of a file of the room view (gesture files, emoticon sets): at most
// `limit` of them, so a file of any size costs no more memory than its reader can use.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FileHead
{
    std::vector<uint8_t> bytes; // the first min(size, limit) bytes
    uint64_t size = 0;          // the whole file's size
};

// Nothing when the path names no regular file that can be read.
std::optional<FileHead> ReadFileHead(const std::string& path, size_t limit);
