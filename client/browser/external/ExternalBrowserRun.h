#pragma once
// What every external browser view of the run shares: the one bridge, the one browser process
// the client starts, and the run's counts and flags. The program holds one; a test its own.

#include "client/browser/external/CNetscapeDdeClient.h"
#include "client/browser/external/CNetscapeItem.h"

struct ExternalBrowserRun
{
    CNetscapeDdeClient bridge;
    NetscapeServerProcess server;
    // Views that hold a record of the bridge.
    int views = 0;
    // Set once the browser process was ended: later views never end one again.
    bool browserEnded = false;
    // The first create of the run waits for the browser and closes the splash window.
    bool firstCreate = true;
    // The first window adopted at the parent's origin keeps its size; later ones shrink.
    bool keptChild = false;
};
