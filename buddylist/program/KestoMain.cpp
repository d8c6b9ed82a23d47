// kesto: the buddy-list program.
//
// The window shows on the display (SDL2) when there is one ($DISPLAY or $WAYLAND_DISPLAY set and
// ZX_HEADLESS not set); otherwise the program runs headless.

#include "buddylist/program/KestoProgram.h"
#include "buddylist/start/StartLine.h"
#include "platform/base/Trace.h"
#include "platform/present/SdlPresenter.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

std::unique_ptr<win::present::SdlPresenter> StartPresenter()
{
    if (Set("ZX_HEADLESS") || (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")))
        return nullptr;
    auto presenter = std::make_unique<win::present::SdlPresenter>();
    if (!presenter->start()) {
        const std::string line = "kesto: cannot open the display (" + presenter->error() + "); running headless";
        std::fprintf(stderr, "%s\n", line.c_str());
        win::trace::Write(line);
        return nullptr;
    }
    return presenter;
}

} // namespace

int main(int argc, char** argv)
{
    // First: every user of the machine can read the process list.
    std::string startPassword = TakeStartLinePassword(argc, argv);
    std::unique_ptr<win::present::SdlPresenter> presenter = StartPresenter();
    int code = 0;
    {
        KestoProgram program(argc, argv, std::move(startPassword));
        code = win::AfxWinMain(argc, argv);
    }
    if (presenter)
        presenter->stop();
    return code;
}
