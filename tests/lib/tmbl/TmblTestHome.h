#pragma once
// A home folder of the test's own (ZX_HOME), so that TMBLDEBUG.INI and other files never come
// from or go to the developer's real one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TmblTestHome
{
public:
    TmblTestHome()
    {
        char pattern[] = "/tmp/tmbl-home-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        EXPECT_NE(dir, nullptr);
        m_dir = dir ? dir : "/tmp";
        if (const char* old = std::getenv("ZX_HOME"))
            m_old = old;
        ::setenv("ZX_HOME", m_dir.c_str(), 1);
    }
    ~TmblTestHome()
    {
        if (m_old.empty())
            ::unsetenv("ZX_HOME");
        else
            ::setenv("ZX_HOME", m_old.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    TmblTestHome(const TmblTestHome&) = delete;
    TmblTestHome& operator=(const TmblTestHome&) = delete;

    // Writes TMBLDEBUG.INI with the given body (lines after "[Debug]").
    void writeDebugIni(const std::string& keys) const
    {
        std::ofstream(m_dir + "/TMBLDEBUG.INI") << "[Debug]\n" << keys;
    }
    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
    std::string m_old;
};
