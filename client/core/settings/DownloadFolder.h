#pragma once
// Where files from other members are proposed to be saved: the user's download folder as the
// desktop names it (XDG_DOWNLOAD_DIR in user-dirs.dirs), else the home folder; a folder the
// member can write to, never the program's own.

#include <string>

std::string UserDownloadFolder();
