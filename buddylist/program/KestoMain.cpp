// kesto: the buddy-list program.
//
// The window shows on the display (SDL2) when there is one ($DISPLAY or $WAYLAND_DISPLAY set and
// ZX_HEADLESS not set); otherwise the program runs headless.

#include "buddylist/program/KestoProgram.h"
#include "buddylist/start/StartLine.h"
#include "buddylist/start/StartPassword.h"
#include "platform/present/DisplayStart.h"

#include <memory>
#include <string>

int main(int argc, char** argv)
{
    // First: every user of the machine can read the process list.
    std::string startPassword = TakeStartLinePassword(argc, argv);
    if (TakePasswordStdinOption(argc, argv) && startPassword.empty())
        startPassword = ReadStartPassword().value_or(std::string());
    std::unique_ptr<win::present::SdlPresenter> presenter = win::present::StartDisplayPresenter("kesto");
    int code = 0;
    {
        KestoProgram program(argc, argv, std::move(startPassword));
        code = win::AfxWinMain(argc, argv);
    }
    if (presenter)
        presenter->stop();
    return code;
}
