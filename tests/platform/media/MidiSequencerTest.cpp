// The MIDI reader and the sequencer on the null devices: timing through tempo changes and
// running status, RMID files unwrapped, malformed files refused; the renderer's synthesizer
// loaded with its first piece; a sequencer opened on a file, its mode, a play that notifies its window at the sequence's end, and pause and close.
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/media/FluidSynthLibrary.h"
#include "platform/media/Mci.h"
#include "platform/media/MidiReader.h"
#include "platform/media/MidiRenderer.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace win;
using Bytes = std::vector<BYTE>;

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Big(uint32_t value, int count)
{
    Bytes out;
    for (int i = count - 1; i >= 0; --i)
        out.push_back(BYTE(value >> (8 * i)));
    return out;
}

Bytes Chunk(const char* id, const Bytes& body)
{
    return Join({Bytes(id, id + 4), Big(uint32_t(body.size()), 4), body});
}

// A RIFF chunk: its size little-endian.
Bytes RiffChunk(const char* id, const Bytes& body)
{
    const uint32_t n = uint32_t(body.size());
    return Join({Bytes(id, id + 4), Bytes{BYTE(n), BYTE(n >> 8), BYTE(n >> 16), BYTE(n >> 24)}, body});
}

Bytes Smf(const std::vector<Bytes>& tracks, uint16_t division = 96, uint16_t format = 0)
{
    Bytes out = Chunk("MThd", Join({Big(format, 2), Big(uint32_t(tracks.size()), 2), Big(division, 2)}));
    for (const Bytes& t : tracks)
        out = Join({out, Chunk("MTrk", t)});
    return out;
}

// One second at the default tempo with a note, then a tempo twice as fast; the second note by
// running status; the track ends 96 ticks (a quarter of a second) later.
const Bytes kTrack = {0x00, 0x90, 60, 100,           // note on at 0
                      0x60, 0x80, 60, 0,             // off at 96 ticks (0.5 s)
                      0x60, 0xFF, 0x51, 3, 0x03, 0x0D, 0x40, // at 1 s: 200000 us per quarter
                      0x00, 0x90, 64, 90,            // on at 1 s
                      0x60, 64, 0,                   // running status: at 1.2 s
                      0x00, 0xFF, 0x2F, 0x00};

TEST(MidiReaderTest, TimesFollowTheTempoMapAndRunningStatus)
{
    const std::optional<media::MidiSequence> sequence = media::ReadMidi(Smf({kTrack}));
    ASSERT_TRUE(sequence);
    ASSERT_EQ(sequence->events.size(), 4u);
    const double times[] = {0.0, 0.5, 1.0, 1.2};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(sequence->events[i].seconds, times[i], 1e-9) << i;
    EXPECT_EQ(sequence->events[3].status, 0x90);
    EXPECT_EQ(sequence->events[3].data1, 64);
    EXPECT_NEAR(sequence->lengthSeconds, 1.2, 1e-9);

    // The same inside a RIFF "RMID" file, after another chunk.
    const Bytes smf = Smf({kTrack});
    const Bytes rmid =
        RiffChunk("RIFF", Join({Bytes{'R', 'M', 'I', 'D'}, RiffChunk("INFO", {1, 2, 3}), Bytes{0}, RiffChunk("data", smf)}));
    const std::span<const BYTE> unwrapped = media::UnwrapRmid(rmid);
    EXPECT_EQ(Bytes(unwrapped.begin(), unwrapped.end()), smf);
    EXPECT_TRUE(media::ReadMidi(rmid));
}

TEST(MidiReaderTest, MalformedFilesAreRefused)
{
    struct Case
    {
        const char* why;
        Bytes image;
    };
    Bytes truncated = Smf({kTrack});
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"empty", {}},
        {"no header", Chunk("MTrk", kTrack)},
        {"track past the end", truncated},
        {"SMPTE division", Smf({kTrack}, 0xE728)},
        {"format 2", Smf({kTrack}, 96, 2)},
        {"running status first", Smf({{0x00, 60, 100}})},
        {"five-byte number", Smf({{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100}})},
        {"meta past the end", Smf({{0x00, 0xFF, 0x01, 0x40, 'a'}})},
        {"system message", Smf({{0x00, 0xF2, 0x00, 0x00}})},
        {"RIFF without data", Join({Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0}, Bytes{'R', 'M', 'I', 'D'}})},
        {"over an hour", Smf({{0x8F, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00}}, 1)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(media::ReadMidi(c.image)) << c.why;
}

// A program that uses the media layer loads the synthesizer and the many sound libraries it
// brings only when it renders its first piece (this case runs in a process of its own).
TEST(MidiRendererTest, TheSynthesizerIsLoadedWithTheFirstPieceNotBefore)
{
    ASSERT_FALSE(media::FluidSynthLoaded());
    std::optional<media::MidiSequence> sequence = media::ReadMidi(Smf({kTrack}));
    ASSERT_TRUE(sequence);
    std::unique_ptr<media::MidiRenderer> renderer = media::MidiRenderer::Create(std::move(*sequence));
    ASSERT_NE(renderer, nullptr) << "sound font " << media::MidiRenderer::DefaultSoundFont();
    EXPECT_TRUE(media::FluidSynthLoaded());
    std::vector<int16_t> pcm(size_t(media::MidiRenderer::kRate / 2 * media::MidiRenderer::kChannels));
    EXPECT_EQ(renderer->Render(pcm.data(), pcm.size() / 2), pcm.size() / 2);
    EXPECT_TRUE(std::any_of(pcm.begin(), pcm.end(), [](int16_t sample) { return sample != 0; }))
        << "the first note sounds";
}

class SequencerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        media::UseNullAudio();
        media::ClearNullSequencerPlays();
        std::ofstream(m_file, std::ios::binary).write(reinterpret_cast<const char*>(m_smf.data()),
                                                     std::streamsize(m_smf.size()));
    }
    void TearDown() override
    {
        media::UseDefaultAudio();
        clock::UseReal();
    }
    MCIERROR OpenFile(const char* type, const std::string& file, MCIDEVICEID& id)
    {
        MCI_OPEN_PARMS open;
        open.lpstrDeviceType = type;
        open.lpstrElementName = file.c_str();
        const MCIERROR error = mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, DWORD_PTR(&open));
        id = open.wDeviceID;
        return error;
    }
    DWORD Mode(MCIDEVICEID id)
    {
        MCI_STATUS_PARMS status;
        status.dwItem = MCI_STATUS_MODE;
        EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, DWORD_PTR(&status)), 0u);
        return DWORD(status.dwReturn);
    }

    test::TempFolder m_folder{"zxsequencer"};
    std::string m_file = m_folder.path() + "/song.mid";
    Bytes m_smf = Smf({kTrack});
};

TEST_F(SequencerTest, OpensOnlySequencersOfReadableFiles)
{
    MCIDEVICEID id = 0;
    EXPECT_EQ(OpenFile("waveaudio", m_file, id), MCIERR_INVALID_DEVICE_NAME);
    EXPECT_EQ(OpenFile("sequencer", m_folder.path() + "/none.mid", id), MCIERR_FILE_NOT_FOUND);
    std::ofstream(m_folder.path() + "/bad.mid") << "MThd";
    EXPECT_EQ(OpenFile("sequencer", m_folder.path() + "/bad.mid", id), MCIERR_INVALID_FILE);
    EXPECT_EQ(mciSendCommand(77, MCI_PLAY, 0, 0), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(SequencerTest, APlayNotifiesItsWindowAtTheEndAndPauseAndCloseStopIt)
{
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "SequencerTestWindow";
    RegisterClass(&wc);
    const HWND window = CreateWindowEx(0, "SequencerTestWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenFile("sequencer", m_file, id), 0u);
    EXPECT_EQ(Mode(id), MCI_MODE_STOP);
    MCI_PLAY_PARMS play;
    play.dwCallback = DWORD_PTR(window);
    ASSERT_EQ(mciSendCommand(id, MCI_PLAY, MCI_FROM | MCI_NOTIFY, DWORD_PTR(&play)), 0u);
    EXPECT_EQ(Mode(id), MCI_MODE_PLAY);

    const auto notified = [&](DWORD waitMs) {
        const uint64_t until = clock::NowMs() + waitMs;
        MSG m;
        while (true) {
            if (PeekMessage(&m, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE))
                return m.wParam == MCI_NOTIFY_SUCCESSFUL && m.lParam == LPARAM(id);
            if (clock::NowMs() >= until)
                return false;
            Sleep(10);
        }
    };
    EXPECT_FALSE(notified(1100));
    EXPECT_TRUE(notified(200));
    EXPECT_EQ(Mode(id), MCI_MODE_STOP);
    const std::vector<media::NullSequencerPlay> plays = media::NullSequencerPlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].ended);

    // A paused play never notifies.
    ASSERT_EQ(mciSendCommand(id, MCI_PLAY, MCI_FROM | MCI_NOTIFY, DWORD_PTR(&play)), 0u);
    EXPECT_EQ(mciSendCommand(id, MCI_PAUSE, 0, 0), 0u);
    EXPECT_EQ(Mode(id), MCI_MODE_PAUSE);
    EXPECT_FALSE(notified(3000));
    EXPECT_EQ(mciSendCommand(id, MCI_CLOSE, 0, 0), 0u);
    EXPECT_EQ(mciSendCommand(id, MCI_STATUS, 0, 0), MCIERR_INVALID_DEVICE_ID);
    DestroyWindow(window);
}

} // namespace
