#pragma once
// The null audio devices: playback is consumed at the format's real rate on the platform clock
// (virtual in tests) and recorded as PCM; capture produces PCM at the real rate from a WAV
// fixture, then silence. Tests choose them by UseNullAudio; a program by ZX_AUDIO=null, with
// ZX_AUDIO_CAPTURE naming the WAV it captures from and ZX_AUDIO_RECORD the WAV it records into.

#include "platform/base/WinTypes.h"
#include "platform/media/WaveFormats.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win::media {

// One opening of a playback device: who opened it, what was written to it, what it played, from
// when, and whether a stop cut it off.
struct NullPlayback
{
    PcmFormat format;
    uint64_t startMs = 0; // clock::NowMs() when its first sound played
    std::vector<BYTE> pcm;
    bool cutOff = false;
    bool closed = false;
    // The opening thread's tag (SetNullAudioTag) when the device opened.
    std::string tag;
    // Every buffer as it was written, played out or not: which clip was asked for.
    std::vector<BYTE> written;
};

// Switches the process to the null devices (for devices opened from now on) and clears what they
// recorded. captureWav: the WAV image capture reads from (empty: silence only).
void UseNullAudio(std::vector<BYTE> captureWav = {});
// As if another program held the null devices: opening one for capture or playback fails with
// MMSYSERR_ALLOCATED (the format query still succeeds) until cleared here or by UseNullAudio.
// Off by default.
void SetNullAudioBusy(bool capture, bool playback);
// Names what the calling thread opens playback devices for from now on (a test running several
// players on one thread names the one whose code runs); answers the tag it replaces. Empty by
// default.
std::string SetNullAudioTag(std::string tag);
// Back to the environment's choice.
void UseDefaultAudio();
bool NullAudioInUse();

std::vector<NullPlayback> NullPlaybacks();
void ClearNullPlaybacks();

// A RIFF WAVE image of PCM in the format.
std::vector<BYTE> MakeWavImage(const PcmFormat& format, const std::vector<BYTE>& pcm);

} // namespace win::media
