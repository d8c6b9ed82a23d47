#pragma once
// One pass of libmpg123 over an MPEG audio clip held in memory, to 16-bit PCM. The clip is shared
// with the player that owns it, so the decoder never reads a buffer a caller may change.

#include "platform/base/WinTypes.h"
#include "platform/media/WaveFormats.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

struct mpg123_handle_struct;

namespace win::media {

using Mp3Clip = std::shared_ptr<const std::vector<BYTE>>;

class Mp3Stream
{
public:
    explicit Mp3Stream(Mp3Clip clip);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Fills out with whole frames of PCM; answers the bytes written, 0 at the end of the clip or
    // when it does not decode.
    size_t read(std::span<BYTE> out);
    // The PCM format, once read() has met the first frame.
    std::optional<PcmFormat> format() const { return m_format; }

private:
    static long ReadClip(void* self, void* buffer, size_t size);
    static long SeekClip(void* self, long offset, int whence);

    Mp3Clip m_clip;
    size_t m_pos = 0;
    mpg123_handle_struct* m_handle = nullptr;
    std::optional<PcmFormat> m_format;
    bool m_ended = false;
};

} // namespace win::media
