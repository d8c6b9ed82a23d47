#include "testing/member/PasswordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zxmember {

namespace {

// Far more than any password field the server reads; a larger file is not a password.
constexpr size_t kMostBytes = 1024;

} // namespace

std::optional<std::string> readPasswordFile(const std::string& path, std::string& error)
{
    // The mode is checked on the file opened, so that it cannot be swapped between check and read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the password file " + path;
        return std::nullopt;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 07777) != 0600) {
        ::close(fd);
        error = "the password file " + path + " must be a file of this user with mode 0600";
        return std::nullopt;
    }
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kMostBytes)
        text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    if (n < 0 || text.size() > kMostBytes) {
        error = "cannot read a password from " + path;
        return std::nullopt;
    }
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

} // namespace zxmember
