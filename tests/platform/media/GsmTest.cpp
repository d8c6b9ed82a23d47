// GSM 6.10 in its 65-byte WAV blocks, against sox. The fixtures come from
// tools/mediafixtures/make_media_fixtures.sh:
//   sox chirp8k.wav -e gsm-full-rate chirp8k-gsm.wav                          (the golden blocks)
//   sox chirp8k-gsm.wav -e signed-integer -b 16 chirp8k-gsm-decoded.wav     (sox's decode)

#include "MediaTestKit.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/media/GsmCodec.h"
#include "platform/media/Media.h"
#include "platform/media/NullAudio.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace win;
using mediatest::Bytes;

namespace {

// The first golden block as sox wrote it.
constexpr uint8_t kFirstGoldenBlock[65] = {0xc8, 0xcc, 0xa1, 0x1a, 0x85, 0x42, 0x81, 0xec, 0x94,
                                           0xac, 0x36, 0xe5, 0x82, 0x20, 0x1a, 0xcb, 0x6d, 0x63,
                                           0x09, 0x44, 0x40, 0x59, 0xdd, 0x45, 0xb4, 0x59, 0xe6,
                                           0x40, 0x63, 0x29, 0xad, 0x5d, 0x94, 0xdc, 0xfc, 0xa9};

// Reinterprets the bytes in host order, so the little-endian WAV data reads correctly on a
// little-endian machine. An odd last byte would be dropped by the division.
std::vector<int16_t> Samples(const Bytes& pcm)
{
    std::vector<int16_t> out(pcm.size() / 2);
    std::memcpy(out.data(), pcm.data(), out.size() * 2);
    return out;
}

TEST(GsmCodecTest, OurBlocksEqualSoxsBlocksByteForByte)
{
    const auto samples = Samples(mediatest::DataChunk(mediatest::ReadFixture("chirp8k.wav")));
    const Bytes golden = mediatest::DataChunk(mediatest::ReadFixture("chirp8k-gsm.wav"));
    // 3200 samples make ten blocks of 320, and ten blocks of 65 bytes make 650. The loop below
    // relies on both sizes to stay inside its buffers.
    ASSERT_EQ(samples.size(), 3200u);
    ASSERT_EQ(golden.size(), 650u);
    // Only the 36 bytes spelled out in the array are compared, because the rest of its 65 are
    // zero-filled and not sox's.
    ASSERT_TRUE(
        std::equal(std::begin(kFirstGoldenBlock), std::begin(kFirstGoldenBlock) + 36, golden.begin()));
    // One encoder serves all ten blocks, since GSM 6.10 predicts from earlier frames. A fresh
    // encoder per block would part from sox's stream after the first.
    media::GsmEncoder encoder;
    Bytes ours(golden.size());
    for (size_t b = 0; b < 10; ++b)
        encoder.encodeBlock(std::span<const int16_t, 320>(samples.data() + b * 320, 320),
                            std::span<uint8_t, 65>(ours.data() + b * 65, 65));
    EXPECT_EQ(ours, golden);
}

TEST(GsmCodecTest, DecodingSoxsFileEqualsSoxsDecode)
{
    const Bytes blocks = mediatest::DataChunk(mediatest::ReadFixture("chirp8k-gsm.wav"));
    const Bytes soxDecode = mediatest::DataChunk(mediatest::ReadFixture("chirp8k-gsm-decoded.wav"));
    media::GsmDecoder decoder;
    // Each 65-byte block decodes to 320 samples of 2 bytes, hence 640 bytes per block.
    Bytes ours(10 * 640);
    EXPECT_EQ(decoder.decodeBlocks(blocks, ours), 10u);
    EXPECT_EQ(ours, soxDecode);
}

class GsmDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override { clock::UseVirtual(); }
    void TearDown() override { clock::UseReal(); }
    // The rate follows from the block: 8000 / 320 = 25 blocks a second, times 65 bytes gives 1625.
    // The 2 counts the extra bytes after the base format, which hold the 320 samples per block.
    GSM610WAVEFORMAT gsm{{WAVE_FORMAT_GSM610, 1, 8000, 1625, 65, 0, 2}, 320};
};

TEST_F(GsmDeviceTest, RecordingFillsEach256ByteBufferWithThreeWholeBlocks)
{
    media::UseNullAudio(mediatest::ReadFixture("chirp8k.wav"));
    const Bytes golden = mediatest::DataChunk(mediatest::ReadFixture("chirp8k-gsm.wav"));
    HANDLE done = CreateEvent(FALSE, FALSE);
    HWAVEIN device = nullptr;
    ASSERT_EQ(
        waveInOpen(&device, WAVE_MAPPER, &gsm.wfx, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT),
        MMSYSERR_NOERROR);
    // The voice thread's way: at most three 256-byte buffers queued.
    uint8_t storage[3][256];
    // Zeroed headers start with WHDR_DONE clear, which the wait loop below depends on.
    WAVEHDR headers[3]{};
    for (int i = 0; i < 3; ++i) {
        headers[i].lpData = reinterpret_cast<LPSTR>(storage[i]);
        // 256 / 65 leaves room for three whole blocks, 195 bytes. The other 61 bytes stay unused
        // because a block is not split between buffers.
        headers[i].dwBufferLength = 256;
        ASSERT_EQ(waveInPrepareHeader(device, &headers[i], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInAddBuffer(device, &headers[i], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    const uint64_t start = clock::NowMs();
    ASSERT_EQ(waveInStart(device), MMSYSERR_NOERROR);
    // A wake does not say which buffer finished, so the flag of the last one queued decides.
    // Buffers fill in queue order, so once it is done the first two are as well.
    while (!(headers[2].dwFlags & WHDR_DONE))
        WaitForSingleObject(done, INFINITE);
    // Nine blocks of 320 samples are 2880 samples, which last 360 ms at 8 kHz.
    EXPECT_GE(clock::NowMs() - start, 360u) << "three buffers of 120 ms at the real rate";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(headers[i].dwBytesRecorded, 195u) << i;
        // The buffers carry one unbroken stream: the second starts at golden byte 195 and the
        // third at 390, so a block lost or an encoder restarted between buffers would show here.
        EXPECT_TRUE(std::equal(storage[i], storage[i] + 195, golden.begin() + i * 195)) << i;
    }
    EXPECT_EQ(waveInReset(device), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(device), MMSYSERR_NOERROR);
    CloseHandle(done);
}

TEST_F(GsmDeviceTest, PlaybackDecodesWholeBlocksAndDropsTheRest)
{
    media::UseNullAudio();
    const Bytes golden = mediatest::DataChunk(mediatest::ReadFixture("chirp8k-gsm.wav"));
    const Bytes soxDecode = mediatest::DataChunk(mediatest::ReadFixture("chirp8k-gsm-decoded.wav"));
    HANDLE done = CreateEvent(FALSE, FALSE);
    HWAVEOUT device = nullptr;
    ASSERT_EQ(
        waveOutOpen(&device, WAVE_MAPPER, &gsm.wfx, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT),
        MMSYSERR_NOERROR);
    Bytes data(golden.begin(), golden.begin() + 200); // three blocks and 5 bytes
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(data.data());
    header.dwBufferLength = 200;
    waveOutPrepareHeader(device, &header, sizeof header);
    waveOutWrite(device, &header, sizeof header);
    // The data and its header belong to this function and must outlive the playback, so the flag
    // is awaited before the device is closed.
    while (!(header.dwFlags & WHDR_DONE))
        WaitForSingleObject(done, INFINITE);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    const auto played = media::NullPlaybacks();
    ASSERT_EQ(played.size(), 1u);
    // What reaches the null device is the decoded 16-bit PCM, not the GSM format the device was
    // opened with.
    EXPECT_EQ(played[0].format, (media::PcmFormat{8000, 1, 16}));
    EXPECT_EQ(played[0].pcm.size(), 960u * 2) << "960 samples";
    // Decoding depends only on earlier blocks, so three blocks must equal the first 1920 bytes of
    // sox's decode of all ten. The 5 spare bytes add no sound.
    EXPECT_EQ(played[0].pcm, Bytes(soxDecode.begin(), soxDecode.begin() + 1920));
    CloseHandle(done);
}

} // namespace
