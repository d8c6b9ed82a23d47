/*
 * makeReport builds and traces the message for both paths. tmblReportErrorV then passes it to the
 * report hook and returns, while the two fatal reports go through endProcess to the box hook and
 * end the process. With no hook set, the trace is the sole output.
 */
#include "lib/tmbl/TmblError.h"

#include "lib/tmbl/TmblText.h"
#include "platform/base/Trace.h"

#include <cstdlib>

namespace {

struct Hooks
{
    TmblReportHook report;
    TmblReportHook fatalBox;
};

Hooks& hooks()
{
    static Hooks h;
    return h;
}

struct Report
{
    std::string title;
    std::string text;
};

Report makeReport(const char* title, const char* format, std::span<const win::FormatArg> args)
{
    Report r;
    r.text = win::FormatText(2047, format ? format : "", args);
    r.title = win::Format("%s (%s)", title ? title : "", tmblTimestamp());
    // The time stamp stands at the end, so an overlong title loses that part first.
    if (r.title.size() > 255)
        r.title = win::Format("%.255s", r.title);
    win::trace::Write(r.title + ": " + r.text);
    return r;
}

[[noreturn]] void endProcess(const char* title, const char* format, std::span<const win::FormatArg> args)
{
    Report r = makeReport(title, format, args);
    // The trace is already written here, so the message is kept even if the box does not return.
    // An unset hook is skipped because calling an empty std::function throws.
    if (hooks().fatalBox)
        hooks().fatalBox(r.title, r.text);
    // Other threads may hold locks or wait forever: end at once, without static destructors.
    std::_Exit(1);
}

} // namespace

void tmblSetReportHook(TmblReportHook hook)
{
    hooks().report = std::move(hook);
}

void tmblSetFatalBoxHook(TmblReportHook hook)
{
    hooks().fatalBox = std::move(hook);
}

void tmblReportErrorV(const char* title, const char* format, std::span<const win::FormatArg> args)
{
    Report r = makeReport(title, format, args);
    if (hooks().report)
        hooks().report(r.title, r.text);
}

void tmblRuntimeError(int line, const char* file)
{
    // The line break is passed as the argument for %c, and a null file prints as an empty name.
    const win::FormatArg args[] = {line, file ? file : "", '\n'};
    endProcess("Runtime error", "Line %d, File `%s'.%cProcess terminated.", args);
}

void tmblOutOfMemory()
{
    const win::FormatArg args[] = {'\n'};
    endProcess("Memory exception", "Out of virtual memory.%cProcess terminated.", args);
}
