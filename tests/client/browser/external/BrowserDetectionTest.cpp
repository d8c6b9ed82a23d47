/*
 * Checks how the external browser is found through the registry and whether its product version is
 * accepted. Register writes the program's path into the registry of a temporary home, which has to
 * exist first, and Answering stands in for the reading of version blocks. The first two tests can
 * so try many versions without a program on disk, while the last one passes no source and has the
 * version read from real files.
 */
#include "client/browser/external/BrowserDetection.h"

#include "platform/profile/Profile.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace win;

constexpr const char* kBrowserPath = "/opt/browser/navigator";

// The registry of a temporary home names `path` as the external browser's program.
void Register(const std::string& path)
{
    // A failed write ends this helper only, and the calling test runs on.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, kNetscapeServerKey, REG_SZ, path.c_str(), 0),
              LONG(ERROR_SUCCESS));
}

VersionSource Answering(std::array<WORD, 4> productVersion)
{
    return [productVersion](const std::string& path) -> std::optional<VersionInfo> {
        if (path != kBrowserPath)
            return std::nullopt;
        VersionInfo info;
        info.fileVersion = {9, 9, 9, 9}; // the product version counts, not the file's
        info.productVersion = productVersion;
        return info;
    };
}

TEST(BrowserDetectionTest, SupportedVersionsAgainstTheMinimum)
{
    test::TempHome home;
    Register(kBrowserPath);
    struct Case
    {
        const char* version;
        // The words are major, minor, high and low half of the build.
        std::array<WORD, 4> product;
        bool atMinimum3, atMinimum5;
    };
    // With minimum 3, version 3.x passes and 4.x passes from 4.02 on; with minimum 5, 4.5 is still
    // refused. Version 2.0 counts by its build and passes both minimums from build 20, which does
    // not help 2.1.
    const Case cases[] = {
        {"3.0", {3, 0, 0, 0}, true, false},
        {"3.01", {3, 1, 0, 0}, true, false},
        {"4.0", {4, 0, 0, 0}, false, false},
        {"4.01", {4, 1, 0, 0}, false, false},
        {"4.02", {4, 2, 0, 0}, true, false},
        {"4.5", {4, 5, 0, 0}, true, false},
        {"5.0", {5, 0, 0, 0}, true, true},
        {"2.0 build 19", {2, 0, 0, 19}, false, false},
        {"2.0 build 20", {2, 0, 0, 20}, true, true},
        // The build is the whole low 32 bits: 0x10000 is far above 20.
        {"2.0 build 0x10000", {2, 0, 1, 0}, true, true},
        {"2.1 build 20", {2, 1, 0, 20}, false, false},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_EQ(IsSupportedBrowserVersion(path, 3, Answering(c.product)), c.atMinimum3) << c.version;
        EXPECT_EQ(path, kBrowserPath) << c.version;
        EXPECT_EQ(IsSupportedBrowserVersion(path, 5, Answering(c.product)), c.atMinimum5) << c.version;
    }
}

TEST(BrowserDetectionTest, ProductVersionWordsAndAFileWithoutVersion)
{
    WORD major = 7, minor = 7;
    DWORD build = 7;
    EXPECT_TRUE(GetFileProductVersion(kBrowserPath, major, minor, build, Answering({4, 2, 0x12, 0x34})));
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 2);
    EXPECT_EQ(build, 0x120034u);
    // A block without its fixed part does not decode: the source answers none.
    EXPECT_FALSE(GetFileProductVersion("/elsewhere", major, minor, build, Answering({4, 2, 0, 0})));
    EXPECT_EQ(major, 0);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(build, 0u);
}

TEST(BrowserDetectionTest, TheRegisteredProgramIsReadOnDisk)
{
    test::TempHome home;
    std::string path = "left over";
    WORD major = 0, minor = 0;
    DWORD build = 0;
    EXPECT_FALSE(FindNetscapeServer(path, major, minor, build)) << "nothing registered";
    EXPECT_EQ(path, "");
    EXPECT_FALSE(IsSupportedBrowserVersion(path, 3));

    // The fake program carries version 4.5, which is enough for minimum 3 but not for 5.
    Register(ZX_FAKE_EXTERNAL_BROWSER);
    ASSERT_TRUE(FindNetscapeServer(path, major, minor, build));
    EXPECT_EQ(path, ZX_FAKE_EXTERNAL_BROWSER);
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 5);
    EXPECT_EQ(build, 0u);
    EXPECT_TRUE(IsSupportedBrowserVersion(path, 3));
    EXPECT_FALSE(IsSupportedBrowserVersion(path, 5));

    // A registered program without a version block, and a path beyond the value's 260 bytes.
    Register(home.path());
    EXPECT_FALSE(FindNetscapeServer(path, major, minor, build)) << "a folder";
    // This path has 301 characters; it comes back empty, not cut to the part that fits.
    Register("/" + std::string(300, 'a'));
    EXPECT_FALSE(FindNetscapeServer(path, major, minor, build));
    EXPECT_EQ(path, "");
}

} // namespace
