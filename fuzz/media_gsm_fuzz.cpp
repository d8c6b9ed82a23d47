// GSM 6.10 decoding of any blocks (the bytes a peer sends in a voice call), then encoding what came
// out: whole blocks only, never past either buffer.

#include "platform/media/GsmCodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    win::media::GsmDecoder decoder;
    std::vector<uint8_t> pcm(size / 65 * 640);
    const size_t blocks = decoder.decodeBlocks({data, size}, pcm);
    if (blocks != size / 65)
        __builtin_trap();
    win::media::GsmEncoder encoder;
    std::vector<int16_t> samples(320);
    uint8_t block[65];
    for (size_t b = 0; b < blocks; ++b) {
        for (size_t i = 0; i < 320; ++i)
            samples[i] = int16_t(pcm[b * 640 + 2 * i] | pcm[b * 640 + 2 * i + 1] << 8);
        encoder.encodeBlock(std::span<const int16_t, 320>(samples.data(), 320), block);
    }
    return 0;
}
