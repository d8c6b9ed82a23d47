#include "platform/browser/ChromiumDesktop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win::browser {

namespace {

// Asked whether Chromium handles a scheme ("check"), it says yes, and Chromium drops the link.
constexpr char kSettingsTool[] = "#!/bin/sh\necho yes\n";

} // namespace

std::string MakeChromiumDesktop(const std::string& profileFolder)
{
    const std::string folder = profileFolder + "/desktop";
    if (::mkdir(folder.c_str(), 0700) != 0)
        return {};
    const std::string tool = folder + "/xdg-settings";
    const int fd = ::open(tool.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
    if (fd < 0)
        return {};
    const ssize_t size = sizeof(kSettingsTool) - 1;
    const bool written = ::write(fd, kSettingsTool, size) == size;
    ::close(fd);
    return written ? folder : std::string();
}

std::vector<std::string> EnvironmentWithDesktop(const std::vector<std::string>& environment,
                                                const std::string& desktopFolder)
{
    std::vector<std::string> result;
    bool hadPath = false;
    for (const std::string& variable : environment) {
        const bool path = variable.starts_with("PATH=");
        hadPath = hadPath || path;
        result.push_back(path ? "PATH=" + desktopFolder + ":" + variable.substr(5) : variable);
    }
    // Without a PATH a program searches the system's own folders.
    if (!hadPath)
        result.push_back("PATH=" + desktopFolder + ":/usr/local/bin:/usr/bin:/bin");
    return result;
}

} // namespace win::browser
