#pragma once
// File helpers shared by the INI functions, the registry store and the secret store.

#include "platform/base/Utf8.h"
#include "platform/base/WinTypes.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace win::profile {

// The file-system path for a file name given to the profile functions: relative names (a bare
// name included) lie in the home folder, found without regard to case; "" when the name maps to
// nothing.
std::string ProfilePath(std::string_view name);

// The path of a file of the module's own in the home folder.
std::string HomeFile(std::string_view name);

// The permission bits of an existing file, else fallback: a rewrite keeps the mode the user
// gave the file.
unsigned ModeOr(const std::string& path, unsigned fallback);

// The platform error code for an errno value of a failed file operation.
DWORD ErrorFromErrno(int error);

// The identity of a file's current contents: files are replaced by rename, so a new write gives
// a new inode even within one clock tick.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const;
};

FileStamp StampOf(const std::string& path);

// Cuts text at no more than max bytes without splitting a UTF-8 character.
inline size_t CutUtf8(std::string_view text, size_t max)
{
    return win::CutUtf8(text, max);
}

} // namespace win::profile
