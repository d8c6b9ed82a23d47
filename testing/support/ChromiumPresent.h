#pragma once
// Whether the Chromium the web-browser control starts is installed (found on the PATH as the
// control finds it): a test that runs the whole chat client as a process of its own needs it,
// since the member enters a place when the place's page is reached, and skips without it.

#include "platform/browser/ChromiumProgram.h"

#include <cstdlib>

namespace win::test {

inline bool ChromiumPresent()
{
    const char* path = std::getenv("PATH");
    return !browser::FindChromiumProgram(path ? path : "").empty();
}

} // namespace win::test
