#pragma once
// How the room view turns the names its settings and files hold into files: "\" is read as
// "/", an absolute name is kept, a relative one lies inside the home folder (one that would leave
// it names nothing), and where the exact name does not exist a name that differs only in case is
// taken.

#include <string>

// folder + "/" + name (one separator, whatever folder ends with).
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder a folder setting names; empty when it names nothing.
std::string ResolveFolder(const std::string& folder);

// The file `name` of the folder a folder setting names, found without regard to case; empty when
// the folder names nothing.
std::string FindInFolderNoCase(const std::string& folder, const std::string& name);

// A file named by a value of a settings file that lies in settingsFolder: a value without a
// folder part lies beside the settings file, any other is resolved as above.
std::string ResolveBesideSettings(const std::string& value, const std::string& settingsFolder);

// The folder part of a resolved path (without its last "/").
std::string FolderOf(const std::string& path);
