#pragma once
// The checks an open makes before it opens anything, the same for both directions.

#include "platform/media/Media.h"

namespace win::media {

// Device id (WAVE_MAPPER or below devices), callback kind, and a format the devices take (GSM
// only through the mapper). MMSYSERR_NOERROR when an open may proceed.
MMRESULT CheckOpen(UINT deviceId, const WAVEFORMATEX* format, DWORD flags, UINT devices);

} // namespace win::media
