#pragma once
// The process-wide trace sink. Off by default; ZX_TRACE=stderr or ZX_TRACE=<file> turns it on
// at first use; tests and programs may set it. Thread-safe: each line is written whole.

#include <functional>
#include <string>
#include <string_view>

namespace win::trace {

bool Enabled();
// Writes the text followed by a line feed when it does not end with one, and flushes.
void Write(std::string_view text);

void SetNone();
void SetStderr();
// Appends to the file (created 0600); false, and the sink unchanged, when it cannot be opened.
bool SetFile(const std::string& path);
// For tests: every line (without its line feed) goes to the callback, called under the sink's
// lock; traces the callback itself writes are dropped.
void SetCallback(std::function<void(std::string_view)> sink);
// For tests: forgets the sink, so that ZX_TRACE is read again at the next use.
void ResetToEnvironment();

} // namespace win::trace

namespace win {
// The debugger output of the platform: the trace sink.
void OutputDebugString(const char* text);
} // namespace win
