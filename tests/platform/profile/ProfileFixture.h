#pragma once
// Each test gets a home folder of its own (ZX_HOME points at a fresh temporary folder), so INI
// files, the registry store and the secret store start empty and tests never share files.

#include "platform/base/AtomicFile.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace win::testing {

class ProfileFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(m_home.path().empty()); }

    void TearDown() override { files::SetReplaceFailureHook(nullptr); }

    const std::string& home() const { return m_home.path(); }
    std::string path(const std::string& name) const { return m_home.path(name); }

    // Writes bytes exactly as given (no line-end translation) and returns the file name.
    std::string writeFile(const std::string& name, const std::string& bytes) const
    {
        m_home.write(name, bytes);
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
    win::test::TempHome m_home{"zxprofile"};
};

} // namespace win::testing
