/*
 * Picks the folder by reading the desktop's user-dirs.dirs line by line and checking that the
 * configured folder exists. A missing file, entry or folder leads to the value of HOME, which is
 * returned unchecked and is empty when the variable is unset.
 */
#include "client/core/settings/DownloadFolder.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsFolder(const std::string& path)
{
    struct stat info{};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The value of XDG_DOWNLOAD_DIR: a quoted path, "$HOME/..." or absolute.
std::string ConfiguredDownloadFolder(const std::string& home)
{
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_DOWNLOAD_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key must start the line and the closing quote must end it, so commented-out entries
        // and lines with trailing text are passed over.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Skips the five characters of "$HOME": with home /home/ann, "$HOME/Downloads" gives
        // /home/ann/Downloads.
        if (value.rfind("$HOME", 0) == 0)
            return home + value.substr(5);
        return value.front() == '/' ? value : std::string();
    }
    return {};
}

} // namespace

std::string UserDownloadFolder()
{
    const std::string home = Environment("HOME");
    std::string downloads = ConfiguredDownloadFolder(home);
    return IsFolder(downloads) ? downloads : home;
}
