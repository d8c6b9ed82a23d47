/*
 * Finds the plug-in folder beside the running executable and decides whether a named module lies
 * in it. ResolvePluginModule turns the name into a path, has RealPath resolve both that path and
 * the folder, and compares the results, so links and ".." are gone before the test. The answer
 * starts as Missing, becomes Outside once the file is known to exist, and path is filled only when
 * every test has passed.
 */
#include "platform/com/PluginFolder.h"

#include "platform/base/Paths.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace win::com {

namespace {

// With a null buffer realpath allocates the result, which is freed here after copying; a path that
// does not exist gives nothing.
std::optional<std::string> RealPath(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string out = resolved;
    std::free(resolved);
    return out;
}

} // namespace

std::string ExecutableFolder()
{
    std::string path = paths::ExecutablePath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    // "/opt/zx/game" gives "/opt/zx", while "/game" keeps its one slash and gives "/".
    path.resize(slash == 0 ? 1 : slash);
    return path;
}

std::string PluginFolder()
{
    const std::string folder = ExecutableFolder();
    if (folder.empty())
        return "";
    return folder == "/" ? "/plugins" : folder + "/plugins";
}

PluginModule ResolvePluginModule(std::string_view name)
{
    PluginModule result;
    // A zero inside the name would cut the path at c_str(), and another file than the one named
    // would be tested.
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return result;
    const std::string pluginFolder = PluginFolder();
    const std::optional<std::string> folder = pluginFolder.empty() ? std::nullopt : RealPath(pluginFolder);

    std::string path(name);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    if (path[0] != '/') {
        if (pluginFolder.empty())
            return result;
        path = pluginFolder + "/" + path;
    }
    const std::optional<std::string> real = RealPath(path);
    if (!real)
        return result;
    result.check = PluginCheck::Outside;
    if (!folder)
        return result;
    // The closing slash keeps "/opt/zx/plugins2/a.so" from matching the folder "/opt/zx/plugins".
    const std::string prefix = *folder == "/" ? "/" : *folder + "/";
    if (real->size() <= prefix.size() || real->compare(0, prefix.size(), prefix) != 0)
        return result;
    struct stat st;
    if (::stat(real->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.check = PluginCheck::NotAFile;
        return result;
    }
    result.check = PluginCheck::Inside;
    result.path = *real;
    return result;
}

} // namespace win::com
