#pragma once
// Reporting what the library cannot recover from.
//
// tmblReportError never opens a modal box: a box inside socket handling would pump messages and
// re-enter the library under the caller's feet. The report is traced and handed to the
// application's report hook, which posts it to be shown once the current event is done. Only the
// two process-ending reports may show a box (through the fatal-box hook), and then the process
// ends with exit code 1.

#include "platform/base/Format.h"

#include <functional>
#include <span>
#include <string>

// title is "<title> (<time stamp>)", at most 255 bytes; text at most 2047 bytes.
using TmblReportHook = std::function<void(const std::string& title, const std::string& text)>;

void tmblSetReportHook(TmblReportHook hook);
// Shows the last report before the process ends; returns when the user closed it.
void tmblSetFatalBoxHook(TmblReportHook hook);

void tmblReportErrorV(const char* title, const char* format, std::span<const win::FormatArg> args);

template <typename... Args> void tmblReportError(const char* title, const char* format, const Args&... args)
{
    const win::FormatArg list[] = {win::FormatArg(args)..., win::FormatArg(0)};
    tmblReportErrorV(title, format, std::span<const win::FormatArg>(list, sizeof...(Args)));
}

// The library's assertion failure: "Runtime error", then the process ends with code 1.
[[noreturn]] void tmblRuntimeError(int line, const char* file);
// "Memory exception", then the process ends with code 1.
[[noreturn]] void tmblOutOfMemory();
