#pragma once
// A fresh folder for one test, removed with everything in it afterwards; and a home folder
// (ZX_HOME) of the test's own, so that settings never come from or go to a real home.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace win::test {

// The file's bytes exactly; empty when it cannot be read. Read by plain reads: a stream reading
// /proc/PID/... of a process that ends meanwhile throws from under an iterator.
inline std::string ReadWholeFile(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, size_t(n));
    ::close(fd);
    return bytes;
}

class TempFolder
{
public:
    // Made in the system's temporary folder (TMPDIR, else /tmp); a test failure when it cannot
    // be made, and path() is then empty.
    explicit TempFolder(const std::string& prefix = "zxtest")
    {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        else
            ADD_FAILURE() << "cannot make a temporary folder " << pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string path(const std::string& name) const { return m_path + "/" + name; }

    // Writes the bytes exactly (no line-end translation) into a file below the folder, making
    // the folders on its way; the file's full name. Nothing is written when there is no folder,
    // as the name would then lead to the root.
    std::string write(const std::string& relative, std::string_view bytes) const
    {
        if (m_path.empty())
            return {};
        const std::string file = path(relative);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out)
            ADD_FAILURE() << "cannot write " << file;
        return file;
    }
    std::string write(const std::string& relative, std::span<const uint8_t> bytes) const
    {
        return write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // Makes a folder below this one, with the folders on its way; its full name.
    std::string makeFolder(const std::string& relative) const
    {
        if (m_path.empty())
            return {};
        const std::string folder = path(relative);
        std::error_code ec;
        if (!std::filesystem::create_directories(folder, ec) && ec)
            ADD_FAILURE() << "cannot make " << folder << ": " << ec.message();
        return folder;
    }

private:
    std::string m_path;
};

// ZX_HOME names the folder for as long as it exists; the earlier value (or none) comes back
// before the folder goes.
class TempHome : public TempFolder
{
public:
    explicit TempHome(const std::string& prefix = "zxhome") : TempFolder(prefix)
    {
        if (const char* old = ::getenv("ZX_HOME"))
            m_old = old;
        ::setenv("ZX_HOME", path().c_str(), 1);
    }
    ~TempHome()
    {
        if (m_old)
            ::setenv("ZX_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("ZX_HOME");
    }

private:
    std::optional<std::string> m_old;
};

} // namespace win::test
