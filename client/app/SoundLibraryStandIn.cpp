/*
 * Takes the module handle without using it and hands the call to NotBuiltYet.
 */
#include "client/app/SoundLibraryStandIn.h"

#include "client/app/NotBuiltYet.h"

void SoundLibraryStandIn::InitModule(win::HINSTANCE /*instance*/)
{
    NotBuiltYet("clip library", "InitModule");
}
