#pragma once
// Each test gets a home folder of its own (ZX_HOME points at a fresh temporary folder), so INI
// files, the registry store and the secret store start empty and tests never share files.

#include "platform/base/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace win::testing {

class ProfileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zxprofile.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_home = pattern;
        ::setenv("ZX_HOME", m_home.c_str(), 1);
    }

    void TearDown() override
    {
        files::SetReplaceFailureHook(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }

    const std::string& home() const { return m_home; }
    std::string path(const std::string& name) const { return m_home + "/" + name; }

    // Writes bytes exactly as given (no line-end translation) and returns the file name.
    std::string writeFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        return name;
    }

    std::string readFile(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    unsigned modeOf(const std::string& name) const
    {
        struct stat st;
        if (::stat(path(name).c_str(), &st) != 0)
            return 0;
        return st.st_mode & 07777;
    }

private:
    std::string m_home;
};

} // namespace win::testing
