/*
 * Joins, resolves and splits paths for the room view, with win::paths doing the resolving and the
 * search without regard to case. An empty string stands for a name that leads nowhere and is
 * passed on as such.
 */
#include "widgets/RoomPaths.h"

#include "platform/base/Paths.h"

#include <algorithm>

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string ResolveFolder(const std::string& folder)
{
    std::string resolved = win::paths::Resolve(folder);
    // A lone "/" is kept, since stripping it would leave the empty string that means no folder.
    while (resolved.size() > 1 && resolved.back() == '/')
        resolved.pop_back();
    return resolved;
}

std::string FindInFolderNoCase(const std::string& folder, const std::string& name)
{
    const std::string resolved = ResolveFolder(folder);
    if (resolved.empty())
        return {};
    return win::paths::FindNoCase(JoinPath(resolved, name));
}

std::string ResolveBesideSettings(const std::string& value, const std::string& settingsFolder)
{
    std::string name = value;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.find('/') == std::string::npos)
        return FindInFolderNoCase(settingsFolder, name);
    return win::paths::Resolve(name);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // "/a/b" gives "/a", while "/a" gives "/" and not an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}
