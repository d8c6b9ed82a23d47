#pragma once
// Which Chromium the control starts. Two builds of it do the work: the headless shell (the
// browser's engine without the browser's own windows, a much smaller program that keeps less
// memory at rest) and the full browser. The first folder of the PATH that holds either gives it,
// the headless shell where one folder holds both: a program put earlier on the PATH (a stand-in,
// one built by hand) goes first, as it would for any command.
//
// A launcher script found there may run the program as its child instead of replacing itself by
// it, which would leave the program behind a shell that its signals and its process id reach in
// its place. A script that names, by its full path, an executable file of its own name is
// therefore replaced by that file; any other (one that computes its program) is started as it is.

#include <string>
#include <string_view>

namespace win::browser {

// The headless shell first: where a folder holds both, it is the one started.
inline constexpr std::string_view kChromiumNames[] = {"chromium-headless-shell", "chromium"};

// The program to start for the PATH given (a colon-separated list of folders); empty when no
// folder holds one.
std::string FindChromiumProgram(std::string_view pathVariable);

} // namespace win::browser
