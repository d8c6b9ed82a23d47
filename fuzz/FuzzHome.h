#pragma once
// A home folder (ZX_HOME) of the fuzz run's own, made once and removed at exit, so that settings
// never come from or go to a real home.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>
#include <unistd.h>

namespace fuzzhome {

inline std::string& Path()
{
    static std::string path;
    return path;
}

inline void Remove()
{
    std::error_code ec;
    std::filesystem::remove_all(Path(), ec);
}

// Where the home goes: the shared-memory folder where the system has one, else the temporary
// folder. Targets rewrite their files at every input, and a disk's file system flushes a file
// renamed over another (ext4 does) each time, which took most of an input's time.
inline std::filesystem::path Parent()
{
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK | X_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

// Makes the folder "<parent>/<prefix>-XXXXXX" and points ZX_HOME at it; its path.
inline const std::string& Make(const char* prefix)
{
    std::string pattern = (Parent() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    Path() = pattern;
    ::setenv("ZX_HOME", pattern.c_str(), 1);
    std::atexit(Remove);
    return Path();
}

} // namespace fuzzhome
