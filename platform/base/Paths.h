#pragma once
// The suite's home folder and the mapping of the platform's path names onto it.
//
// The home folder (the programs' "program folder" for settings and data) is $ZX_HOME when set,
// else $XDG_CONFIG_HOME/vezivazod, else ~/.config/vezivazod; it is created with mode 0700 when
// first asked for. Code is never loaded from it.
//
// Mapping: "\" becomes "/"; a name starting with "/" is absolute and kept; a drive-letter name
// ("c:\...") is kept as text and names nothing here; any other name is relative to the home
// folder, and one whose ".." components would leave it is refused. An existing file or folder is
// found without regard to case when the exact name does not exist.

#include <string>
#include <string_view>

namespace win::paths {

std::string HomeFolder(); // no trailing "/"

// The user's own home folder: $HOME, else the account's; "" when neither is known.
std::string UserHomeFolder();

// The full path of the running program, or "" when it cannot be read.
std::string ExecutablePath();

enum class PathKind
{
    InHome, // relative name, resolved inside the home folder
    Absolute, // started with "/"
    Drive, // "c:\..." style: kept as text, names nothing
    Refused, // would leave the home folder, or empty
};

struct MappedPath
{
    PathKind kind = PathKind::Refused;
    std::string text; // the name with "/" separators
    std::string file; // the file-system path to use; empty when it names nothing
};

MappedPath MapPath(std::string_view name);

// The file-system path for a name, or "" when it names nothing (drive letter, refused).
std::string Resolve(std::string_view name);

// The existing path that matches path without regard to case, component by component, when the
// exact one does not exist; otherwise path itself. A component that matches nothing is kept.
std::string FindNoCase(const std::string& path);

} // namespace win::paths
