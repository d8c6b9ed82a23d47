/*
 * Turns a WAV image into a format and a view of its samples, without copying them. ReadWav()
 * checks the RIFF head, then walks the chunks inside the size it declares, passing over unknown
 * ones until the data chunk. ReadFormat() fills the clip's format on the way and lets
 * IsPlayableFormat() decide on it, so a clip without an error has a playable format. Failures come
 * back as a clip carrying only its error.
 */
#include "platform/media/WavReader.h"

#include "platform/base/ByteReader.h"
#include "platform/media/WaveFormats.h"

namespace win::media {
namespace {

// Packs the first character into the lowest byte, to match an id read as a little-endian number:
// "RIFF" becomes 0x46464952. The array of 5 is four characters and the terminator, so a literal of
// another length does not compile.
constexpr DWORD FourCc(const char (&s)[5])
{
    return DWORD(BYTE(s[0])) | DWORD(BYTE(s[1])) << 8 | DWORD(BYTE(s[2])) << 16 | DWORD(BYTE(s[3])) << 24;
}

WavClip Failed(WavError error)
{
    WavClip clip;
    clip.error = error;
    return clip;
}

// The fmt chunk: the 16 bytes every format has, then cbSize and the GSM samples per block.
bool ReadFormat(std::span<const BYTE> chunk, WavClip& clip)
{
    ByteReader r(chunk);
    auto& f = clip.format;
    f.wFormatTag = r.u16();
    f.nChannels = r.u16();
    f.nSamplesPerSec = r.u32();
    f.nAvgBytesPerSec = r.u32();
    f.nBlockAlign = r.u16();
    f.wBitsPerSample = r.u16();
    if (!r.ok())
        return false;
    if (r.remaining() >= 2)
        f.cbSize = r.u16();
    if (f.wFormatTag == WAVE_FORMAT_GSM610) {
        // The samples per block are the two extra bytes that cbSize must announce and the chunk
        // must really hold.
        if (f.cbSize < 2 || r.remaining() < 2)
            return false;
        clip.samplesPerBlock = r.u16();
    }
    return IsPlayableFormat(f, clip.samplesPerBlock);
}

} // namespace

bool IsPlayableFormat(const WAVEFORMATEX& f, WORD samplesPerBlock)
{
    // wBitsPerSample is not looked at for GSM.
    if (f.wFormatTag == WAVE_FORMAT_GSM610)
        return f.nChannels == 1 && f.nSamplesPerSec == kGsmRate && f.nBlockAlign == kGsmBlockBytes &&
               f.nAvgBytesPerSec == kGsmBytesPerSecond && samplesPerBlock == kGsmBlockSamples;
    if (f.wFormatTag != WAVE_FORMAT_PCM)
        return false;
    if ((f.nChannels != 1 && f.nChannels != 2) || (f.wBitsPerSample != 8 && f.wBitsPerSample != 16))
        return false;
    if (f.nSamplesPerSec < kMinRate || f.nSamplesPerSec > kMaxRate)
        return false;
    // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes a frame, so 22050 Hz must state 88200 bytes a
    // second.
    const DWORD align = f.nChannels * f.wBitsPerSample / 8;
    return f.nBlockAlign == align && f.nAvgBytesPerSec == f.nSamplesPerSec * align;
}

WavClip ReadWav(std::span<const BYTE> image)
{
    ByteReader r(image);
    const DWORD riff = r.u32();
    const DWORD riffSize = r.u32();
    const DWORD wave = r.u32();
    if (!r.ok() || riff != FourCc("RIFF") || wave != FourCc("WAVE"))
        return Failed(WavError::NotRiff);
    // The RIFF size bounds the chunks; a size past the image is a truncated file.
    if (riffSize < 4 || riffSize > image.size() - 8)
        return Failed(WavError::BadChunk);
    // The RIFF size counts from byte 8 and includes the four bytes of "WAVE". A 46-byte image
    // states 38, which leaves 34 bytes of chunks from byte 12.
    ByteReader chunks(image.subspan(12, riffSize - 4));
    WavClip clip;
    bool haveFormat = false;
    while (chunks.remaining() > 0) {
        const DWORD id = chunks.u32();
        const DWORD size = chunks.u32();
        const auto body = chunks.bytes(size);
        // One check covers the id, the size and the body, so one to seven stray bytes at the end
        // also count as a bad chunk.
        if (!chunks.ok())
            return Failed(WavError::BadChunk);
        if (id == FourCc("fmt ")) {
            if (!ReadFormat(body, clip))
                return Failed(WavError::BadFormat);
            haveFormat = true;
        } else if (id == FourCc("data")) {
            if (!haveFormat)
                return Failed(WavError::NoFormat);
            // The image must outlive the clip. Chunks after this one are not read, and an empty
            // data chunk still succeeds.
            clip.data = body;
            return clip;
        }
        // Chunks are padded to even sizes; the last one may lack its pad byte.
        if (size % 2 && chunks.remaining() > 0)
            chunks.skip(1);
    }
    return Failed(haveFormat ? WavError::NoData : WavError::NoFormat);
}

} // namespace win::media
