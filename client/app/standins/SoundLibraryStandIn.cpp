#include "client/app/standins/SoundLibraryStandIn.h"

#include "client/app/standins/NotBuiltYet.h"

void SoundLibraryStandIn::PlaySound(const uint8_t* data, size_t /*size*/)
{
    if (data)
        NotBuiltYet("clip library", "PlaySound");
}

void SoundLibraryStandIn::InitModule(win::HINSTANCE /*instance*/)
{
    NotBuiltYet("clip library", "InitModule");
}
