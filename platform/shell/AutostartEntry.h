#pragma once
// Starting a program with the desktop session: a desktop entry in the user's autostart folder,
// written whole (a reader never sees half a file) and removed when the member switches it off.
// The entry starts the program's own path with no arguments, so nothing else (no password, no
// member name) ever lands in the file.
//
// Tests replace the file system with a hook that sees every write and removal.

#include <functional>
#include <optional>
#include <string>

namespace win::autostart {

// The entry's bytes: type, name and the program's path as one quoted argument of Exec.
std::string EntryText(const std::string& name, const std::string& program);

// $XDG_CONFIG_HOME/autostart when that variable holds an absolute path, else ~/.config/autostart.
std::string Folder();

// Writes fileName in the autostart folder (made when missing); false when it cannot be written.
bool Install(const std::string& fileName, const std::string& name, const std::string& program);
// Removes it; true when it is gone (also when there was none).
bool Remove(const std::string& fileName);
// Whether fileName is in the autostart folder (the file system's answer, also with a hook set).
bool Installed(const std::string& fileName);

// Test hook: when set, each write (bytes) and removal (nullopt) of the entry at path goes to the
// hook instead, and its answer is the call's. Null restores the file system.
using Hook = std::function<bool(const std::string& path, const std::optional<std::string>& bytes)>;
void SetHook(Hook hook);

} // namespace win::autostart
