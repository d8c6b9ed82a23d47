/*
 * Spawns the program with file actions that the child carries out in the order they were added
 * here.
 */
#include "tests/client/app/endtoend/ChildProgram.h"

#include "testing/support/ArgVector.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace firstscreen {

pid_t StartChildProgram(const std::string& program, const std::vector<std::string>& args,
                        const std::string& outputPath, int inputFd)
{
    win::test::ArgVector argv(program, args);
    const std::string output = outputPath.empty() ? "/dev/null" : outputPath;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Comes after the open, so that error output shares the file and its write position with
    // standard output.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // A negative inputFd leaves the child the test's own standard input.
    if (inputFd >= 0)
        posix_spawn_file_actions_adddup2(&files, inputFd, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns an error number, zero for success.
    return rc == 0 ? pid : -1;
}

} // namespace firstscreen
