/*
 * Maps names to paths, and stat and errno results to the values that the profile code returns or
 * compares. Callers must test for the empty path ProfilePath gives when there is nothing to
 * resolve. Nothing here locks or keeps state, so each answer describes the file only at the moment
 * of the call.
 */
#include "platform/profile/ProfileFiles.h"

#include "platform/base/Paths.h"

#include <cerrno>

namespace win::profile {

std::string ProfilePath(std::string_view name)
{
    if (name.empty())
        return {};
    std::string path = paths::Resolve(name);
    if (path.empty())
        return {};
    return paths::FindNoCase(path);
}

std::string HomeFile(std::string_view name)
{
    return paths::HomeFolder() + "/" + std::string(name);
}

unsigned ModeOr(const std::string& path, unsigned fallback)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return fallback;
    // The mask drops the file type and keeps the set-ID and sticky bits with the permissions:
    // 0100644 becomes 0644.
    return st.st_mode & 07777;
}

DWORD ErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_WRITE_FAULT;
    }
}

bool FileStamp::operator==(const FileStamp& other) const
{
    if (exists != other.exists)
        return false;
    // Two missing files compare equal, so a file that stays absent does not look changed.
    if (!exists)
        return true;
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return stamp;
}

} // namespace win::profile
