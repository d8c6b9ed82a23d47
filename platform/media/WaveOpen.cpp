#include "platform/media/WaveOpen.h"

#include "platform/media/WavReader.h"
#include "platform/media/WaveFormats.h"

namespace win::media {

MMRESULT CheckOpen(UINT deviceId, const WAVEFORMATEX* format, DWORD flags, UINT devices)
{
    if (!format)
        return MMSYSERR_INVALPARAM;
    switch (flags & CALLBACK_TYPEMASK) {
    case CALLBACK_NULL:
    case CALLBACK_WINDOW:
    case CALLBACK_THREAD:
    case CALLBACK_FUNCTION:
    case CALLBACK_EVENT:
        break;
    default:
        return MMSYSERR_INVALFLAG;
    }
    // No sound device: the voice dialogs read this as "cannot record or play".
    if (devices == 0)
        return MMSYSERR_NODRIVER;
    if (deviceId != WAVE_MAPPER && deviceId >= devices)
        return MMSYSERR_BADDEVICEID;
    WORD samplesPerBlock = 0;
    if (format->wFormatTag == WAVE_FORMAT_GSM610) {
        // Only the mapper converts; the devices themselves run PCM.
        if (deviceId != WAVE_MAPPER || format->cbSize < 2)
            return WAVERR_BADFORMAT;
        samplesPerBlock = reinterpret_cast<const GSM610WAVEFORMAT*>(format)->wSamplesPerBlock;
    }
    return IsPlayableFormat(*format, samplesPerBlock) ? MMSYSERR_NOERROR : WAVERR_BADFORMAT;
}

} // namespace win::media
