#pragma once
// The shell module: hands an address to the desktop's handler for its scheme.
//
// Addresses come from pages, the server and other members, so they are outside input: only the
// schemes http, https and mailto are opened (compared without case), and the address reaches
// xdg-open as one argument element of a spawned process, never through a shell. The opener does
// not wait for the handler.
//
// Tests replace the spawn with a hook that sees every program the module would start (its argv,
// as it would be spawned) and answers in its place.

#include "platform/base/WinTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class UrlOpenResult
{
    Opened,  // the handler was started
    Refused, // no address of an allowed scheme: nothing was started
    Failed,  // the handler could not be started (GetLastError tells why)
};

// The scheme of an address: the text before its first ":" when that is a well-formed scheme (a
// letter, then letters, digits, "+", "-" or "."); empty otherwise.
std::string_view UrlScheme(std::string_view url);

// True when the address has one of the allowed schemes and holds no control character.
bool IsOpenableUrl(std::string_view url);

// Opens the address with the desktop's handler (xdg-open found in PATH).
UrlOpenResult ShellOpenUrl(const std::string& url);

// Opens the address as ShellOpenUrl does, and tells when the handler then ends in failure: it
// found no program for the address, or the program it started could not run (xdg-open exits with
// a non-zero code then). `failed` runs on the calling thread, as a task its message loop
// dispatches, with the handler's exit code. A handler still running after a while has started its
// program and is no longer watched. With the spawn hook set, the hook's answer is the only result.
UrlOpenResult ShellOpenUrlReporting(const std::string& url, std::function<void(DWORD exitCode)> failed);

// Test hook: when set, the program the module would start is handed to the hook instead; its
// answer stands for the spawn's: 0 started, else the error code the spawn failed with. Null
// restores the real spawn.
using ShellSpawnHook = std::function<DWORD(const std::vector<std::string>& argv)>;
void SetShellSpawnHook(ShellSpawnHook hook);

} // namespace win
