#pragma once
// A fresh home folder (ZX_HOME) for one test, so that the registry of a test never touches a
// real home; removed with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace win::com::testing {

class TempHome
{
public:
    TempHome()
    {
        if (const char* old = std::getenv("ZX_HOME"))
            m_old = old;
        char pattern[] = "/tmp/zx-com-XXXXXX";
        if (const char* made = ::mkdtemp(pattern))
            m_path = made;
        ::setenv("ZX_HOME", m_path.c_str(), 1);
    }
    ~TempHome()
    {
        if (m_old)
            ::setenv("ZX_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("ZX_HOME");
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::optional<std::string> m_old;
};

} // namespace win::com::testing
