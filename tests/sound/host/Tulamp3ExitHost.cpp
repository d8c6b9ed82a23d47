// A plug-in host in miniature: a program of the suite (on the process's one platform, sound on
// the null device) that loads the clip library at run time, initialises it, starts a clip file
// playing when given one, and returns from main without unloading the library, which is then
// left to the process's end, as many hosts leave their plug-ins.
//
//     tulamp3_exit_host LIBRARY [CLIP]

#include "platform/base/Clock.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"
#include "sound/Tulamp3.h"

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    win::media::UseNullAudio();
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    auto init = reinterpret_cast<decltype(&Tulamp3_InitModule)>(dlsym(library, "Tulamp3_InitModule"));
    auto play = reinterpret_cast<decltype(&Tulamp3_PlaySound2)>(dlsym(library, "Tulamp3_PlaySound2"));
    if (!init || !play || init(nullptr) != 1)
        return 4;
    if (argc > 2 && play(argv[2]) != 1)
        return 5;
    // A host runs its message loop: the player's ready notification is handled before the end.
    win::MSG message;
    for (int turn = 0; turn < 50; ++turn) {
        while (win::PeekMessage(&message, nullptr, 0, 0, win::PM_REMOVE))
            win::DispatchMessage(&message);
        win::Sleep(2);
    }
    return 0;
}
