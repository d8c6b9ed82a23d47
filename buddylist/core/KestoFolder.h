#pragma once
// kesto's files live in its own folder inside the suite's home folder, "<home>/kesto/". Names
// that come from outside (member names, values of the settings files) never lead out of it.

#include <string>
#include <string_view>

namespace kesto {

// "<home>/kesto", made with mode 0700 when missing.
std::string Folder();
// "<home>/kesto/<name>" for a name made one safe component, found without regard to case.
std::string PathInFolder(std::string_view name);
// One file-name component: "/", "\", ":", control characters and a leading "." become "_".
std::string SafeFileName(std::string_view name);
// A path kept in a settings file: one in kesto's folder stays, any other is replaced by its file
// name in kesto's folder.
std::string KeepInFolder(std::string_view stored);
// A sound or emoticon file's value: "/..." is used as written, "X:\..." is kept as written (it
// names nothing here), any other is relative: kesto's folder first, then programFolder, and
// kesto's folder when neither holds it.
std::string ResolveDataFile(std::string_view value, const std::string& programFolder);
// The folder of the running program.
std::string ProgramFolder();

} // namespace kesto
