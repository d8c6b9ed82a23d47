#pragma once
// GSM 6.10 in the WAV block form the wave mapper uses: 320 samples of 16-bit 8 kHz mono PCM to
// 65 bytes (two frames, the second starting in the middle of byte 32), over libgsm with its WAV49
// option. Each object keeps one codec state, so a stream is coded block after block by one object.

#include <cstddef>
#include <cstdint>
#include <span>

struct gsm_state;

namespace win::media {

class GsmEncoder
{
public:
    GsmEncoder();
    ~GsmEncoder();
    GsmEncoder(const GsmEncoder&) = delete;
    GsmEncoder& operator=(const GsmEncoder&) = delete;

    // samples: 320; block: 65 bytes.
    void encodeBlock(std::span<const int16_t, 320> samples, std::span<uint8_t, 65> block);

private:
    gsm_state* m_state;
};

class GsmDecoder
{
public:
    GsmDecoder();
    ~GsmDecoder();
    GsmDecoder(const GsmDecoder&) = delete;
    GsmDecoder& operator=(const GsmDecoder&) = delete;

    // Any 65 bytes decode to 320 samples (the WAV form has no frame signature to refuse).
    void decodeBlock(std::span<const uint8_t, 65> block, std::span<int16_t, 320> samples);

    // Decodes the whole blocks of bytes to 16-bit PCM, appended to out; the trailing bytes that
    // make no whole block are dropped. Answers the blocks decoded.
    size_t decodeBlocks(std::span<const uint8_t> bytes, std::span<uint8_t> out);

private:
    gsm_state* m_state;
};

} // namespace win::media
