#pragma once
// The processes a program started, read from /proc as a user's machine shows them: every
// descendant of a process (children, their children ...) with its command name, so that a test can
// say which helpers (a browser, its renderers) a program runs at a given moment.

#include <sys/types.h>

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace win::test {

struct TreeProcess
{
    pid_t pid = 0;
    std::string name; // /proc/PID/comm: the program's name, at most 15 characters
};

// Every live process below root (root itself not included), found by their parents' ids.
inline std::vector<TreeProcess> DescendantsOf(pid_t root)
{
    std::multimap<pid_t, TreeProcess> byParent;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (pid <= 0 || *end != '\0')
                continue;
            std::ifstream statFile("/proc/" + std::string(entry->d_name) + "/stat");
            std::string stat;
            std::getline(statFile, stat);
            // "pid (comm) state ppid ...": the name may hold spaces and parentheses, the last ')' ends it.
            const size_t open = stat.find('('), close = stat.rfind(')');
            if (open == std::string::npos || close == std::string::npos || close < open)
                continue;
            std::istringstream rest(stat.substr(close + 1));
            char state = 0;
            pid_t parent = 0;
            if (!(rest >> state >> parent))
                continue;
            byParent.emplace(parent, TreeProcess{pid_t(pid), stat.substr(open + 1, close - open - 1)});
        }
        ::closedir(proc);
    }
    std::vector<TreeProcess> found;
    std::vector<pid_t> pending{root};
    while (!pending.empty()) {
        const pid_t parent = pending.back();
        pending.pop_back();
        auto [from, to] = byParent.equal_range(parent);
        for (auto it = from; it != to; ++it) {
            found.push_back(it->second);
            pending.push_back(it->second.pid);
        }
    }
    return found;
}

} // namespace win::test
