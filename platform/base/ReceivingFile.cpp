/*
 * Receives a file into a temporary sibling of its target and swaps it in at the end. Open must
 * come first, then any number of Write calls, then Commit; Discard, also run by the destructor and
 * by Open, drops unfinished work. A failed Write is remembered, so a later Commit cannot install a
 * file with a gap.
 */
#include "platform/base/ReceivingFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace win::files {

namespace {

constexpr unsigned kPrivateMode = 0600;

std::string TempNameBeside(const std::string& target)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(8, 'x');
    // With a NAME_MAX of 255 the name is cut to 239 bytes; two dots, 8 random characters and
    // ".part" add 15, giving 254.
    for (char& c : suffix)
        c = kLetters[random() % (sizeof kLetters - 1)];
    // ".<name>.<suffix>.part", the name shortened when the whole would pass the file-name limit.
    return folder + "." + name.substr(0, NAME_MAX - 16) + "." + suffix + ".part";
}

} // namespace

unsigned ReceivedFileMode(const std::string& path)
{
    struct stat st
    {
    };
    // lstat: a link at the target is replaced, not followed, so its target's mode does not count.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return kPrivateMode;
    // The mask can only narrow: an existing 0644 gives 0600, while 0400 stays 0400.
    return unsigned(st.st_mode) & kPrivateMode;
}

ReceivingFile::~ReceivingFile()
{
    Discard();
}

bool ReceivingFile::Open(const std::string& target)
{
    Discard();
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        errno = EISDIR;
        return false;
    }
    // Only a name already taken is worth another random suffix; other errors end the attempt at
    // once.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temp = TempNameBeside(target);
        int fd;
        do
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            m_fd = fd;
            m_failed = false;
            m_target = target;
            m_temp = std::move(temp);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool ReceivingFile::Write(std::span<const unsigned char> bytes)
{
    if (m_fd < 0 || m_failed) {
        errno = EBADF;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_failed = true;
            return false;
        }
        // write may take fewer bytes than asked, so the loop goes on with the rest.
        bytes = bytes.subspan(size_t(n));
    }
    return true;
}

bool ReceivingFile::Commit()
{
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    bool ok = !m_failed && ::fchmod(m_fd, ReceivedFileMode(m_target)) == 0;
    // The errno of an earlier failed Write is long gone by now, so EIO stands in for it.
    int saved = ok ? 0 : (m_failed ? EIO : errno);
    const int fd = m_fd;
    // Cleared before close, whatever its result, so that Discard cannot close a reused descriptor
    // number.
    m_fd = -1;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    // Both names share a folder, so rename replaces the target in one step, without copying.
    if (ok && ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(m_temp.c_str());
        errno = saved;
    }
    // After a successful rename the temporary name is no longer ours to unlink.
    m_temp.clear();
    return ok;
}

void ReceivingFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        const int saved = errno;
        ::unlink(m_temp.c_str());
        errno = saved;
        m_temp.clear();
    }
}

} // namespace win::files
