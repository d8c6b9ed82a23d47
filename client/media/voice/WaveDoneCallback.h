#pragma once
// The device callbacks of the voice threads. They run on the media thread and only post the
// returned buffer to the voice thread whose id is the callback's instance.

#include "platform/media/Media.h"

namespace voice {

void RecordDone(win::HWAVEIN device, win::UINT message, win::DWORD_PTR thread, win::DWORD_PTR header,
                win::DWORD_PTR);
void PlayDone(win::HWAVEOUT device, win::UINT message, win::DWORD_PTR thread, win::DWORD_PTR header,
              win::DWORD_PTR);

} // namespace voice
