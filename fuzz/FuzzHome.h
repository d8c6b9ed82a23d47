#pragma once
// A home folder (ZX_HOME) of the fuzz run's own, made once and removed at exit, so that settings
// never come from or go to a real home.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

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

// Makes the folder "<temp>/<prefix>-XXXXXX" and points ZX_HOME at it; its path.
inline const std::string& Make(const char* prefix)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    Path() = pattern;
    ::setenv("ZX_HOME", pattern.c_str(), 1);
    std::atexit(Remove);
    return Path();
}

} // namespace fuzzhome
