#pragma once
// The list file must exist before the Community Servers dialog shows: an existing file is taken
// as it is, a missing one is created empty. A path whose folder does not exist is a bad path, which
// the dialog replaces by the program folder's list.

#include <string>

enum class ServerListFileState
{
    Ready,   // exists or was created
    BadPath, // the path names no place a file can be (a missing folder, a name too long)
    Failed,  // cannot be opened or created for another cause (permissions, a folder of that name)
};

ServerListFileState EnsureServerListFile(const std::string& path);
