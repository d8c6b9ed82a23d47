#pragma once
// The one folder code is loaded from: "plugins" beside the running executable. The home folder
// and the registry can be written by settings and by what arrives from outside, so a module
// they name is only taken when its real path (links and ".." resolved) lies in this folder.

#include <string>
#include <string_view>

namespace win::com {

// The folder of the running executable (from /proc/self/exe), without a trailing "/".
std::string ExecutableFolder();
// ExecutableFolder() + "/plugins".
std::string PluginFolder();

enum class PluginCheck
{
    Inside,   // a regular file in the plug-in folder: path holds its real path
    Missing,  // names nothing that exists
    Outside,  // exists, but its real path is not in the plug-in folder
    NotAFile, // in the folder, but not a regular file
};

struct PluginModule
{
    PluginCheck check = PluginCheck::Missing;
    std::string path; // the real path, when Inside
};

// Checks the module a registry record or a command line names: "\" is read as "/", and a
// relative name is taken inside the plug-in folder. Nothing is opened or loaded.
PluginModule ResolvePluginModule(std::string_view name);

} // namespace win::com
