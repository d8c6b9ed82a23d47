#pragma once
// scripts/run as a user runs it, over the programs of this build: a tree of the test's own that
// holds the run's scripts (whose setup and build steps do nothing), this build's programs as its
// build/main/bin and the fixtures the run plays; the script started there with an environment of
// the test's choosing, its terminal in a file; and the processes of the run, known by a mark in
// their environment, which every process the run starts inherits.

#include "testing/support/ArgVector.h"
#include "testing/support/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace runscript {

namespace fs = std::filesystem;

inline void MakeRunTree(const win::test::TempFolder& tree)
{
    const fs::path source = ZX_SOURCE_DIR;
    fs::create_directories(tree.path("scripts"));
    for (const char* script : {"run", "room.sh", "kesto.sh"})
        fs::copy_file(source / "scripts" / script, tree.path(std::string("scripts/") + script));
    tree.write("scripts/setup", "true\n");
    tree.write("scripts/build", "true\n");
    fs::create_directories(tree.path("build/main"));
    fs::create_directory_symlink(fs::path(ZX_KIVROOMS).parent_path(), tree.path("build/main/bin"));
    fs::create_directories(tree.path("tests/platform/media"));
    fs::create_directory_symlink(source / "tests/platform/media/fixtures", tree.path("tests/platform/media/fixtures"));
}

// The environment of this process without what names a display, a home, a trace or a rendezvous
// folder, with the entries given added.
inline std::vector<std::string> RunEnvironment(const std::vector<std::string>& added)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "ZX_HOME" && name != "ZX_TRACE" &&
            name != "XDG_RUNTIME_DIR" && name != "ZX_RENDEZVOUS")
            env.push_back(entry);
    }
    env.insert(env.end(), added.begin(), added.end());
    return env;
}

// Starts bash on the tree's scripts/run with the arguments; what it writes goes to output. -1
// when it could not start.
inline pid_t StartRun(const win::test::TempFolder& tree, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& env, const std::string& output)
{
    std::vector<std::string> args{tree.path("scripts/run")};
    args.insert(args.end(), arguments.begin(), arguments.end());
    win::test::ArgVector argv("/bin/bash", args);
    win::test::ArgVector envp(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t script = -1;
    const int spawned = posix_spawn(&script, "/bin/bash", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? script : -1;
}

// The processes whose environment holds the mark.
inline std::vector<pid_t> Marked(const std::string& mark)
{
    std::vector<pid_t> found;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string environment = win::test::ReadWholeFile(entry.path().string() + "/environ");
        if (environment.find(mark + '\0') != std::string::npos)
            found.push_back(pid_t(std::stoi(name)));
    }
    return found;
}

// Each process's id and command line, a line each.
inline std::string Commands(const std::vector<pid_t>& pids)
{
    std::string out;
    for (pid_t pid : pids) {
        std::string line = win::test::ReadWholeFile("/proc/" + std::to_string(pid) + "/cmdline");
        for (char& c : line)
            if (c == '\0')
                c = ' ';
        out += std::to_string(pid) + ": " + line.substr(0, 120) + "\n";
    }
    return out;
}

} // namespace runscript
