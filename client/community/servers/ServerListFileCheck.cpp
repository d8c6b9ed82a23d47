/*
 * Opens the list file for reading and writing, creating it when missing, and sorts a failure by
 * errno into a path to replace or another cause.
 */
#include "client/community/servers/ServerListFileCheck.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

ServerListFileState EnsureServerListFile(const std::string& path)
{
    if (path.empty())
        return ServerListFileState::BadPath;
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    // There is no O_TRUNC, so existing content survives. A missing folder gives ENOENT again here
    // and ends as BadPath.
    if (fd < 0 && errno == ENOENT)
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return ServerListFileState::Ready;
    }
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
        return ServerListFileState::BadPath;
    return ServerListFileState::Failed;
}
