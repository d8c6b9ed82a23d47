#include "platform/media/GsmCodec.h"

#include "platform/media/WaveFormats.h"

#include <gsm.h>

#include <cstring>

namespace win::media {
namespace {

gsm MakeWav49State()
{
    gsm state = gsm_create();
    int on = 1;
    gsm_option(state, GSM_OPT_WAV49, &on);
    return state;
}

// The WAV form's first frame takes 32 bytes and half of byte 32; libgsm tracks which half it is
// in, so the two frames of a block always go through one state in order.
constexpr size_t kSecondFrameOffset = 32;
constexpr size_t kSecondFrameOffsetDecode = 33;
constexpr size_t kFrameSamples = 160;

} // namespace

GsmEncoder::GsmEncoder() : m_state(MakeWav49State()) {}

GsmEncoder::~GsmEncoder()
{
    gsm_destroy(m_state);
}

void GsmEncoder::encodeBlock(std::span<const int16_t, 320> samples, std::span<uint8_t, 65> block)
{
    // libgsm takes non-const sample pointers but does not write them.
    gsm_signal in[kGsmBlockSamples];
    std::memcpy(in, samples.data(), sizeof in);
    gsm_encode(m_state, in, block.data());
    gsm_encode(m_state, in + kFrameSamples, block.data() + kSecondFrameOffset);
}

GsmDecoder::GsmDecoder() : m_state(MakeWav49State()) {}

GsmDecoder::~GsmDecoder()
{
    gsm_destroy(m_state);
}

void GsmDecoder::decodeBlock(std::span<const uint8_t, 65> block, std::span<int16_t, 320> samples)
{
    gsm_byte in[kGsmBlockBytes];
    std::memcpy(in, block.data(), sizeof in);
    gsm_decode(m_state, in, samples.data());
    gsm_decode(m_state, in + kSecondFrameOffsetDecode, samples.data() + kFrameSamples);
}

size_t GsmDecoder::decodeBlocks(std::span<const uint8_t> bytes, std::span<uint8_t> out)
{
    constexpr size_t blockPcmBytes = kGsmBlockSamples * 2;
    const size_t blocks = std::min(bytes.size() / kGsmBlockBytes, out.size() / blockPcmBytes);
    for (size_t i = 0; i < blocks; ++i) {
        int16_t samples[kGsmBlockSamples];
        decodeBlock(std::span<const uint8_t, 65>(bytes.data() + i * kGsmBlockBytes, kGsmBlockBytes), samples);
        std::memcpy(out.data() + i * blockPcmBytes, samples, blockPcmBytes);
    }
    return blocks;
}

} // namespace win::media
