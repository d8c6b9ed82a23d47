/*
 * Decodes a clip in memory by serving libmpg123 through reader callbacks. The constructor sets the
 * allowed output formats before it opens the handle, then ReadClip and SeekClip supply the bytes
 * and share m_pos. A failed setup sets m_ended, the same flag read sets at the end, so a stream
 * that cannot decode simply reads as empty.
 */
#include "platform/media/Mp3Stream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace win::media {
namespace {

void InitMpg123()
{
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

} // namespace

Mp3Stream::Mp3Stream(Mp3Clip clip) : m_clip(std::move(clip))
{
    InitMpg123();
    m_handle = mpg123_new(nullptr, nullptr);
    if (!m_handle) {
        m_ended = true;
        return;
    }
    mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate, always 16-bit signed: the wave device plays that.
    mpg123_format_none(m_handle);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(m_handle, ReadClip, SeekClip, nullptr) != MPG123_OK ||
        mpg123_open_handle(m_handle, this) != MPG123_OK)
        m_ended = true;
}

Mp3Stream::~Mp3Stream()
{
    if (m_handle) {
        mpg123_close(m_handle);
        mpg123_delete(m_handle);
    }
}

long Mp3Stream::ReadClip(void* self, void* buffer, size_t size)
{
    auto* s = static_cast<Mp3Stream*>(self);
    // SeekClip keeps m_pos within the clip, so the subtraction cannot wrap; at the end it gives 0,
    // which the library takes as end of file.
    const size_t n = std::min(size, s->m_clip->size() - s->m_pos);
    std::memcpy(buffer, s->m_clip->data() + s->m_pos, n);
    s->m_pos += n;
    return long(n);
}

long Mp3Stream::SeekClip(void* self, long offset, int whence)
{
    auto* s = static_cast<Mp3Stream*>(self);
    const long size = long(s->m_clip->size());
    const long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? long(s->m_pos) : size;
    const long to = base + offset;
    // Seeking -128 from the end of a 1000-byte clip gives 872. A target outside the clip leaves
    // the position as it was.
    if (to < 0 || to > size)
        return -1;
    s->m_pos = size_t(to);
    return to;
}

size_t Mp3Stream::read(std::span<BYTE> out)
{
    size_t filled = 0;
    while (!m_ended && filled < out.size()) {
        size_t done = 0;
        const int result = mpg123_read(m_handle, out.data() + filled, out.size() - filled, &done);
        filled += done;
        // A new format is a report, not an error: the loop goes on to read the samples that
        // follow.
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(m_handle, &rate, &channels, &encoding);
            // The device keeps the first format; a clip that changes it stops there.
            const PcmFormat format{DWORD(rate), WORD(channels), 16};
            if (m_format && !(*m_format == format))
                m_ended = true;
            m_format = format;
        } else if (result != MPG123_OK) {
            // The end of the clip and decoding errors both arrive here; bytes delivered by the
            // same call are already counted in filled.
            m_ended = true;
        }
    }
    return filled;
}

} // namespace win::media
