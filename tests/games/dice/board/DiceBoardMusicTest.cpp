// The five-dice table's music on the null sequencer: the file written once per name into the
// process's own folder, replayed from the start by the music option and by each notification of
// its end, gone with the table; a sequence that cannot open leaves the table silent and quiet.
// And "MID_PEX" rendered through FluidSynth, without an audio device, sounds.
#include "testing/support/Deadline.h"
#include "tests/games/dice/board/DiceBoardKit.h"

#include "platform/media/MidiReader.h"
#include "platform/media/MidiRenderer.h"
#include "platform/resources/Resources.h"

#include "platform/base/PrivateTempFile.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace diceboardtest {
namespace {

using namespace diceboard;

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::span<const BYTE> MusicResource()
{
    return FindResourceBytes(GetCurrentResourceModule(), ResourceId("MID_PEX"), ResourceId("MIDIMUSIC"));
}

class DiceBoardMusicTest : public DiceBoardTest
{
protected:
    void SetUp() override
    {
        DiceBoardTest::SetUp();
        media::ClearNullSequencerPlays();
    }
    std::vector<media::NullSequencerPlay> Plays() { return media::NullSequencerPlays(); }
    // Runs the clock to the sequence's end and lets its notification come.
    void PlayToTheEnd()
    {
        const size_t before = Plays().size();
        const std::optional<media::MidiSequence> sequence = media::ReadMidi(MusicResource());
        ASSERT_TRUE(sequence);
        clock::Advance(uint64_t(sequence->lengthSeconds * 1000) + 10);
        // The sequencer's thread notices the end on its own time: wait in real time, bounded.
        const auto deadline = win::test::DeadlineAfter(std::chrono::seconds(20));
        while (Plays().size() == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Pump();
        }
    }
};

TEST_F(DiceBoardMusicTest, TheSequenceIsWrittenOnceIntoTheProcesssFolderAndLoopsUntilTheTableCloses)
{
    Open(/*leader=*/true);
    const std::string path = Game().Music().FilePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "btl.rmi");
    const std::string folder = path.substr(0, path.rfind('/'));
    EXPECT_EQ(folder.rfind(files::PrivateTempFolder(), 0), 0u);
    struct stat info{};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::span<const BYTE> resource = MusicResource();
    EXPECT_EQ(FileText(path), std::string(reinterpret_cast<const char*>(resource.data()), resource.size()));
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].file, path);

    // Each end plays it again from the start.
    PlayToTheEnd();
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_TRUE(Plays()[0].ended);
    PlayToTheEnd();
    EXPECT_EQ(Plays().size(), 3u);

    // Off stops it and leaves the file; on plays it from the start without writing it again.
    std::ofstream(path, std::ios::binary | std::ios::app) << "mark";
    Game().ToggleOption(kMusicButton);
    EXPECT_FALSE(Game().Music().IsOpen());
    EXPECT_FALSE(Plays().back().ended);
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    Game().ToggleOption(kMusicButton);
    EXPECT_EQ(Plays().size(), 4u);
    EXPECT_TRUE(Game().Music().IsPlaying());
    EXPECT_EQ(FileText(path).substr(FileText(path).size() - 4), "mark");

    // Gone with the table: file and folder.
    GroupOfTable().EndGame();
    Pump();
    EXPECT_NE(::stat(path.c_str(), &info), 0);
    EXPECT_NE(::stat(folder.c_str(), &info), 0);
}

TEST_F(DiceBoardMusicTest, ASequenceThatCannotOpenLeavesTheTableWithoutMusicOrMessage)
{
    Open(/*leader=*/true);
    const std::string path = Game().Music().FilePath();
    // The file spoilt: the sequencer refuses it when the music comes on again.
    Game().ToggleOption(kMusicButton);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "RIFF";
    Game().ToggleOption(kMusicButton);
    EXPECT_FALSE(Game().Music().IsOpen());
    EXPECT_FALSE(Game().Music().IsPlaying());
    EXPECT_EQ(Plays().size(), 1u);
    EXPECT_TRUE(Game().OpenNotices().empty());
    EXPECT_TRUE(Game().MusicOn());
}

TEST(DiceMusicRenderingTest, TwoSecondsOfTheTablesMusicSoundThroughFluidSynth)
{
    ModuleResourceScope resources(TestProgram());
    std::optional<media::MidiSequence> sequence = media::ReadMidi(MusicResource());
    ASSERT_TRUE(sequence);
    EXPECT_GT(sequence->lengthSeconds, 2.0);
    std::unique_ptr<media::MidiRenderer> renderer = media::MidiRenderer::Create(std::move(*sequence));
    ASSERT_NE(renderer, nullptr) << "sound font " << media::MidiRenderer::DefaultSoundFont();
    std::vector<int16_t> pcm(size_t(2 * media::MidiRenderer::kRate * media::MidiRenderer::kChannels));
    size_t frames = 0;
    while (frames < size_t(2 * media::MidiRenderer::kRate)) {
        const size_t n = renderer->Render(pcm.data() + frames * 2, size_t(2 * media::MidiRenderer::kRate) - frames);
        ASSERT_GT(n, 0u);
        frames += n;
    }
    double energy = 0;
    int peak = 0;
    for (int16_t sample : pcm) {
        energy += double(sample) * sample;
        peak = std::max(peak, std::abs(int(sample)));
    }
    const double rms = std::sqrt(energy / double(pcm.size()));
    EXPECT_GT(peak, 1000);
    EXPECT_GT(rms, 100.0);
}

} // namespace
} // namespace diceboardtest
