/*
 * Builds the client's paths as plain text: the lists and the settings stem start with the home
 * folder, and the stem ends in the running program's file name.
 */
#include "client/core/settings/AppFilePath.h"

#include "platform/base/Paths.h"

#include <climits>
#include <unistd.h>

std::string GetProgramFilePath()
{
    char path[PATH_MAX];
    // readlink adds no terminator, so the text is cut by the returned length; a failure (-1) gives
    // an empty path.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

std::string GetAppFilePath()
{
    return win::paths::HomeFolder() + "/";
}

std::string GetSettingsFileStem()
{
    std::string name = GetProgramFilePath();
    name.erase(0, name.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    // A leading dot starts no extension: ".kiv" stays whole.
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return GetAppFilePath() + name;
}

std::string GetServerListPath()
{
    return GetAppFilePath() + "zxserver.hst";
}

std::string GetPlacesHistoryPath()
{
    return GetAppFilePath() + "rarozed.txt";
}

bool IsAbsoluteSettingsPath(std::string_view value)
{
    if (!value.empty() && (value[0] == '/' || value[0] == '\\'))
        return true;
    const char c = value.empty() ? '\0' : value[0];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter && value.size() >= 2 && value[1] == ':';
}
