#pragma once
// Whether a supported external browser is registered: the registry entry of its automation
// server names its program, and the program file's version block says which version it is. The
// file is read on disk, never run.

#include "platform/base/WinTypes.h"
#include "platform/resources/Resources.h"

#include <functional>
#include <optional>
#include <string>

// Reads the version block of a program file; the real one reads the file on disk.
using VersionSource = std::function<std::optional<win::VersionInfo>(const std::string& path)>;
std::optional<win::VersionInfo> ReadVersionOnDisk(const std::string& path);

// The registry key whose default value names the external browser's program.
constexpr const char* kNetscapeServerKey = "CLSID\\{E67D6A10-4438-11CE-8CE4-0020AF18F905}\\LocalServer32";

// The outputs are 0 unless the file has a version block.
bool GetFileProductVersion(const std::string& path, win::WORD& major, win::WORD& minor, win::DWORD& build,
                           const VersionSource& versions = ReadVersionOnDisk);
bool FindNetscapeServer(std::string& path, win::WORD& major, win::WORD& minor, win::DWORD& build,
                        const VersionSource& versions = ReadVersionOnDisk);
// minimumMajor is the setting "Netscape_MAJOR_MIN" of section "Browser".
bool IsSupportedBrowserVersion(std::string& path, int minimumMajor,
                               const VersionSource& versions = ReadVersionOnDisk);
// The rule on its own: 4.0 and 4.01 are too old whatever the minimum, 2.0 of build 20 and later
// is good whatever the minimum.
bool IsSupportedVersion(win::WORD major, win::WORD minor, win::DWORD build, int minimumMajor);

// The lookup of a running external browser's process: none is ever found (-1), so the start-up
// step that would end one ends nothing.
int FindExternalBrowserProcess();
