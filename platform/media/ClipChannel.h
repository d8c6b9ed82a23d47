#pragma once
// A clip channel: it owns a copy of the clip, the wave-out device it plays on (through the
// mapper, so GSM clips play too) and the header of its one buffer. A new clip stops the old one;
// the device is closed when the next clip or a stop comes. PlaySound plays on the process's one
// channel; a player that must not cut other players' clips off holds a channel of its own.

#include "platform/media/Media.h"
#include "platform/media/WavReader.h"

#include <mutex>
#include <vector>

namespace win::media {

class ClipChannel
{
public:
    // The process's channel, behind PlaySound.
    static ClipChannel& instance();

    ClipChannel();
    ~ClipChannel();
    ClipChannel(const ClipChannel&) = delete;
    ClipChannel& operator=(const ClipChannel&) = delete;

    // image: a whole RIFF WAVE image. FALSE when SND_NOSTOP found a clip playing, or the clip
    // does not read or open (then nothing plays, the old clip stopped).
    BOOL play(std::span<const BYTE> image, DWORD flags);
    void stop();

private:
    bool playing() const;
    void stopLocked();

    mutable std::mutex m_mutex;
    HANDLE m_done; // auto-reset: set by the device on open and when the clip's buffer comes back
    HWAVEOUT m_device = nullptr;
    WAVEHDR m_header;
    std::vector<BYTE> m_data;
};

} // namespace win::media
