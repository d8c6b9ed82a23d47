// Voice calls and direct file transfers between the program in this process and Mira, a member
// program in its partner role, against the test server: each on a loopback address of its own
// (the program's from its run home's TMBLDEBUG.INI, so that the server attests it), both on the
// null sound devices capturing the same fixture. The program's questions are answered by the
// dialog scripts; Mira answers hers from her options and reports what her dialogs show.

#include "client/app/KivroomsProgram.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/media/callui/PeerSetupDlg.h"
#include "client/media/peer/PeerFrame.h"
#include "client/media/sessions/PeerSessions.h"
#include "client/room/avatars/CMemberWnd.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/FileDialogs.h"
#include "platform/framework/CDialog.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/TempFolder.h"
#include "server/wire/HexText.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/media/LoopbackAddresses.h"
#include "tests/platform/media/MediaTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace callsrun {
namespace {

using namespace firstscreen;
using mediatest::Bytes;

// Three GSM blocks a frame, 160 samples of 16 bits a block.
constexpr size_t kFrameBytes = 3 * 160 * 2;
constexpr uint32_t kFileSize = 5 * 1024 * 1024;

class CallsEndToEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The sound Mira hears goes into a file of the test's; she talks the fixture, as the
        // program does.
        win::media::UseNullAudio(mediatest::ReadFixture("chirp8k.wav"));
        ::setenv("ZX_AUDIO_CAPTURE", mediatest::FixturePath("chirp8k.wav").c_str(), 1);
        ::setenv("ZX_AUDIO_RECORD", MiraHeard().c_str(), 1);
        std::filesystem::create_directories(MiraFolder());
        win::SetDialogScript([this](const win::DialogShown& shown) {
            shown_.push_back(shown.caption);
            shown.click(win::IDOK);
        });
    }
    void TearDown() override
    {
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
        win::SetDialogScript(nullptr);
        win::SetFileDialogScript(nullptr);
        ::unsetenv("ZX_AUDIO_CAPTURE");
        ::unsetenv("ZX_AUDIO_RECORD");
        win::media::UseDefaultAudio();
    }

    // The program in the room with Mira, who answers calls and files and does what prepare adds.
    // listenApart: the program's listeners bind an address of their own, which the signals do
    // not name, so that Mira's direct connections to the program fail. addressesInRecords: the
    // place tells each member the other's address; a fallback into this machine (loopback) is
    // followed only then.
    void Start(const std::function<void(MemberSettings&)>& prepare = {}, bool listenApart = false,
               bool addressesInRecords = false)
    {
        FirstScreenOptions options;
        if (addressesInRecords)
            options.prepareModel = [](zxserver::PlaceModel& model) { model.showAddressesInRecords(); };
        options.folder = folder.path();
        options.memberCount = 1;
        options.debugKeys = {{"ZX_LOCAL_ADDRESS", Own()}};
        if (listenApart)
            options.debugKeys.push_back({"ZX_LISTEN_ADDRESS", mediatest::LoopbackAddress(12)});
        options.prepareMember = [this, prepare](int, MemberSettings& mira) {
            mira.answerFolder = MiraFolder();
            mira.localAddress = MiraAddress();
            if (prepare)
                prepare(mira);
        };
        scenario = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(scenario->Start(), "");
        ASSERT_EQ(scenario->WaitForRoom(), "") << Boxes();
    }

    static std::string Own() { return mediatest::LoopbackAddress(10); }
    static std::string MiraAddress() { return mediatest::LoopbackAddress(11); }
    std::string MiraFolder() const { return folder.path() + "/mira-files"; }
    std::string MiraHeard() const { return folder.path() + "/mira-heard.wav"; }

    KivroomsProgram& Program() { return scenario->Program().Program(); }
    win::CDialog* CallDialog() { return Program().App().m_callDialog; }
    win::CDialog* TransferDialog() { return Program().App().m_transferDialog; }
    static std::string Status(win::CDialog* dialog)
    {
        char text[128] = {};
        if (dialog)
            win::GetDlgItemText(dialog->m_hWnd, PeerSetupDlg::kStatus, text, int(sizeof text));
        return text;
    }
    std::string MiraOutput() { return scenario->Member(0).Output(); }
    bool MiraReported(const std::string& line)
    {
        return MiraOutput().find("zxmember: Mira " + line + "\n") != std::string::npos;
    }
    std::string Boxes()
    {
        std::string text;
        for (const std::string& box : scenario->Program().Boxes())
            text += "\n  box " + box;
        return text + "\nMira:\n" + MiraOutput();
    }
    bool ProgramShowedBox(const std::string& text)
    {
        for (const std::string& box : scenario->Program().Boxes())
            if (box.find(text) != std::string::npos)
                return true;
        return false;
    }
    void MiraMenu(win::UINT command)
    {
        CMemberWnd* window = CMemberWnd::WindowOf(scenario->MemberElement(0));
        ASSERT_NE(window, nullptr);
        win::SendMessage(window->m_hWnd, win::WM_COMMAND, command, 0);
    }

    // Both sides show the call connected.
    void ExpectConnected()
    {
        EXPECT_TRUE(scenario->Until([&] { return Status(CallDialog()) == "Connected to Mira"; }))
            << Status(CallDialog()) << Boxes();
        EXPECT_TRUE(scenario->Until([&] { return MiraReported("call status Connected to Runner"); })) << Boxes();
    }

    // The voice the program played: the playback of 8 kHz sound that is longest.
    static Bytes ProgramHeard()
    {
        Bytes longest;
        for (const win::media::NullPlayback& playback : win::media::NullPlaybacks())
            if (playback.format.rate == 8000 && playback.pcm.size() > longest.size())
                longest = playback.pcm;
        return longest;
    }
    // The heard sound, frame for frame, is the reference decode of the reference encode of the
    // fixture, as far as the fixture goes.
    static void ExpectReferenceDecode(const Bytes& heard, const char* who)
    {
        const Bytes decoded = mediatest::DataChunk(mediatest::ReadFixture("chirp8k-gsm-decoded.wav"));
        ASSERT_GE(heard.size(), 4 * kFrameBytes) << who;
        const size_t frames = std::min(heard.size(), decoded.size()) / kFrameBytes;
        for (size_t frame = 0; frame < frames; ++frame) {
            const auto at = long(frame * kFrameBytes);
            ASSERT_TRUE(std::equal(heard.begin() + at, heard.begin() + at + long(kFrameBytes), decoded.begin() + at))
                << who << ": frame " << frame << " of " << frames;
        }
    }

    // A file of the test's with bytes of no pattern.
    std::string MakeFile(const std::string& name, uint32_t size)
    {
        std::string bytes(size, '\0');
        std::mt19937 random(size);
        for (char& c : bytes)
            c = char(random());
        const std::string path = folder.path() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Mira offers the program the file; the program saves what its save dialog is answered with.
    // listenApart: Mira's listener cannot be reached.
    void FileFromMira(bool listenApart)
    {
        const std::string sent = MakeFile(".from-mira.bin", kFileSize);
        std::vector<win::FileDialogShown> saves;
        const std::string saved = folder.path() + "/received.bin";
        win::SetFileDialogScript([&](const win::FileDialogShown& shown) {
            saves.push_back(shown);
            win::FileDialogAnswer answer;
            answer.name = saved;
            return answer;
        });
        ASSERT_NO_FATAL_FAILURE(Start([&](MemberSettings& mira) {
            mira.sendName = "Runner";
            mira.sendPath = sent;
            if (listenApart)
                mira.listenAddress = mediatest::LoopbackAddress(13);
        }, false, /*addressesInRecords=*/listenApart));
        ASSERT_TRUE(scenario->Until([&] { return MiraReported("box File transfer complete"); })) << Boxes();
        ASSERT_TRUE(scenario->Until([&] { return TransferDialog() == nullptr && ProgramShowedBox("complete"); }))
            << Boxes();
        ASSERT_EQ(saves.size(), 1u);
        // The name proposed is the offer's, made safe, in the download folder; the address never.
        EXPECT_EQ(saves[0].name, "from-mira.bin");
        EXPECT_EQ(std::filesystem::path(saves[0].folder), std::filesystem::path(Program().App().m_downloadFolder));
        EXPECT_TRUE(saves[0].save);
        EXPECT_EQ(ReadAll(saved), ReadAll(sent));
        EXPECT_NE(std::find(shown_.begin(), shown_.end(), "Receive File"), shown_.end());
        // On the fallback path the program could not reach Mira, listened and signalled its address.
        EXPECT_EQ(MiraReported("file signal from Runner \"" + Own() + "\""), listenApart) << MiraOutput();
    }

    // The program hands Mira a file; she saves it into her folder under its safe name.
    void FileToMira(bool listenApart)
    {
        const std::string sent = MakeFile("to-mira.bin", kFileSize);
        ASSERT_NO_FATAL_FAILURE(Start({}, listenApart, /*addressesInRecords=*/listenApart));
        const uint32_t miraId = scenario->MemberElement(0)->id();
        ASSERT_TRUE(Program().Calls().SendFile(miraId, "Mira", sent)) << Boxes();
        const std::string arrived = MiraFolder() + "/to-mira.bin";
        ASSERT_TRUE(scenario->Until([&] { return MiraReported("box File transfer complete"); })) << Boxes();
        ASSERT_TRUE(scenario->Until([&] { return TransferDialog() == nullptr; })) << Boxes();
        EXPECT_EQ(ReadAll(arrived), ReadAll(sent));
        EXPECT_NE(std::find(shown_.begin(), shown_.end(), "Send File"), shown_.end());
        // On the fallback path Mira could not reach the program, listened and signalled her address.
        EXPECT_EQ(MiraReported("file signal \"" + MiraAddress() + "\""), listenApart) << MiraOutput();
    }

    win::test::TempFolder folder{"calls-run"};
    std::unique_ptr<FirstScreenScenario> scenario;
    std::vector<std::string> shown_;
};

// The program calls Mira from her avatar's menu (the warning answered); GSM carries each side's
// sound; the program hangs up and Mira's call ends.
TEST_F(CallsEndToEndTest, TheProgramCallsMiraFromHerAvatarMenuAndEachHearsTheOther)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    MiraMenu(kCmdMemberCall);
    ASSERT_NO_FATAL_FAILURE(ExpectConnected());
    EXPECT_EQ(shown_, std::vector<std::string>{"Make A Call"});
    EXPECT_TRUE(MiraReported("call signal from Runner \"" + Own() + "\"")) << MiraOutput();
    EXPECT_EQ(MiraOutput().find("zxmember: Mira call signal \""), std::string::npos) << "the direct path";
    // A few seconds of speech each way.
    ASSERT_TRUE(scenario->Until([&] { return ProgramHeard().size() >= 20 * kFrameBytes; })) << Boxes();

    CallDialog()->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
    EXPECT_EQ(CallDialog(), nullptr);
    ASSERT_TRUE(scenario->Until([&] { return MiraReported("call dialog closed"); })) << Boxes();
    EXPECT_TRUE(MiraReported("call status Not Connected")) << MiraOutput();
    ExpectReferenceDecode(ProgramHeard(), "the program");
    // Mira's recording is written when her voice device closes, which her call thread does after
    // the call's dialog has gone.
    const auto miraHeard = [&] {
        const std::string heard = ReadAll(MiraHeard());
        return mediatest::DataChunk(Bytes(heard.begin(), heard.end()));
    };
    EXPECT_TRUE(scenario->Until([&] { return miraHeard().size() >= 4 * kFrameBytes; })) << Boxes();
    ExpectReferenceDecode(miraHeard(), "Mira");
}

TEST_F(CallsEndToEndTest, MiraCallsTheProgramAndItsMemberAccepts)
{
    ASSERT_NO_FATAL_FAILURE(Start([](MemberSettings& mira) { mira.callName = "Runner"; }));
    ASSERT_NO_FATAL_FAILURE(ExpectConnected());
    EXPECT_EQ(shown_, std::vector<std::string>{"Incoming Call"});
}

// The program's listeners cannot be reached: Mira listens instead and signals her address, and
// the program connects back.
TEST_F(CallsEndToEndTest, WhenTheProgramCannotBeReachedMiraListensAndTheProgramConnectsBack)
{
    ASSERT_NO_FATAL_FAILURE(Start({}, /*listenApart=*/true, /*addressesInRecords=*/true));
    MiraMenu(kCmdMemberCall);
    ASSERT_NO_FATAL_FAILURE(ExpectConnected());
    EXPECT_TRUE(MiraReported("call signal \"" + MiraAddress() + "\"")) << MiraOutput();
}

// Neither side's listeners can be reached: both sides show the error, and the program, the
// caller, tells Mira so with the empty signal. On loopback that signal follows her acceptance of
// the call within a second; her running call takes it all the same.
TEST_F(CallsEndToEndTest, WhenBothPathsFailBothSidesShowTheErrorAndTheCallerSignalsTheEmptyText)
{
    ASSERT_NO_FATAL_FAILURE(Start([](MemberSettings& mira) { mira.listenAddress = mediatest::LoopbackAddress(13); },
                                  /*listenApart=*/true, /*addressesInRecords=*/true));
    const uint32_t miraId = scenario->MemberElement(0)->id();
    MiraMenu(kCmdMemberCall);
    ASSERT_TRUE(scenario->Until([&] { return MiraReported("call signal from Runner \"\""); })) << Boxes();
    EXPECT_TRUE(scenario->Until([&] { return MiraReported("dialog Connection Error"); })) << Boxes();
    EXPECT_FALSE(MiraReported("signal from Runner too soon: dropped")) << Boxes();
    EXPECT_EQ(Status(CallDialog()), "Not Connected");
    EXPECT_EQ(shown_, (std::vector<std::string>{"Make A Call", "Connection Error"}));
    // Whisper (message 5, flags 0): the own id, the empty text, the call signal's block (type 7,
    // subtype 1), Mira's id.
    auto u32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    const std::string emptySignal = std::string("\x00\x05\x00", 3) + u32(Program().App().GetPlace()->myself()->id()) +
                                    std::string("\x00\x00\x00\x00\x00\x02\x07\x01", 8) + u32(miraId);
    EXPECT_EQ(scenario->Server().FramesOf("Runner", zxserver::hexText(emptySignal)),
              std::vector<std::string>{zxserver::hexText(emptySignal)})
        << "the empty signal, once";
}

// While the program waits for Mira, whose address the server's records tell, a stranger who
// connects to its talk port first is refused and hears nothing, and Mira still connects.
TEST_F(CallsEndToEndTest, AStrangerOnTheTalkPortHearsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start({}, false, /*addressesInRecords=*/true));
    MiraMenu(kCmdMemberCall);
    mediatest::RawSocket stranger(mediatest::LoopbackAddress(14));
    const timeval bound{10, 0};
    ::setsockopt(stranger.fd(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    ASSERT_TRUE(stranger.Connect(Own(), peer::kVoiceTalkPort));
    ASSERT_NO_FATAL_FAILURE(ExpectConnected());
    EXPECT_EQ(stranger.ReceiveUntilClosed(), "");
}

TEST_F(CallsEndToEndTest, MirasFileArrivesWholeOnTheDirectPath)
{
    FileFromMira(false);
}

TEST_F(CallsEndToEndTest, MirasFileArrivesWholeOnTheFallbackPath)
{
    FileFromMira(true);
}

TEST_F(CallsEndToEndTest, TheHandOverSendsMiraAFileWholeOnTheDirectPath)
{
    FileToMira(false);
}

TEST_F(CallsEndToEndTest, TheHandOverSendsMiraAFileWholeOnTheFallbackPath)
{
    FileToMira(true);
}

// While the program waits for Mira to take its file, a stranger who connects to its file port
// first is refused and gets nothing of the file; Mira still gets it whole.
TEST_F(CallsEndToEndTest, AStrangerOnTheFilePortGetsNothing)
{
    const std::string sent = MakeFile("to-mira.bin", kFileSize);
    ASSERT_NO_FATAL_FAILURE(Start({}, false, /*addressesInRecords=*/true));
    ASSERT_TRUE(Program().Calls().SendFile(scenario->MemberElement(0)->id(), "Mira", sent)) << Boxes();
    mediatest::RawSocket stranger(mediatest::LoopbackAddress(14));
    ASSERT_TRUE(stranger.Connect(Own(), peer::kFilePort));
    // The program runs on this thread: it refuses the stranger while the test waits.
    std::string heard;
    EXPECT_TRUE(scenario->Until([&] { return stranger.TakeArrived(heard); })) << "the stranger is not refused";
    EXPECT_EQ(heard, "");
    ASSERT_TRUE(scenario->Until([&] { return MiraReported("box File transfer complete"); })) << Boxes();
    EXPECT_EQ(ReadAll(MiraFolder() + "/to-mira.bin"), ReadAll(sent));
}

} // namespace
} // namespace callsrun
