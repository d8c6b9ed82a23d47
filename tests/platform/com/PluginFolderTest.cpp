/*
 * Checks which module names the plugin folder accepts. The folder is found from the running
 * executable, and ResolvePluginModule must judge a name by the real path it leads to, after links
 * and dots are resolved, not by its spelling. The tests use sample modules and links placed in and
 * beside the plugin folder by the build.
 */
#include "platform/com/PluginFolder.h"

#include "tests/platform/com/sample/SampleServer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace win::com {
namespace {

std::string RealPathOf(const std::string& path)
{
    // With a null buffer realpath allocates the result, which must be freed. On failure it returns
    // null, which becomes an empty string here, and free accepts null.
    char* real = ::realpath(path.c_str(), nullptr);
    std::string out = real ? real : "";
    std::free(real);
    return out;
}

TEST(PluginFolderTest, FolderLiesBesideTheExecutable)
{
    const std::string exe = RealPathOf("/proc/self/exe");
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(ExecutableFolder(), exe.substr(0, exe.rfind('/')));
    EXPECT_EQ(PluginFolder(), ExecutableFolder() + "/plugins");
}

TEST(PluginFolderTest, OnlyRealPathsInsideThePluginFolderAreTaken)
{
    const std::string bin = ExecutableFolder();
    const std::string plugins = PluginFolder();
    const std::string sampleReal = RealPathOf(plugins + "/" + sample::kModuleName);
    ASSERT_FALSE(sampleReal.empty()) << "the sample server is not built";
    struct Case
    {
        std::string name;
        PluginCheck check;
    };
    // Backslashes count as separators too, so both spellings of the parent folder lead outside. A
    // name with an inner NUL is refused, though as a C string it would read as the sample's name.
    const Case cases[] = {
        {sample::kModuleName, PluginCheck::Inside},
        {plugins + "/" + sample::kModuleName, PluginCheck::Inside},
        {plugins + "/../plugins/./" + sample::kModuleName, PluginCheck::Inside},
        {sample::kLinkInside, PluginCheck::Inside},                             // a link that stays inside
        {std::string("sub\\..\\") + sample::kModuleName, PluginCheck::Missing}, // no folder "sub"
        {sample::kLinkOutside, PluginCheck::Outside},                           // a link that leads out
        {std::string("../") + sample::kOutsideModuleName, PluginCheck::Outside},
        {std::string("..\\") + sample::kOutsideModuleName, PluginCheck::Outside},
        {plugins + "/../" + sample::kOutsideModuleName, PluginCheck::Outside},
        {bin + "/" + sample::kOutsideModuleName, PluginCheck::Outside},
        {".", PluginCheck::Outside}, // the folder itself
        {plugins, PluginCheck::Outside},
        {"/etc/hostname", PluginCheck::Outside},
        {"missing.so", PluginCheck::Missing},
        {"", PluginCheck::Missing},
        {std::string(sample::kModuleName) + std::string("\0x", 2), PluginCheck::Missing},
    };
    for (const Case& c : cases) {
        const PluginModule module = ResolvePluginModule(c.name);
        EXPECT_EQ(module.check, c.check) << c.name;
        // Each accepted spelling gives the same real path, even the link; a refused name gives no
        // path at all.
        EXPECT_EQ(module.path, c.check == PluginCheck::Inside ? sampleReal : "") << c.name;
    }
}

TEST(PluginFolderTest, FolderWhoseNameStartsLikeThePluginFolderIsOutside)
{
    // The twin shares the plugin folder's path as a prefix, so a comparison that ignores the
    // separator after it would accept the file. The process id keeps parallel runs apart.
    const std::string twin = PluginFolder() + "-" + std::to_string(::getpid());
    std::filesystem::create_directory(twin);
    std::ofstream(twin + "/module.so") << "not a module";
    const PluginModule module = ResolvePluginModule(twin + "/module.so");
    // Removed before the check, so a failure leaves no folder behind.
    std::filesystem::remove_all(twin);
    EXPECT_EQ(module.check, PluginCheck::Outside);
}

} // namespace
} // namespace win::com
