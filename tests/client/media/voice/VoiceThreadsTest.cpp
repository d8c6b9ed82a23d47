#include "client/media/peer/PeerFrame.h"
#include "client/media/peer/PeerLink.h"
#include "client/media/peer/PeerMessages.h"
#include "client/media/voice/CVoiceListen.h"
#include "client/media/voice/CVoiceTalk.h"
#include "platform/base/Clock.h"
#include "platform/base/Trace.h"
#include "platform/media/NullAudio.h"
#include "testing/support/Deadline.h"
#include "testing/support/MessageThreads.h"
#include "tests/client/media/PeerTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace voice {
namespace {

using mediatest::Bytes;
using mediatest::ConnectedPair;
using mediatest::DialogStandIn;

constexpr size_t kGsmBlock = 65;
// Three blocks make a payload of 3 * 65 = 195 bytes.
constexpr size_t kBlocksPerBuffer = 3;

// The clock and the audio device are set for the whole process, so the fixture puts both back
// after each test; otherwise the next test would inherit them.
class VoiceThreadsTest : public testing::Test
{
protected:
    void SetUp() override { win::clock::UseVirtual(); }
    void TearDown() override
    {
        win::media::UseDefaultAudio();
        win::clock::UseReal();
    }
};

TEST_F(VoiceThreadsTest, TalkThreadSendsThreeGsmBlocksAFrameAndEndsAfterAStop)
{
    win::media::UseNullAudio(mediatest::MediaFixture("chirp8k.wav"));
    const Bytes gsm = mediatest::DataChunk(mediatest::MediaFixture("chirp8k-gsm.wav"));
    // Three frames are compared below, so the reference must hold at least 3 * 195 = 585 bytes; a
    // shorter one would send the iterators past its end.
    ASSERT_GE(gsm.size(), 3 * kBlocksPerBuffer * kGsmBlock);
    // A failed ASSERT in here leaves only the lambda; the test body after RunOnThread still runs.
    win::test::RunOnThread([&] {
        ASSERT_TRUE(win::AfxSocketInit());
        DialogStandIn dialog;
        auto link = std::make_shared<peer::PeerLink>(dialog.hwnd);
        ConnectedPair pair(1);
        ASSERT_TRUE(CVoiceTalk::Start(link, pair.handed));

        std::vector<Bytes> frames = pair.ReceiveFrames(3);
        ASSERT_EQ(frames.size(), 3u);
        for (size_t i = 0; i < frames.size(); ++i) {
            // Frame 1, for example, must equal bytes 195 to 389 of the reference: nothing skipped
            // or repeated between frames.
            const size_t at = i * kBlocksPerBuffer * kGsmBlock;
            EXPECT_EQ(frames[i],
                      Bytes(gsm.begin() + long(at), gsm.begin() + long(at + kBlocksPerBuffer * kGsmBlock)))
                << "frame " << i;
        }
        // Messages posted to the dialog are counted only once this thread has pumped them.
        win::test::PumpPending();
        EXPECT_EQ(dialog.Count(peer::WM_PEER_CONNECTED), 1);
        // At least, not exactly: the talk thread keeps sending while the test looks, so more than
        // the three frames read may be counted.
        EXPECT_GE(link->bytesSent.load(), 3 * (kBlocksPerBuffer * kGsmBlock + peer::kFrameHeaderSize));

        win::PostThreadMessage(link->talkThread, peer::WM_VOICE_STOP, 0, 0);
        char rest[256];
        // Reads away the frames sent before the stop took effect; a result of zero or less means
        // that the connection has ended.
        while (pair.near->Receive(rest, sizeof rest) > 0) {
        }
        // The count below must be zero for good, so the thread has to be over and its last
        // messages pumped before it is read.
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
        win::test::PumpPending();
        // Our own stop closed the connection: that is no peer's close.
        EXPECT_EQ(dialog.Count(peer::WM_PEER_CLOSED), 0);
    });
}

TEST_F(VoiceThreadsTest, TalkThreadTellsThePeersCloseToTheDialog)
{
    win::media::UseNullAudio(mediatest::MediaFixture("chirp8k.wav"));
    win::test::RunOnThread([&] {
        ASSERT_TRUE(win::AfxSocketInit());
        DialogStandIn dialog;
        auto link = std::make_shared<peer::PeerLink>(dialog.hwnd);
        {
            // The pair lives only in this block; leaving the block takes the near end away, and
            // that is the close the talk thread has to notice.
            ConnectedPair pair(2);
            ASSERT_TRUE(CVoiceTalk::Start(link, pair.handed));
            // One frame received proves that the thread is up and sending before the connection
            // goes.
            ASSERT_EQ(pair.ReceiveFrames(1).size(), 1u);
        }
        ASSERT_TRUE(
            mediatest::PumpUntil([&] { return dialog.Count(peer::WM_PEER_CLOSED) > 0; }, "the close"));
        win::PostThreadMessage(link->talkThread, peer::WM_VOICE_STOP, 0, 0);
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
        win::test::PumpPending();
        // Counted again after the thread's end, so that a second close message caused by the stop
        // would show.
        EXPECT_EQ(dialog.Count(peer::WM_PEER_CLOSED), 1);
    });
}

TEST_F(VoiceThreadsTest, ListenThreadPlaysEachPayloadAndCountsItWithItsHeader)
{
    win::media::UseNullAudio();
    const Bytes gsm = mediatest::DataChunk(mediatest::MediaFixture("chirp8k-gsm.wav"));
    const Bytes decoded = mediatest::DataChunk(mediatest::MediaFixture("chirp8k-gsm-decoded.wav"));
    constexpr size_t kPayload = kBlocksPerBuffer * kGsmBlock;
    constexpr size_t kSamplesPerBlock = 320;
    win::test::RunOnThread([&] {
        ASSERT_TRUE(win::AfxSocketInit());
        DialogStandIn dialog;
        auto link = std::make_shared<peer::PeerLink>(dialog.hwnd);
        ConnectedPair pair(3);
        ASSERT_TRUE(CVoiceListen::Start(link, pair.handed));
        for (size_t i = 0; i < 2; ++i) {
            std::vector<uint8_t> frame =
                peer::EncodePeerFrame(std::span(gsm.data() + i * kPayload, kPayload));
            // A short send would leave half a frame on the stream and make the waits below time
            // out for the wrong reason.
            ASSERT_EQ(pair.near->Send(frame.data(), int(frame.size())), int(frame.size()));
        }
        // An empty frame plays nothing and is not counted.
        std::vector<uint8_t> empty = peer::EncodePeerFrame({});
        ASSERT_EQ(pair.near->Send(empty.data(), int(empty.size())), int(empty.size()));
        ASSERT_TRUE(mediatest::PumpUntil(
            [&] { return link->bytesReceived.load() >= 2 * (kPayload + peer::kFrameHeaderSize); },
            "both frames"));
        // 2 frames * 3 blocks * 320 samples * 2 bytes per 16-bit sample = 3840 bytes.
        const size_t pcmBytes = 2 * kBlocksPerBuffer * kSamplesPerBlock * 2;
        // Bytes are counted and played in separate steps, so the counter reaching its value does
        // not yet mean that the device has the sound.
        ASSERT_TRUE(mediatest::PumpUntil(
            [&] {
                return !win::media::NullPlaybacks().empty() &&
                       win::media::NullPlaybacks()[0].pcm.size() >= pcmBytes;
            },
            "both frames played"));
        // The wait above asked for at least this much; equality shows that the empty frame's
        // header was not added.
        EXPECT_EQ(link->bytesReceived.load(), 2 * (kPayload + peer::kFrameHeaderSize));
        win::PostThreadMessage(link->listenThread, peer::WM_VOICE_STOP, 0, 0);
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
        // Any box text the thread left for the dialog is a failure here, and is printed as its
        // message.
        for (auto& b : link->TakeBoxes())
            ADD_FAILURE() << b;

        const auto played = win::media::NullPlaybacks();
        // One playback for both payloads: the device is opened once and kept, not reopened for
        // each frame.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_TRUE(played[0].closed);
        ASSERT_EQ(played[0].pcm.size(), pcmBytes);
        EXPECT_EQ(played[0].pcm, Bytes(decoded.begin(), decoded.begin() + long(pcmBytes)));
    });
}

// A frame announcing more than the 4096-byte payload buffer ends the connection: the sender sees
// it close, and nothing of it is played or counted.
TEST_F(VoiceThreadsTest, OversizeFrameClosesTheConnection)
{
    win::media::UseNullAudio();
    win::test::RunOnThread([&] {
        ASSERT_TRUE(win::AfxSocketInit());
        DialogStandIn dialog;
        auto link = std::make_shared<peer::PeerLink>(dialog.hwnd);
        ConnectedPair pair(4);
        ASSERT_TRUE(CVoiceListen::Start(link, pair.handed));
        // Just one payload byte follows the header, so the close has to come from the announced
        // length and not from the amount received.
        const uint8_t oversize[] = {0x0A, 0x10, 0, 0, 0x02, 0x01, 0x10, 0, 0, 'x'};
        ASSERT_EQ(pair.near->Send(oversize, int(sizeof oversize)), int(sizeof oversize));
        char rest[16];
        // Blocks until the other side closes. Zero is an orderly close and a negative result a
        // reset; either will do.
        EXPECT_LE(pair.near->Receive(rest, sizeof rest), 0);
        win::PostThreadMessage(link->listenThread, peer::WM_VOICE_STOP, 0, 0);
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
        EXPECT_EQ(link->bytesReceived.load(), 0u);
    });
}

// The process's resident memory, from the second field of Linux's statm, which counts pages: 2560
// pages of 4096 bytes give 10 MB. The first field is read only to get past it. Gives 0 when the
// file can't be read.
size_t ResidentBytes()
{
    size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// A partner that sends far faster than the device plays (here 100 MB as fast as loopback takes
// it) costs the member at most half a second of speech; when its overrun lasts three seconds,
// the connection closes.
TEST_F(VoiceThreadsTest, AFloodedCallKeepsMemoryBoundedAndClosesAfterAFewSeconds)
{
    // Replaces the fixture's virtual clock: the overrun has to last real seconds while real bytes
    // flow.
    win::clock::UseReal();
    win::media::UseNullAudio();
    std::vector<std::string> traces;
    std::mutex tracesMutex;
    // Trace lines may come from the listen thread while this one runs, so the list is guarded by
    // the mutex.
    win::trace::SetCallback([&](std::string_view line) {
        std::lock_guard lock(tracesMutex);
        traces.emplace_back(line);
    });
    constexpr size_t kFlood = 100u << 20;
    constexpr size_t kPayload = 256;
    win::test::RunOnThread([&] {
        ASSERT_TRUE(win::AfxSocketInit());
        DialogStandIn dialog;
        auto link = std::make_shared<peer::PeerLink>(dialog.hwnd);
        ConnectedPair pair(5);
        ASSERT_TRUE(CVoiceListen::Start(link, pair.handed));
        Bytes chunk;
        // 256 frames of 256 payload bytes go out per send, 65,536 bytes of speech plus headers, so
        // that the sending loop is not slowed by many small calls.
        for (size_t i = 0; i < 256; ++i) {
            const Bytes payload(kPayload, uint8_t(i));
            const Bytes frame = peer::EncodePeerFrame(payload);
            chunk.insert(chunk.end(), frame.begin(), frame.end());
        }
        // Taken after the chunk is built, so that the test's own buffer is not counted as growth.
        const size_t before = ResidentBytes();
        const uint64_t start = win::clock::NowMs();
        size_t sent = 0;
        bool closed = false;
        while (!closed && sent < kFlood) {
            // A send that fails or takes only part of the chunk is read as the connection having
            // closed.
            closed = pair.near->Send(chunk.data(), int(chunk.size())) != int(chunk.size());
            sent += closed ? 0 : chunk.size();
        }
        // All sent before the overrun lasted long enough: keep it going until the close.
        while (!closed && win::clock::NowMs() - start < uint64_t(win::test::ScaledMs(10 * kVoiceOverrunCloseMs))) {
            // A chunk each 50 ms is still about 1.3 MB a second, while speech plays at 195 bytes
            // per 120 ms, so the overrun can't end in this loop.
            closed = pair.near->Send(chunk.data(), int(chunk.size())) != int(chunk.size());
            win::Sleep(50);
        }
        const uint64_t elapsed = win::clock::NowMs() - start;
        EXPECT_TRUE(closed) << "still open after " << elapsed << " ms and " << sent << " bytes";
        // The clock was read before the first byte went out, so the overrun can't be older than
        // elapsed; a smaller value would mean a close that came too early.
        EXPECT_GE(elapsed, kVoiceOverrunCloseMs);
        EXPECT_LT(ResidentBytes() - std::min(before, ResidentBytes()), 16u << 20) << sent << " bytes sent";
        win::PostThreadMessage(link->listenThread, peer::WM_VOICE_STOP, 0, 0);
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
        for (auto& b : link->TakeBoxes())
            ADD_FAILURE() << b;
    });
    // The callback holds references to traces and its mutex, so it must be gone before they are
    // destroyed.
    win::trace::ResetToEnvironment();
    std::lock_guard lock(tracesMutex);
    EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [](const std::string& line) {
        return line.find("voice: ") == 0 && line.find("bytes of speech dropped") != std::string::npos &&
               line.find("connection closed") != std::string::npos;
    })) << (traces.empty() ? "no trace" : traces.back());
}

TEST_F(VoiceThreadsTest, PayloadsAreDroppedWhileNothingPlays)
{
    auto link = std::make_shared<peer::PeerLink>(nullptr);
    // Never started, so there is no device to play on and no thread; AddVoiceBuffer is called
    // directly.
    CVoiceListen notStarted(link, win::INVALID_SOCKET);
    const uint8_t payload[] = {1, 2, 3};
    // True here does not mean played: the payload is accepted and dropped, and the counter stays
    // at zero. Only the empty payload is refused.
    EXPECT_TRUE(notStarted.AddVoiceBuffer(payload));
    EXPECT_FALSE(notStarted.AddVoiceBuffer({}));
    EXPECT_EQ(link->bytesReceived.load(), 0u);
}

} // namespace
} // namespace voice
