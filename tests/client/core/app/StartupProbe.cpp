// Runs the chat client's start-up and shutdown once with recording stand-ins and writes what the
// user saw and whether it started. The start-up tests run it from a folder of its own, to start
// beside a set of libraries of their choosing.

#include "client/core/app/CRarozedApp.h"
#include "platform/controls/MessageBox.h"
#include "tests/client/core/app/StartupFakes.h"

#include <cstdio>

int main()
{
    coretest::StartupStandIns standIns;
    CRarozedApp app;
    standIns.Wire(app);
    win::SetMessageBoxScript([](const win::MessageBoxShown& shown) {
        std::printf("box: %s\n", shown.text.c_str());
        return shown.buttons.empty() ? 0 : shown.buttons.front();
    });
    const bool started = app.InitInstance() != FALSE;
    app.ExitInstance();
    std::printf("started: %d\n", started ? 1 : 0);
    return 0;
}
