/*
 * Opens a regular file, sizes a buffer to the smaller of its length and the limit, and fills it
 * with as many reads as that takes.
 */
#include "widgets/FileHead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

std::optional<FileHead> ReadFileHead(const std::string& path, size_t limit)
{
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    FileHead head;
    head.size = uint64_t(st.st_size);
    head.bytes.resize(size_t(std::min<uint64_t>(head.size, limit)));
    size_t got = 0;
    while (got < head.bytes.size()) {
        const ssize_t n = ::read(fd, head.bytes.data() + got, head.bytes.size() - got);
        // A read that a signal interrupts is tried again. End of file or another error ends the
        // loop and keeps the bytes read so far.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    // A file that shrank while it was read is taken as far as it went.
    if (got < head.bytes.size()) {
        // Both numbers are cut to what was read, so size agrees with bytes.
        head.bytes.resize(got);
        head.size = got;
    }
    return head;
}
