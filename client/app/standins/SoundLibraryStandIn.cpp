/*
 * Plays nothing: the module's initialisation and a clip that carries data are each only reported
 * through NotBuiltYet.
 */
#include "client/app/standins/SoundLibraryStandIn.h"

#include "client/app/standins/NotBuiltYet.h"

void SoundLibraryStandIn::PlaySound(const uint8_t* data, size_t /*size*/)
{
    // Null data is the request to stop, and with nothing playing it needs no report.
    if (data)
        NotBuiltYet(Neighbour::ClipLibrary, "PlaySound");
}

void SoundLibraryStandIn::InitModule(win::HINSTANCE /*instance*/)
{
    NotBuiltYet(Neighbour::ClipLibrary, "InitModule");
}
