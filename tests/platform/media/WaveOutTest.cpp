/*
 * Plays buffers through the wave output functions on the null audio backend, with a virtual clock
 * in place of real time. The fixture opens a device whose function callback appends each message
 * to a mutex-guarded log, and the test thread waits on that log before it checks order, times,
 * threads and header flags. After the device is closed, the playbacks recorded by the backend show
 * which bytes were really played. Format checks go through query opens, which must leave no
 * playback behind.
 */
#include "MediaTestKit.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/media/Media.h"
#include "platform/media/NullAudio.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using namespace win;

namespace {

// What a function callback saw: the message, the header, when and on which thread.
struct WaveOutCall
{
    UINT message;
    WAVEHDR* header;
    uint64_t atMs;
    DWORD threadId;
};

struct WaveOutCallLog
{
    std::mutex mutex;
    std::vector<WaveOutCall> calls;
    // Both flags are FALSE, so the event starts unsignalled and one wait consumes the signal.
    // Several callbacks may therefore merge into a single wake-up, which is why waitFor counts the
    // log again after each wait.
    HANDLE changed = CreateEvent(FALSE, FALSE);
    ~WaveOutCallLog() { CloseHandle(changed); }

    // Returns a copy, so callers can walk it without the lock while further callbacks are still
    // being appended.
    std::vector<WaveOutCall> snapshot()
    {
        std::lock_guard lock(mutex);
        return calls;
    }
    size_t count(UINT message)
    {
        size_t n = 0;
        for (const auto& c : snapshot())
            n += c.message == message;
        return n;
    }
    // Waits on the platform clock, so the virtual clock jumps to the device's next deadline.
    void waitFor(UINT message, size_t n)
    {
        // The count is checked before each wait, so messages logged before the call are enough to
        // end it. n is the total since the log was created, not the number of new messages.
        while (count(message) < n)
            WaitForSingleObject(changed, INFINITE);
    }
};

void CALLBACK_Record(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR header, DWORD_PTR)
{
    auto* log = reinterpret_cast<WaveOutCallLog*>(instance);
    {
        // The lock ends before SetEvent, so a waiter that wakes does not run straight into a mutex
        // still held here.
        std::lock_guard lock(log->mutex);
        log->calls.push_back(
            {message, reinterpret_cast<WAVEHDR*>(header), clock::NowMs(), GetCurrentThreadId()});
    }
    SetEvent(log->changed);
}

// 8000 samples a second of 2 bytes each make 16000 bytes a second, or 16 bytes per millisecond.
// The buffer sizes and the cut position in the reset test rest on that figure.
constexpr WAVEFORMATEX kMono16At8k{WAVE_FORMAT_PCM, 1, 8000, 16000, 2, 16, 0};

class WaveOutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        media::UseNullAudio();
    }
    void TearDown() override { clock::UseReal(); }

    HWAVEOUT open(const WAVEFORMATEX& format = kMono16At8k)
    {
        HWAVEOUT device = nullptr;
        EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(CALLBACK_Record),
                              reinterpret_cast<DWORD_PTR>(&log), CALLBACK_FUNCTION),
                  MMSYSERR_NOERROR);
        return device;
    }

    // A prepared buffer of ms milliseconds of kMono16At8k.
    struct Buffer
    {
        std::vector<uint8_t> bytes;
        WAVEHDR header{};
    };
    // Each millisecond is 8 samples, so 100 ms become 800 samples and 1600 bytes. The device is
    // given the address of each header, so the returned vector must not grow or shrink while a
    // buffer is queued.
    std::vector<Buffer> buffers(std::initializer_list<int> ms)
    {
        std::vector<Buffer> out;
        for (int m : ms)
            out.push_back({mediatest::PcmPattern(1, 16, size_t(m) * 8), {}});
        // The data pointers are filled in by a second pass, once the vector has stopped growing
        // and its elements stay where they are.
        for (auto& b : out) {
            b.header.lpData = reinterpret_cast<LPSTR>(b.bytes.data());
            b.header.dwBufferLength = DWORD(b.bytes.size());
        }
        return out;
    }

    WaveOutCallLog log;
};

TEST_F(WaveOutTest, BuffersComeBackDoneInOrderEachAfterItsPlayTime)
{
    HWAVEOUT device = open();
    auto bufs = buffers({100, 50, 200});
    for (auto& b : bufs) {
        // A write before the header is prepared is refused and must leave nothing queued, or the
        // played bytes compared at the end would not match.
        ASSERT_EQ(waveOutWrite(device, &b.header, sizeof(WAVEHDR)), WAVERR_UNPREPARED);
        ASSERT_EQ(waveOutPrepareHeader(device, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    const uint64_t start = clock::NowMs();
    for (auto& b : bufs)
        ASSERT_EQ(waveOutWrite(device, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    log.waitFor(WOM_DONE, 3);

    std::vector<WaveOutCall> done;
    for (const auto& c : log.snapshot())
        if (c.message == WOM_DONE)
            done.push_back(c);
    // Buffers play back to back, so the ends add up: 100, then 100 + 50 = 150, then 150 + 200 =
    // 350 ms after the start.
    const uint64_t ends[] = {100, 150, 350};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(done[i].header, &bufs[i].header) << i;
        EXPECT_GE(done[i].atMs - start, ends[i]) << i;
        EXPECT_LT(done[i].atMs - start, ends[i] + 5) << i;
        // The flags are compared as a whole, so a header still marked as queued fails here as
        // well.
        EXPECT_EQ(bufs[i].header.dwFlags, WHDR_PREPARED | WHDR_DONE) << i;
    }
    for (auto& b : bufs)
        EXPECT_EQ(waveOutUnprepareHeader(device, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);

    const auto played = media::NullPlaybacks();
    ASSERT_EQ(played.size(), 1u);
    std::vector<uint8_t> all;
    for (const auto& b : bufs)
        all.insert(all.end(), b.bytes.begin(), b.bytes.end());
    EXPECT_EQ(played[0].pcm, all);
    EXPECT_FALSE(played[0].cutOff);
    EXPECT_TRUE(played[0].closed);
}

TEST_F(WaveOutTest, CallbacksComeFromTheMediaThreadOpenFirstCloseLast)
{
    HWAVEOUT device = open();
    auto bufs = buffers({20});
    waveOutPrepareHeader(device, &bufs[0].header, sizeof(WAVEHDR));
    waveOutWrite(device, &bufs[0].header, sizeof(WAVEHDR));
    log.waitFor(WOM_DONE, 1);
    ASSERT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    // Nothing waits for WOM_CLOSE, so this also checks that the close callback has run by the time
    // waveOutClose returns.
    const auto calls = log.snapshot();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].message, WOM_OPEN);
    EXPECT_EQ(calls[1].message, WOM_DONE);
    EXPECT_EQ(calls[2].message, WOM_CLOSE);
    for (const auto& c : calls) {
        EXPECT_NE(c.threadId, GetCurrentThreadId());
        EXPECT_EQ(c.threadId, calls[0].threadId);
    }
}

TEST_F(WaveOutTest, ResetReturnsEveryQueuedBufferDoneAndCloseWaitsForIt)
{
    HWAVEOUT device = open();
    auto bufs = buffers({100, 100, 100});
    for (auto& b : bufs) {
        waveOutPrepareHeader(device, &b.header, sizeof(WAVEHDR));
        waveOutWrite(device, &b.header, sizeof(WAVEHDR));
    }
    // The refused close must leave the device open, because the calls below go on using the same
    // handle.
    EXPECT_EQ(waveOutClose(device), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveOutUnprepareHeader(device, &bufs[2].header, sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
    // Cut the first buffer 30 ms into its play.
    while (media::NullPlaybacks().at(0).startMs == 0)
        Sleep(0);
    // Advancing only after the playback has a start time makes the 30 ms count from the first
    // sample played.
    clock::Advance(30);
    ASSERT_EQ(waveOutReset(device), MMSYSERR_NOERROR);
    // The flags are read before any wait for WOM_DONE: the reset itself must have marked the
    // headers by the time it returns.
    for (auto& b : bufs)
        EXPECT_EQ(b.header.dwFlags, WHDR_PREPARED | WHDR_DONE);
    log.waitFor(WOM_DONE, 3);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutWrite(device, &bufs[0].header, sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE) << "closed";

    const auto played = media::NullPlaybacks();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].cutOff);
    // 30 ms at 16 bytes per millisecond is 480 of the first buffer's 1600 bytes; the second and
    // third buffers add nothing.
    EXPECT_EQ(played[0].pcm, std::vector<uint8_t>(bufs[0].bytes.begin(), bufs[0].bytes.begin() + 30 * 16));
}

TEST_F(WaveOutTest, OpenChecksTheFormatAndAQueryOpensNothing)
{
    // A block of 65 bytes holds 320 samples, so 8000 / 320 = 25 blocks a second give 1625 bytes.
    // The extra size of 2 covers the samples-per-block field that follows the common part.
    GSM610WAVEFORMAT gsm{{WAVE_FORMAT_GSM610, 1, 8000, 1625, 65, 0, 2}, 320};
    struct Case
    {
        const char* what;
        UINT deviceId;
        WAVEFORMATEX format;
        MMRESULT expected;
    };
    // The refused PCM rows break one rule at a time. The 24-bit row has a matching alignment and
    // byte rate, for example, so only its sample size can be the cause.
    const Case cases[] = {
        {"8-bit mono 11 kHz", WAVE_MAPPER, {WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0}, MMSYSERR_NOERROR},
        {"16-bit stereo 44 kHz on device 0",
         0,
         {WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0},
         MMSYSERR_NOERROR},
        {"8-bit stereo 22 kHz", WAVE_MAPPER, {WAVE_FORMAT_PCM, 2, 22050, 44100, 2, 8, 0}, MMSYSERR_NOERROR},
        {"24-bit", WAVE_MAPPER, {WAVE_FORMAT_PCM, 1, 8000, 24000, 3, 24, 0}, WAVERR_BADFORMAT},
        {"wrong block alignment", WAVE_MAPPER, {WAVE_FORMAT_PCM, 2, 8000, 16000, 1, 8, 0}, WAVERR_BADFORMAT},
        {"rate of 1 Hz", WAVE_MAPPER, {WAVE_FORMAT_PCM, 1, 1, 1, 1, 8, 0}, WAVERR_BADFORMAT},
        {"device 1 of one", 1, {WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8, 0}, MMSYSERR_BADDEVICEID},
        {"GSM on device 0 (only the mapper converts)", 0, gsm.wfx, WAVERR_BADFORMAT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(waveOutOpen(nullptr, c.deviceId, &c.format, 0, 0, WAVE_FORMAT_QUERY), c.expected) << c.what;
        // Starts as null and must stay null even for accepted formats, since a query hands out no
        // handle.
        HWAVEIN in = nullptr;
        EXPECT_EQ(waveInOpen(&in, c.deviceId, &c.format, 0, 0, WAVE_FORMAT_QUERY), c.expected) << c.what;
        EXPECT_EQ(in, nullptr) << c.what;
    }
    // The voice dialogs' question: can the mapper play and record GSM 6.10?
    EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &gsm.wfx, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInOpen(nullptr, WAVE_MAPPER, &gsm.wfx, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    EXPECT_TRUE(media::NullPlaybacks().empty()) << "a query opens no device";
    EXPECT_EQ(waveOutGetNumDevs(), 1u);
    EXPECT_EQ(waveInGetNumDevs(), 1u);
    EXPECT_EQ(waveOutClose(nullptr), MMSYSERR_INVALHANDLE);
}

} // namespace
