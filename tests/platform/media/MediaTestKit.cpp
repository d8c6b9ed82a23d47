/*
 * Builds WAV images in memory, takes their sample data back out, and decodes MP3 files to 16-bit
 * PCM as a reference. The WAV writer appends little-endian fields and four-letter tags to a
 * growing byte vector, while the reader walks the chunks by their sizes. Nothing is kept between
 * calls.
 */
#include "MediaTestKit.h"

#include <mpg123.h>

#include <fstream>
#include <iterator>

namespace mediatest {
namespace {

// Writes the low byte first whatever the host's order: 0x1234 in 2 bytes becomes 34 12.
void PutLe(Bytes& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void PutTag(Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

} // namespace

std::string FixturePath(const std::string& name)
{
    return std::string(ZX_MEDIA_FIXTURES) + "/" + name;
}

Bytes ReadFixture(const std::string& name)
{
    // A file that cannot be opened gives an empty result, not an error.
    std::ifstream in(FixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes DataChunk(const Bytes& wav)
{
    // The first 12 bytes are "RIFF", the size and "WAVE"; chunks follow.
    size_t pos = 12;
    while (pos + 8 <= wav.size()) {
        // The top byte is widened before its shift so that it cannot run into the sign bit of an
        // int.
        const uint32_t size =
            wav[pos + 4] | wav[pos + 5] << 8 | wav[pos + 6] << 16 | uint32_t(wav[pos + 7]) << 24;
        if (std::equal(wav.begin() + pos, wav.begin() + pos + 4, "data"))
            return Bytes(wav.begin() + pos + 8, wav.begin() + pos + 8 + size);
        // Chunks are padded to an even length that their size leaves out: a size of 3 advances 8 +
        // 3 + 1 = 12 bytes.
        pos += 8 + size + (size & 1);
    }
    return {};
}

Bytes PcmWav(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data)
{
    Bytes out;
    const uint16_t align = uint16_t(channels * bits / 8);
    PutTag(out, "RIFF");
    // The 36 is what follows this field before the samples: 4 for "WAVE", 24 for the whole "fmt "
    // chunk and 8 for the data header.
    PutLe(out, uint32_t(36 + data.size()), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * align, 4);
    PutLe(out, align, 2);
    PutLe(out, bits, 2);
    PutTag(out, "data");
    PutLe(out, uint32_t(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes PcmPattern(uint16_t channels, uint16_t bits, size_t frames)
{
    Bytes out;
    // Counts samples, not frames, so the channels of one frame get different values.
    for (size_t i = 0; i < frames * channels; ++i) {
        if (bits == 8)
            out.push_back(uint8_t(0x80 + (i * 7) % 97));
        else
            PutLe(out, uint16_t(int16_t((i * 1237) % 20011 - 10005)), 2);
    }
    return out;
}

Mp3Decode DecodeMp3File(const std::string& path)
{
    Mp3Decode out;
    mpg123_init();
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted formats, then allows 16-bit output alone at every rate, mono or stereo,
    // so the file keeps its own rate and channels.
    mpg123_format_none(h);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, path.c_str()) == MPG123_OK) {
        uint8_t buffer[8192];
        for (;;) {
            size_t done = 0;
            const int r = mpg123_read(h, buffer, sizeof buffer, &done);
            // Appended before the result is examined, as the last read can return bytes along with
            // its end code.
            out.pcm.insert(out.pcm.end(), buffer, buffer + done);
            if (r == MPG123_NEW_FORMAT) {
                int encoding = 0;
                mpg123_getformat(h, &out.rate, &out.channels, &encoding);
            } else if (r != MPG123_OK) {
                break;
            }
        }
        mpg123_close(h);
    }
    mpg123_delete(h);
    return out;
}

} // namespace mediatest
