#pragma once
// The program folder and the files of the chat client in it. Here the program folder is the
// suite's home folder (settings, lists, histories); code is never loaded from it.

#include <string>
#include <string_view>

// The running program's own file (/proc/self/exe).
std::string GetProgramFilePath();
// The program folder, always ending in "/".
std::string GetAppFilePath();
// The settings file's path without its extension: the program folder and the program's file
// name without its extension ("kivrooms"); start-up appends ".ini".
std::string GetSettingsFileStem();
// The community server list and the places history.
std::string GetServerListPath();
std::string GetPlacesHistoryPath();

// A path value of the settings is absolute when it starts with "/" or "\" (kept as it is) or with
// a drive letter (kept as text; such a folder does not exist here); any other value is relative
// to the program folder.
bool IsAbsoluteSettingsPath(std::string_view value);
