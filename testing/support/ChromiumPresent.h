#pragma once
// Whether the Chromium the web-browser control starts is installed (its program found on the
// PATH): a test that runs the whole chat client as a process of its own needs it, since the
// member enters a place when the place's page is reached, and skips without it.

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace win::test {

inline bool ChromiumPresent(const std::string& program = "chromium")
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

} // namespace win::test
