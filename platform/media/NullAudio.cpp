/*
 * Supplies an audio backend that needs no hardware, and chooses between it and the SDL one. Its
 * playback sinks wait as long as the sound would last and append what was played to a shared list;
 * its capture sources read a WAV fixture and continue with silence. The list, fixture and busy
 * flags share the mutex in NullState, while the choice of backend has its own in BackendChoice.
 * Where both are held, BackendChoice's is taken first, and new code must keep that order.
 */
#include "platform/media/NullAudio.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/base/Trace.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/WavReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

namespace win::media {
namespace {

struct NullState
{
    std::mutex mutex;
    // Sinks find their entry by index, so entries are only appended or cleared all together, never
    // removed singly.
    std::vector<NullPlayback> playbacks;
    std::vector<BYTE> captureWav;
    std::string recordPath; // ZX_AUDIO_RECORD
    // Bumped when the list is cleared, so a device still open then never writes into a newer entry.
    uint64_t generation = 0;
    // As if another program held a device: opening it fails (tests only).
    bool captureBusy = false;
    bool playbackBusy = false;
};

NullState& State()
{
    static NullState state;
    return state;
}

// Kept per thread: a playback carries the tag of the thread that opened it.
thread_local std::string t_tag;

std::vector<BYTE> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Low byte first, as RIFF wants it: through PutU32, 44100 (0xAC44) becomes 44 AC 00 00.
void PutU16(std::vector<BYTE>& out, uint32_t v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

void PutU32(std::vector<BYTE>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<BYTE>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(tag[i]));
}

// Writes the recording of a program's run: every playback in the first playback's format.
void SaveRecording(const NullState& s)
{
    // Runs with the state's mutex held by the caller. An empty list leaves an earlier recording
    // untouched.
    if (s.recordPath.empty() || s.playbacks.empty())
        return;
    const PcmFormat format = s.playbacks.front().format;
    std::vector<BYTE> pcm;
    for (const auto& p : s.playbacks)
        if (p.format == format)
            pcm.insert(pcm.end(), p.pcm.begin(), p.pcm.end());
    const auto image = MakeWavImage(format, pcm);
    // Each closing sink rewrites the whole file, so it holds all matching playbacks so far.
    std::ofstream out(s.recordPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
}

class NullPlaybackSink : public PlaybackSink
{
public:
    explicit NullPlaybackSink(const PcmFormat& format) : m_format(format)
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Taken before the push, so it is the new entry's index. The entry exists from opening on,
        // even if nothing is ever played.
        m_index = s.playbacks.size();
        m_generation = s.generation;
        NullPlayback playback;
        playback.format = format;
        playback.tag = t_tag;
        s.playbacks.push_back(std::move(playback));
    }

    ~NullPlaybackSink() override
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (m_generation == s.generation && m_index < s.playbacks.size())
            s.playbacks[m_index].closed = true;
        SaveRecording(s);
    }

    // Blocks for the length of the sound, as a device would, and answers the bytes that counted as
    // played. At 44100 Hz, 4410 frames last 100 ms; an abort after 40 ms keeps 40 * 44100 / 1000 =
    // 1764 of them.
    size_t play(std::span<const BYTE> pcm, HANDLE abortEvent) override
    {
        const size_t frameBytes = m_format.frameBytes();
        const size_t frames = pcm.size() / frameBytes;
        const uint64_t start = clock::NowMs();
        note([&](NullPlayback& p) {
            if (p.pcm.empty())
                p.startMs = start;
        });
        size_t played = frames;
        bool cut = false;
        if (WaitForSingleObject(abortEvent, DWORD(m_format.durationMs(frames * frameBytes))) ==
            WAIT_OBJECT_0) {
            // A late wake-up could count more frames than were passed in, hence the upper limit.
            played = std::min<size_t>(frames, (clock::NowMs() - start) * m_format.rate / 1000);
            cut = true;
        }
        note([&](NullPlayback& p) {
            p.pcm.insert(p.pcm.end(), pcm.begin(), pcm.begin() + played * frameBytes);
            // Once cut, an entry stays marked, whatever plays afterwards.
            p.cutOff = p.cutOff || cut;
        });
        return played * frameBytes;
    }

    void written(std::span<const BYTE> bytes) override
    {
        note([&](NullPlayback& p) { p.written.insert(p.written.end(), bytes.begin(), bytes.end()); });
    }

private:
    // Applies change to this sink's entry under the lock, so change must not lock the state again.
    // play waits between its two calls and not inside them, which leaves the state free for others
    // while a sound runs.
    template <class F> void note(F change)
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // A test may have cleared the list while the device was open.
        if (m_generation == s.generation && m_index < s.playbacks.size())
            change(s.playbacks[m_index]);
    }

    PcmFormat m_format;
    size_t m_index = 0;
    uint64_t m_generation = 0;
};

class NullCaptureSource : public CaptureSource
{
public:
    NullCaptureSource(const PcmFormat& format, const std::vector<BYTE>& wav) : m_format(format)
    {
        const auto clip = ReadWav(wav);
        // Nothing is converted: a fixture in another format is dropped with a trace line, while an
        // empty one means silence without a message.
        if (clip && clip.format.wFormatTag == WAVE_FORMAT_PCM && DevicePcm(clip.format) == format)
            m_source.assign(clip.data.begin(), clip.data.end());
        else if (!wav.empty())
            trace::Write("media: the capture fixture is not PCM in the device's format; recording silence");
    }

    size_t capture(std::span<BYTE> out, HANDLE abortEvent) override
    {
        const size_t frameBytes = m_format.frameBytes();
        // Rounds down to whole frames, so a frame is never split between two calls.
        size_t bytes = out.size() / frameBytes * frameBytes;
        const uint64_t start = clock::NowMs();
        if (WaitForSingleObject(abortEvent, DWORD(m_format.durationMs(bytes))) == WAIT_OBJECT_0)
            bytes = std::min<size_t>(bytes / frameBytes, (clock::NowMs() - start) * m_format.rate / 1000) *
                    frameBytes;
        // With 1000 bytes due and 300 left in the fixture, 300 are copied and 700 become silence.
        // Once the fixture is used up, this is 0.
        const size_t fromSource = std::min(bytes, m_source.size() - std::min(m_pos, m_source.size()));
        std::memcpy(out.data(), m_source.data() + m_pos, fromSource);
        // 8-bit PCM is unsigned, so its silence is the midpoint 0x80 and not 0.
        std::memset(out.data() + fromSource, m_format.bits == 8 ? 0x80 : 0, bytes - fromSource);
        m_pos += fromSource;
        return bytes;
    }

private:
    PcmFormat m_format;
    std::vector<BYTE> m_source;
    size_t m_pos = 0;
};

class NullAudioBackend : public AudioBackend
{
public:
    UINT playbackDevices() override { return 1; }
    UINT captureDevices() override { return 1; }
    std::unique_ptr<PlaybackSink> openPlayback(const PcmFormat& format) override
    {
        {
            // The inner block releases the mutex before the sink's constructor locks it again;
            // holding it across the construction would deadlock.
            auto& s = State();
            std::lock_guard lock(s.mutex);
            if (s.playbackBusy)
                return nullptr;
        }
        return std::make_unique<NullPlaybackSink>(format);
    }
    std::unique_ptr<CaptureSource> openCapture(const PcmFormat& format) override
    {
        std::vector<BYTE> wav;
        {
            auto& s = State();
            std::lock_guard lock(s.mutex);
            if (s.captureBusy)
                return nullptr;
            // A copy, so the fixture can be replaced while this source is being made.
            wav = s.captureWav;
        }
        return std::make_unique<NullCaptureSource>(format, wav);
    }
};

enum class Choice
{
    Environment,
    Null,
};

// Backends are made on first demand and kept when the choice changes, so a reference from
// CurrentAudioBackend stays valid.
struct BackendChoice
{
    std::mutex mutex;
    Choice choice = Choice::Environment;
    std::unique_ptr<AudioBackend> null;
    std::unique_ptr<AudioBackend> sdl;
    bool environmentRead = false;
    bool environmentNull = false;
};

BackendChoice& Backends()
{
    static BackendChoice backends;
    return backends;
}

// The caller holds b.mutex. The variables are looked at once, and the capture and record paths
// count only when ZX_AUDIO is "null".
void ReadEnvironment(BackendChoice& b)
{
    if (b.environmentRead)
        return;
    b.environmentRead = true;
    const char* audio = std::getenv("ZX_AUDIO");
    b.environmentNull = audio && std::strcmp(audio, "null") == 0;
    if (!b.environmentNull)
        return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (const char* capture = std::getenv("ZX_AUDIO_CAPTURE"))
        s.captureWav = ReadWholeFile(capture);
    if (const char* record = std::getenv("ZX_AUDIO_RECORD"))
        s.recordPath = record;
}

} // namespace

AudioBackend& CurrentAudioBackend()
{
    auto& b = Backends();
    std::lock_guard lock(b.mutex);
    ReadEnvironment(b);
    // The environment's "null" wins even after UseDefaultAudio.
    if (b.choice == Choice::Null || b.environmentNull) {
        if (!b.null)
            b.null = std::make_unique<NullAudioBackend>();
        return *b.null;
    }
    if (!b.sdl)
        b.sdl = MakeFallbackAudioBackend(MakeSdlAudioBackend());
    return *b.sdl;
}

void UseNullAudio(std::vector<BYTE> captureWav)
{
    {
        auto& b = Backends();
        std::lock_guard lock(b.mutex);
        b.choice = Choice::Null;
    }
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.playbacks.clear();
    // Sinks still open from before now hold an old generation, so their late notes are dropped
    // instead of landing in a new entry with the same index.
    ++s.generation;
    s.captureWav = std::move(captureWav);
    s.captureBusy = s.playbackBusy = false;
}

void SetNullAudioBusy(bool capture, bool playback)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captureBusy = capture;
    s.playbackBusy = playback;
}

// Answers the previous tag, so a caller can put it back afterwards.
std::string SetNullAudioTag(std::string tag)
{
    return std::exchange(t_tag, std::move(tag));
}

// Only the choice is undone; the recorded playbacks stay readable.
void UseDefaultAudio()
{
    auto& b = Backends();
    std::lock_guard lock(b.mutex);
    b.choice = Choice::Environment;
}

bool NullAudioInUse()
{
    auto& b = Backends();
    std::lock_guard lock(b.mutex);
    // Read here too, so the answer is right even before a backend has been asked for.
    ReadEnvironment(b);
    return b.choice == Choice::Null || b.environmentNull;
}

std::vector<NullPlayback> NullPlaybacks()
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Returns a copy made under the lock, so open sinks can go on appending while the caller looks
    // at it.
    return s.playbacks;
}

void ClearNullPlaybacks()
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.playbacks.clear();
    ++s.generation;
}

std::vector<BYTE> MakeWavImage(const PcmFormat& format, const std::vector<BYTE>& pcm)
{
    std::vector<BYTE> out;
    PutTag(out, "RIFF");
    // Counts what follows this field: "WAVE", the fmt header and its 16 bytes, the data header and
    // the samples. For 1000 bytes of PCM that is 1036, in an image of 1044 bytes.
    PutU32(out, uint32_t(4 + 8 + 16 + 8 + pcm.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, WAVE_FORMAT_PCM);
    PutU16(out, format.channels);
    PutU32(out, format.rate);
    PutU32(out, uint32_t(format.bytesPerSecond()));
    PutU16(out, uint32_t(format.frameBytes()));
    PutU16(out, format.bits);
    PutTag(out, "data");
    PutU32(out, uint32_t(pcm.size()));
    out.insert(out.end(), pcm.begin(), pcm.end());
    return out;
}

} // namespace win::media
