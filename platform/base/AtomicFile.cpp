/*
 * Reads files whole, replaces them through a temporary file and a rename, and locks folders
 * against other cooperating writers. ReplaceFile finishes the new contents under a temporary name
 * and renames last, so an earlier failure leaves path alone. The lock is separate: a
 * read-modify-write caller creates a FolderLock before ReadFile and keeps it until ReplaceFile
 * returns. Failures are reported through errno, which is saved around the clean-up calls.
 */
#include "platform/base/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win::files {

namespace {

std::mutex g_hookMutex;
std::function<bool(const std::string&)> g_failureHook;

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

int OpenRetry(const char* path, int flags)
{
    int fd;
    do
        fd = ::open(path, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// write may take only part: after 4 of 10 bytes the loop goes on with the remaining 6.
bool WriteAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool SyncFolder(const std::string& folder)
{
    const int fd = OpenRetry(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

// The hook is copied under the mutex and called after its release, so a hook may itself call
// SetReplaceFailureHook without deadlock.
bool HookSaysFail(const std::string& path)
{
    std::function<bool(const std::string&)> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_failureHook;
    }
    return hook && hook(path);
}

} // namespace

// The lock is per folder, not per file, and flock ties it to this open descriptor: a second
// FolderLock on the same folder, even in the same thread, waits until the first is destroyed.
FolderLock::FolderLock(const std::string& path)
{
    m_fd = OpenRetry(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    // Without the lock the caller still works, only without protection against another writer.
    while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor releases the lock
}

bool ReadFile(const std::string& path, std::string& out)
{
    const int fd = OpenRetry(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        if (n == 0)
            break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    // Only a complete read reaches out; after an error it keeps its old contents.
    out = std::move(text);
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, unsigned mode, bool sync)
{
    const size_t slash = path.rfind('/');
    const std::string folder = FolderOf(path);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        errno = path.empty() ? ENOENT : EISDIR;
        return false;
    }
    // ".<name>.XXXXXX", the name shortened when the whole would pass the file-name limit.
    const size_t room = NAME_MAX - 8;
    // With NAME_MAX 255, room is 247: the dot, 247 bytes of name and the seven of ".XXXXXX" make
    // 255.
    std::string temp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "." +
                       name.substr(0, room) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;

    // The order matters: data, mode and, when asked for, fsync are finished before the rename can
    // give the file its final name.
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode & 07777) == 0 && (!sync || ::fsync(fd) == 0);
    int saved = errno;
    // close can report a late write error; it counts only when nothing failed earlier, so the
    // first errno survives.
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && HookSaysFail(path)) {
        ok = false;
        saved = EIO;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    if (sync)
        SyncFolder(folder); // makes the rename itself durable
    return true;
}

bool SyncFile(const std::string& path)
{
    const int fd = OpenRetry(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

void SetReplaceFailureHook(std::function<bool(const std::string& path)> hook)
{
    std::lock_guard lock(g_hookMutex);
    g_failureHook = std::move(hook);
}

} // namespace win::files
