#pragma once
// A home of the test's own and a program folder beside it, for kesto's settings.

#include "buddylist/core/CIniSettings.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace kestotest {

class SettingsFixture : public ::testing::Test
{
protected:
    std::string KestoPath(const std::string& name) const { return home.path("kesto/" + name); }
    std::string Read(const std::string& name) const { return win::test::ReadWholeFile(KestoPath(name)); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(KestoPath(name)); }
    void Write(const std::string& name, const std::string& text) const { home.write("kesto/" + name, text); }
    static unsigned ModeOf(const std::string& path)
    {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }

    win::test::TempHome home{"kestohome"};
    win::test::TempFolder program{"kestoprogram"};
};

// Settings loaded from the test's home.
struct LoadedSettings : CIniSettings
{
    explicit LoadedSettings(const std::string& programFolder) : CIniSettings(programFolder) { Load(); }
};

} // namespace kestotest
