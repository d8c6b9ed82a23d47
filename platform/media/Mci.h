#pragma once
// The media control interface's sequencer: a MIDI file opened as a device of type "sequencer",
// played from the start with an MM_MCINOTIFY to a window when the sequence has played to its end
// (MCI_NOTIFY_SUCCESSFUL, lParam the device), asked for its mode, paused and closed. The file is
// a standard MIDI file or an RMID (RIFF) file. It sounds through FluidSynth on the module's audio
// output; on the null devices (NullAudio.h) a null sequencer plays in silence for the sequence's
// length on the platform clock. The numeric values are the platform's.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win {

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_PAUSE = 0x0809;
constexpr UINT MCI_STATUS = 0x0814;

constexpr DWORD MCI_NOTIFY = 0x00000001;
constexpr DWORD MCI_WAIT = 0x00000002;
constexpr DWORD MCI_FROM = 0x00000004;
constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
constexpr DWORD MCI_STATUS_MODE = 0x00000004;

constexpr DWORD MCI_MODE_STOP = 525;
constexpr DWORD MCI_MODE_PLAY = 526;
constexpr DWORD MCI_MODE_PAUSE = 529;

constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;

constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
constexpr MCIERROR MCIERR_INVALID_FILE = 296;
constexpr MCIERROR MCIERR_HARDWARE = 262;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;

struct MCI_GENERIC_PARMS
{
    DWORD_PTR dwCallback = 0;
};

struct MCI_OPEN_PARMS
{
    DWORD_PTR dwCallback = 0;
    MCIDEVICEID wDeviceID = 0;
    LPCSTR lpstrDeviceType = nullptr;
    LPCSTR lpstrElementName = nullptr;
    LPCSTR lpstrAlias = nullptr;
};

struct MCI_PLAY_PARMS
{
    DWORD_PTR dwCallback = 0; // the window told, with MCI_NOTIFY
    DWORD dwFrom = 0;
    DWORD dwTo = 0;
};

struct MCI_STATUS_PARMS
{
    DWORD_PTR dwCallback = 0;
    DWORD_PTR dwReturn = 0;
    DWORD dwItem = 0;
    DWORD dwTrack = 0;
};

// The sequencer's commands: MCI_OPEN (type "sequencer" and an element), MCI_PLAY (from 0 only),
// MCI_STATUS (the mode), MCI_PAUSE and MCI_CLOSE; 0 on success.
MCIERROR mciSendCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters);

namespace media {

// One play of a null sequencer: the file, when it started, and whether it played to its end.
struct NullSequencerPlay
{
    std::string file;
    uint64_t startMs = 0;
    bool ended = false;
};
std::vector<NullSequencerPlay> NullSequencerPlays();
void ClearNullSequencerPlays();

} // namespace media
} // namespace win
