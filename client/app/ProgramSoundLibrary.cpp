#include "client/app/ProgramSoundLibrary.h"

#include "sound/Tulamp3.h"

#include <limits>

void ProgramSoundLibrary::InitModule(win::HINSTANCE instance)
{
    Tulamp3_InitModule(instance);
}

void ProgramSoundLibrary::PlaySound(const uint8_t* data, size_t size)
{
    // The library takes a 32-bit length; a clip that does not fit is not played.
    if (size > std::numeric_limits<win::DWORD>::max())
        return;
    Tulamp3_PlaySound(data, win::DWORD(size));
}
