#pragma once
// The MP3 clip library's exports. One clip plays at a time, asynchronously, on wave-out device 0;
// a new clip stops the one that plays. Call them on the thread that called Tulamp3_InitModule,
// which must run a message loop. All answer 1 for success and 0 for failure.

#include "platform/base/WinTypes.h"

extern "C" {

// Makes the player; a second call keeps it and answers 1. 0 when the decoder cannot start.
__attribute__((visibility("default"))) int Tulamp3_InitModule(win::HINSTANCE host);
// Plays length bytes of MP3 from data, copied before the call returns; null data only stops.
// 0 when not initialised or the copy cannot be made.
__attribute__((visibility("default"))) int Tulamp3_PlaySound(const void* data, win::DWORD length);
// Plays the clip file; null only stops; an empty path stops and answers 0.
__attribute__((visibility("default"))) int Tulamp3_PlaySound2(const char* path);
}
