#pragma once
// The media module: wave-out and wave-in devices with buffers and callbacks (the wave mapper
// converts GSM 6.10), WAV clips played asynchronously on one channel per process. The numeric
// values are the platform's. Devices run over SDL2 audio, or over null devices driven by the
// platform clock (NullAudio.h); ZX_AUDIO=null chooses those for a whole program.

#include "platform/base/WinTypes.h"

namespace win {

using MMRESULT = UINT;
using HWAVEOUT = struct HWAVEOUT__*;
using HWAVEIN = struct HWAVEIN__*;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;

constexpr UINT WAVE_MAPPER = 0xFFFFFFFF;

constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr WORD WAVE_FORMAT_GSM610 = 0x31;

// waveOutOpen and waveInOpen flags.
constexpr DWORD WAVE_FORMAT_QUERY = 0x0001;
constexpr DWORD CALLBACK_TYPEMASK = 0x00070000;
constexpr DWORD CALLBACK_NULL = 0x00000000;
constexpr DWORD CALLBACK_WINDOW = 0x00010000;
constexpr DWORD CALLBACK_THREAD = 0x00020000;
constexpr DWORD CALLBACK_FUNCTION = 0x00030000;
constexpr DWORD CALLBACK_EVENT = 0x00050000;

// Messages to windows and threads (wParam the device, lParam the header for DONE and DATA);
// a function callback gets the same numbers.
constexpr UINT MM_WOM_OPEN = 0x3BB;
constexpr UINT MM_WOM_CLOSE = 0x3BC;
constexpr UINT MM_WOM_DONE = 0x3BD;
constexpr UINT MM_WIM_OPEN = 0x3BE;
constexpr UINT MM_WIM_CLOSE = 0x3BF;
constexpr UINT MM_WIM_DATA = 0x3C0;
constexpr UINT WOM_OPEN = MM_WOM_OPEN;
constexpr UINT WOM_CLOSE = MM_WOM_CLOSE;
constexpr UINT WOM_DONE = MM_WOM_DONE;
constexpr UINT WIM_OPEN = MM_WIM_OPEN;
constexpr UINT WIM_CLOSE = MM_WIM_CLOSE;
constexpr UINT WIM_DATA = MM_WIM_DATA;

#pragma pack(push, 1)
// The format record as it lies in a WAV file's "fmt " chunk (cbSize and what follows it are
// present when cbSize says so).
struct WAVEFORMATEX
{
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};

struct GSM610WAVEFORMAT
{
    WAVEFORMATEX wfx;
    WORD wSamplesPerBlock = 0;
};
#pragma pack(pop)

constexpr DWORD WHDR_DONE = 0x01;
constexpr DWORD WHDR_PREPARED = 0x02;
constexpr DWORD WHDR_BEGINLOOP = 0x04;
constexpr DWORD WHDR_ENDLOOP = 0x08;
constexpr DWORD WHDR_INQUEUE = 0x10;

struct WAVEHDR
{
    LPSTR lpData = nullptr;
    DWORD dwBufferLength = 0;
    DWORD dwBytesRecorded = 0;
    DWORD_PTR dwUser = 0;
    DWORD dwFlags = 0;
    DWORD dwLoops = 0;
    WAVEHDR* lpNext = nullptr;
    DWORD_PTR reserved = 0;
};
using LPWAVEHDR = WAVEHDR*;

using WAVEOUTPROC = void (*)(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                             DWORD_PTR param2);
using WAVEINPROC = void (*)(HWAVEIN device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                            DWORD_PTR param2);

// Wave-out. Callbacks come from the device's media thread; a function callback must not call
// the wave functions (it may post, set events, and read the header).
UINT waveOutGetNumDevs();
MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags);
MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size);
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size);
MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT size);
// Stops playback and returns every queued buffer marked done, before it returns.
MMRESULT waveOutReset(HWAVEOUT device);
// WAVERR_STILLPLAYING while buffers are queued.
MMRESULT waveOutClose(HWAVEOUT device);

// Wave-in: buffers are filled in the order they were added once started; a GSM recording holds
// as many whole 65-byte blocks as fit in a buffer.
UINT waveInGetNumDevs();
MMRESULT waveInOpen(HWAVEIN* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags);
MMRESULT waveInPrepareHeader(HWAVEIN device, WAVEHDR* header, UINT size);
MMRESULT waveInUnprepareHeader(HWAVEIN device, WAVEHDR* header, UINT size);
MMRESULT waveInAddBuffer(HWAVEIN device, WAVEHDR* header, UINT size);
MMRESULT waveInStart(HWAVEIN device);
// Returns the buffer being filled (with what it holds) and pauses; later buffers stay queued.
MMRESULT waveInStop(HWAVEIN device);
// Stops and returns every queued buffer marked done with its recorded byte count.
MMRESULT waveInReset(HWAVEIN device);
MMRESULT waveInClose(HWAVEIN device);

// Clips.
constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_FILENAME = 0x00020000;

// Plays a WAV (PCM, or GSM 6.10 through the mapper) on the process's one clip channel: a new
// clip stops the old, a null sound stops, SND_NOSTOP leaves a playing clip alone and answers
// FALSE. A clip that is missing or does not read plays nothing, and there is never a default
// sound. With SND_MEMORY the sound is a whole RIFF image whose length its header gives; the
// bytes are copied before the call returns.
BOOL PlaySound(LPCSTR sound, HMODULE module, DWORD flags);
BOOL sndPlaySound(LPCSTR sound, UINT flags);

namespace media {
// PlaySound of a RIFF image of known size (SND_MEMORY that never reads past size bytes).
BOOL PlayWaveClip(const BYTE* data, size_t size, DWORD flags);
} // namespace media

} // namespace win
