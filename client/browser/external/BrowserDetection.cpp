/*
 * Finds the external browser's program through the registry, reads its product version and judges
 * that against a minimum. The version source is a parameter, so a caller can supply versions
 * without files on disk.
 */
#include "client/browser/external/BrowserDetection.h"

#include "platform/profile/Profile.h"
#include "platform/resources/FileVersion.h"

std::optional<win::VersionInfo> ReadVersionOnDisk(const std::string& path)
{
    return win::res::ReadFileVersion(path);
}

bool GetFileProductVersion(const std::string& path, win::WORD& major, win::WORD& minor, win::DWORD& build,
                           const VersionSource& versions)
{
    major = minor = 0;
    build = 0;
    auto info = versions(path);
    if (!info)
        return false;
    const auto& v = info->productVersion;
    major = v[0];
    minor = v[1];
    build = (win::DWORD(v[2]) << 16) | v[3];
    return true;
}

bool FindNetscapeServer(std::string& path, win::WORD& major, win::WORD& minor, win::DWORD& build,
                        const VersionSource& versions)
{
    path.clear();
    win::HKEY key = nullptr;
    if (win::RegOpenKey(win::HKEY_CLASSES_ROOT, kNetscapeServerKey, &key) != win::ERROR_SUCCESS)
        return false;
    char value[260] = {};
    win::LONG size = sizeof value;
    bool found = win::RegQueryValue(key, nullptr, value, &size) == win::ERROR_SUCCESS &&
                 GetFileProductVersion(value, major, minor, build, versions);
    if (found)
        path = value;
    win::RegCloseKey(key);
    return found;
}

bool IsSupportedVersion(win::WORD major, win::WORD minor, win::DWORD build, int minimumMajor)
{
    if (major >= minimumMajor && (major != 4 || minor >= 2))
        return true;
    return major == 2 && minor == 0 && build >= 20;
}

// path stays filled when the program is found but too old, so the result, not path, tells whether
// it is supported.
bool IsSupportedBrowserVersion(std::string& path, int minimumMajor, const VersionSource& versions)
{
    win::WORD major = 0, minor = 0;
    win::DWORD build = 0;
    return FindNetscapeServer(path, major, minor, build, versions) &&
           IsSupportedVersion(major, minor, build, minimumMajor);
}

int FindExternalBrowserProcess()
{
    return -1;
}
