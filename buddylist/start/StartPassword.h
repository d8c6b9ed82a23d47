#pragma once
// The password of kesto's start, besides the chat client's hand-over and the secret store: one
// line on standard input, asked for by "--password-stdin" before the start line
//
//     printf '%s\n' "$password" | kesto --password-stdin host:joe@buddy
//
// Standard input is the program's own; the process list, where a start line's password stood, is
// every user's.

#include "buddylist/start/StartLine.h"

#include <optional>
#include <string>
#include <string_view>

constexpr std::string_view kPasswordStdinOption = "--password-stdin";

// Takes every "--password-stdin" out of argv (the arguments after it move up, argc goes down, the
// null that ends argv stays); whether there was one.
bool TakePasswordStdinOption(int& argc, char** argv);

// One line from fd, without its line end (LF or CR LF): the line up to the end of the input when
// it has none. Never reads past the line end, nor more than limit + 2 bytes. Nothing when the
// line is empty, longer than limit or cannot be read.
std::optional<std::string> ReadPasswordLine(int fd, size_t limit = StartLine::kPasswordBytes);

// The password from standard input: on a terminal asked for without echo. Says on stderr why
// there is none.
std::optional<std::string> ReadStartPassword();

// The start line with the start's password: in place of the mark that main left of a start
// line's own password, or, for a line that names only the community and the member, in place of
// the chat client's hand-over. A password longer than the field makes the line ignored, as on the
// start line itself.
StartLine WithStartPassword(StartLine line, const std::string& password);
