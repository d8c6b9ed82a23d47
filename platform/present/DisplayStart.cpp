/*
 * Chooses between a display and headless running from the environment, then tries to start the
 * display's presenter; the caller gets one already started, or null.
 */
#include "platform/present/DisplayStart.h"

#include "platform/base/Trace.h"

#include <cstdio>
#include <cstdlib>

namespace win::present {

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

std::unique_ptr<SdlPresenter> StartDisplayPresenter(const std::string& program)
{
    if (Set("ZX_HEADLESS") || (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")))
        return nullptr;
    auto presenter = std::make_unique<SdlPresenter>();
    if (!presenter->start()) {
        // At least one of the two variables is non-empty here, so getenv cannot give null; DISPLAY
        // is named when both are set.
        const std::string display = Set("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
        const std::string line = program + ": cannot open the display " + display + " (" +
                                 presenter->error() + "); running headless";
        std::fprintf(stderr, "%s\n", line.c_str());
        win::trace::Write(line);
        return nullptr;
    }
    return presenter;
}

} // namespace win::present
