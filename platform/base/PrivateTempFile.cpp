/*
 * Makes temporary files in a private folder and ties each one to a single owning object. Create
 * checks the folder on every call and returns an object holding descriptor and path; moves pass
 * both on, and the destructor unlinks the path still held.
 */
#include "platform/base/PrivateTempFile.h"

#include "platform/base/Paths.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win::files {

std::string PrivateTempFolder()
{
    const std::string home = paths::HomeFolder();
    if (home.empty())
        return {};
    const std::string folder = home + "/tmp";
    ::mkdir(folder.c_str(), 0700);
    // A link or another user's folder put there would let someone else read what we write.
    struct stat st;
    // The mkdir result goes unchecked because the folder usually exists already; what lstat finds
    // decides.
    if (::lstat(folder.c_str(), &st) != 0)
        return {};
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        errno = EACCES;
        return {};
    }
    // A folder found with wider bits, say 0755, is narrowed to 0700 before use.
    if ((st.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return {};
    return folder;
}

PrivateTempFile PrivateTempFile::Create(std::string_view stem)
{
    PrivateTempFile file;
    const std::string folder = PrivateTempFolder();
    if (folder.empty())
        return file;
    std::string name = folder + "/";
    // Keeping letters only drops '/' and '.', so the stem cannot lead out of the folder.
    for (char c : stem)
        if (std::isalpha(static_cast<unsigned char>(c)))
            name.push_back(c);
    name += "-XXXXXX";
    // mkostemp opens with O_CREAT | O_EXCL and mode 0600.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return file;
    file.m_fd = fd;
    file.m_path = std::move(name);
    return file;
}

PrivateTempFile::~PrivateTempFile()
{
    Remove();
}

PrivateTempFile::PrivateTempFile(PrivateTempFile&& other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path))
{
    other.m_fd = -1;
    // A moved-from string may still hold text, and other's destructor would then unlink the file
    // this object now owns.
    other.m_path.clear();
}

PrivateTempFile& PrivateTempFile::operator=(PrivateTempFile&& other) noexcept
{
    if (this != &other) {
        Remove();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
        other.m_path.clear();
    }
    return *this;
}

bool PrivateTempFile::Close()
{
    if (m_fd < 0)
        return true;
    int result = ::close(m_fd);
    m_fd = -1;
    return result == 0;
}

void PrivateTempFile::Remove()
{
    Close();
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    m_path.clear();
}

} // namespace win::files
