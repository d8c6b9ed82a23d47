// The registration tool, run as a program against a temporary home.

#include "platform/com/PluginFolder.h"
#include "platform/com/Registration.h"
#include "testing/support/ArgVector.h"
#include "tests/platform/com/TempHome.h"
#include "tests/platform/com/sample/SampleServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Passed on to the tool as it stands at the spawn, so the child sees the environment this process
// has at that moment.
extern char** environ;

namespace win::com {
namespace {

// Runs the tool beside this test with the arguments; its exit code, -1 when it did not run.
int RunRegsvr(const std::vector<std::string>& args)
{
    const std::string tool = ExecutableFolder() + "/regsvr";
    win::test::ArgVector argv(tool, args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output streams go to /dev/null, which keeps the tool's messages out of the test log.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, and takes the path as given
    // without searching PATH.
    const int error = ::posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    // A tool ended by a signal has no exit code and also gives -1. Waiting here also means that
    // its registry writes are done before the caller looks.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(RegsvrToolTest, RegistersIntoTheHomeInUseAndRefusesOutsideModules)
{
    // Must exist before the first run, so that the tool and the checks here use the same temporary
    // home.
    testing::TempHome home;
    EXPECT_EQ(RunRegsvr({sample::kModuleName}), 0);
    EXPECT_EQ(InprocServerPath(sample::CLSID_SampleGame), ResolvePluginModule(sample::kModuleName).path);

    EXPECT_EQ(RunRegsvr({"-u", sample::kModuleName}), 0);
    EXPECT_EQ(InprocServerPath(sample::CLSID_SampleGame), std::nullopt);

    EXPECT_EQ(RunRegsvr({ExecutableFolder() + "/" + sample::kOutsideModuleName}), 1);
    EXPECT_EQ(RunRegsvr({sample::kLinkOutside}), 1);
    EXPECT_EQ(InprocServerPath(sample::CLSID_SampleGame), std::nullopt);
    // Exit code 0 means done, 1 a refused module and 2 a call without arguments.
    EXPECT_EQ(RunRegsvr({}), 2);
}

} // namespace
} // namespace win::com
