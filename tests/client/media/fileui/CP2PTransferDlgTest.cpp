// The transfer dialog between two programs' objects in this process, each on a loopback address
// of its own: a file on the direct and the fallback path, the error on both sides, a cancel while
// connecting and while the file flows, the hand-over's refusals, and the progress bar.

#include "client/media/fileui/CP2PTransferDlg.h"
#include "client/media/peer/PeerMessages.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/client/media/PeerDialogKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using mediatest::Bytes;
using mediatest::LoopbackAddress;
using mediatest::PeerSide;

// A file that never ends while the test holds it: a named pipe that a thread of its own fills at a
// measured pace with bytes of a known sequence. Read as the file to send, it keeps the data
// flowing, however loaded the machine, until the test acts; it ends when the stream goes.
class PacedStream
{
public:
    explicit PacedStream(std::string path) : m_path(std::move(path))
    {
        ::mkfifo(m_path.c_str(), 0600);
        m_writer = std::thread([this] { Write(); });
    }
    ~PacedStream()
    {
        m_stop = true;
        m_writer.join();
    }
    PacedStream(const PacedStream&) = delete;
    PacedStream& operator=(const PacedStream&) = delete;

    const std::string& Path() const { return m_path; }
    static uint8_t At(size_t i) { return uint8_t((i * 2654435761u) >> 11); }

private:
    void Write()
    {
        // A reader that has gone makes a write fail here instead of ending the process.
        sigset_t broken;
        sigemptyset(&broken);
        sigaddset(&broken, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &broken, nullptr);
        int fd = -1;
        while (!m_stop && (fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK)) < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        size_t written = 0;
        uint8_t chunk[kChunk];
        while (!m_stop) {
            for (size_t i = 0; i < kChunk; ++i)
                chunk[i] = At(written + i);
            const ssize_t n = ::write(fd, chunk, kChunk);
            if (n > 0)
                written += size_t(n);
            else if (errno != EAGAIN)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (fd >= 0)
            ::close(fd);
    }

    static constexpr size_t kChunk = 4096; // at most 4 MB a second
    const std::string m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_writer;
};

class CP2PTransferDlgTest : public mediatest::PeerDialogTest
{
protected:
    void SetUp() override
    {
        PeerDialogTest::SetUp();
        mediatest::Join(a, b);
        folder = std::filesystem::temp_directory_path() / ("zx-p2p-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        a.savePath = (folder / "received").string();
    }
    void TearDown() override
    {
        for (PeerSide* side : {&a, &b})
            side->sessions.EndAll();
        PeerDialogTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    std::string MakeFile(const char* name, size_t size)
    {
        Bytes bytes(size);
        std::mt19937 random(7);
        for (uint8_t& byte : bytes)
            byte = uint8_t(random());
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(size));
        return path;
    }

    static bool Has(const std::vector<std::string>& log, const std::string& entry)
    {
        return std::count(log.begin(), log.end(), entry) == 1;
    }

    PeerSide a{1, 1};
    PeerSide b{2, 2};
    std::filesystem::path folder;
};

TEST_F(CP2PTransferDlgTest, FileArrivesWholeOnTheDirectAndTheFallbackPath)
{
    struct Case
    {
        const char* name;
        int senderListens; // where the sender's listener is: its own address, or out of reach
        bool fallback;
    };
    const Case cases[] = {{"direct", 2, false}, {"fallback", 9, true}};
    // Some frames' worth beyond a round number of 128-byte blocks.
    const std::string sent = MakeFile("sent.bin", 300 * 1024 + 77);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.site.listen = LoopbackAddress(c.senderListens);
        // The sender follows a fallback into this machine only where the place knows the partner.
        if (c.fallback)
            b.site.known[a.id] = LoopbackAddress(1);
        else
            b.site.known.erase(a.id);
        std::filesystem::remove(a.savePath);
        ASSERT_TRUE(b.sessions.SendFile(a.id, "Al", sent));
        const std::vector<std::string> offer = b.site.log;
        EXPECT_TRUE(Has(offer, "Whisper(1, 8, " + LoopbackAddress(2) + ";sent.bin;" +
                                   std::to_string(300 * 1024 + 77) + ")"));
        ASSERT_TRUE(PumpUntil(
            [&] { return !b.sessions.Transfer() && a.site.statuses.size() >= 3 && !a.sessions.Transfer(); },
            "both transfers to end"));
        const std::vector<std::string> sender = b.site.Take();
        const std::vector<std::string> receiver = a.site.Take();
        EXPECT_TRUE(Has(sender, "Box(File transfer complete)"));
        EXPECT_TRUE(Has(receiver, "Box(File transfer complete)"));
        EXPECT_EQ(Has(receiver, "Whisper(2, 8, " + LoopbackAddress(1) + ")"), c.fallback);
        EXPECT_EQ(mediatest::ReadFile(a.savePath), mediatest::ReadFile(sent));
        EXPECT_EQ(shown, std::vector<std::string>{"Receive File"});
        EXPECT_EQ(a.site.statuses, (std::vector<std::string>{"Connecting to member2", "Receiving file from member2",
                                                             "Not Connected"}));
        EXPECT_EQ(b.site.statuses, (std::vector<std::string>{"Connecting to Al", "Sending file to Al", "Not Connected"}));
        shown.clear();
        a.site.statuses.clear();
        b.site.statuses.clear();
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
    }
}

TEST_F(CP2PTransferDlgTest, WhenBothPathsFailBothSidesShowTheErrorAndNothingIsWritten)
{
    b.site.listen = LoopbackAddress(9);
    a.site.listen = LoopbackAddress(8);
    b.site.known[a.id] = LoopbackAddress(1); // the fallback names the receiver's own address
    ASSERT_TRUE(b.sessions.SendFile(a.id, "Al", MakeFile("sent.bin", 200000)));
    ASSERT_TRUE(
        PumpUntil([&] { return shown.size() == 3 && !a.sessions.Transfer() && !b.sessions.Transfer(); },
                  "both errors and the transfers' end"));
    EXPECT_EQ(shown, (std::vector<std::string>{"Receive File", "File Transfer Error", "File Transfer Error"}));
    EXPECT_TRUE(Has(b.site.Take(), "Whisper(1, 8, )"));
    EXPECT_TRUE(Has(a.site.Take(), "Play(hang-up)"));
    EXPECT_EQ(a.site.statuses.back(), "Not Connected");
    EXPECT_EQ(b.site.statuses.back(), "Not Connected");
}

TEST_F(CP2PTransferDlgTest, HandOverRefusesAFileOf4GiBASecondTransferAndADeclinedWarning)
{
    a.site.deliver = nullptr;
    b.site.deliver = nullptr;
    const std::string huge = (folder / "huge.bin").string();
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, uint64_t(1) << 32); // sparse
    EXPECT_FALSE(b.sessions.SendFile(a.id, "Al", huge));
    EXPECT_EQ(b.site.Take(),
              std::vector<std::string>{"Box(This file is too large to send: files of 4 GB or more cannot be sent.)"});

    // The warning: Cancel ends the hand-over; OK with its box ticked switches it off.
    const std::string file = MakeFile("sent.bin", 200000);
    b.site.fileWarning = true;
    answer = [](const win::DialogShown&) { return win::IDCANCEL; };
    EXPECT_FALSE(b.sessions.SendFile(a.id, "Al", file));
    EXPECT_TRUE(b.site.fileWarning);
    answer = [](const win::DialogShown& dialog) {
        dialog.check(1239, win::BST_CHECKED);
        return win::IDOK;
    };
    EXPECT_TRUE(b.sessions.SendFile(a.id, "Al", file));
    EXPECT_FALSE(b.site.fileWarning);
    EXPECT_EQ(shown, (std::vector<std::string>{"Send File", "Send File"}));
    CP2PTransferDlg* running = b.sessions.Transfer();
    ASSERT_NE(running, nullptr);
    b.site.Take();

    EXPECT_FALSE(b.sessions.SendFile(3, "Cy", file));
    EXPECT_EQ(b.sessions.Transfer(), running);
    EXPECT_EQ(b.site.Take(), std::vector<std::string>{
                                 "Box(A file transfer is already running. Wait until it ends to send this file.)"});
}

// A member's cancel while connecting closes that side's dialog at once, without a box, and sends
// nothing: the partner goes on connecting until it cancels too. No thread is left running.
TEST_F(CP2PTransferDlgTest, CancelWhileConnectingOnEitherSideEndsWithoutABox)
{
    struct Case
    {
        const char* name;
        bool senderCancels;
    };
    const Case cases[] = {{"sender", true}, {"receiver", false}};
    const std::string file = MakeFile("sent.bin", 200000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mediatest::Join(a, b);
        // The receiver cannot reach the sender, and its fallback signal never arrives.
        b.site.listen = LoopbackAddress(9);
        a.site.deliver = nullptr;
        a.site.Take();
        b.site.Take();
        ASSERT_TRUE(b.sessions.SendFile(a.id, "Al", file));
        ASSERT_TRUE(PumpUntil([&] { return Has(a.site.log, "Whisper(2, 8, " + LoopbackAddress(1) + ")"); },
                              "the sender's signal of where it listens"));
        PeerSide& canceller = c.senderCancels ? b : a;
        PeerSide& partner = c.senderCancels ? a : b;
        canceller.sessions.Transfer()->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
        EXPECT_EQ(canceller.sessions.Transfer(), nullptr);
        const std::vector<std::string> log = canceller.site.Take();
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("Box("); }), 0);
        EXPECT_TRUE(Has(log, "TransferClosed"));
        ASSERT_NE(partner.sessions.Transfer(), nullptr);
        EXPECT_EQ(partner.site.statuses.back(), c.senderCancels ? "Connecting to member2" : "Connecting to Al");
        partner.sessions.Transfer()->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
        shown.clear();
    }
}

// A member's cancel while the file flows closes that side's dialog at once, without a box; the
// partner sees the connection end and says "File transfer failed". Neither side waits for good,
// no thread is left, and nothing of the file is kept: a beginning is no file.
TEST_F(CP2PTransferDlgTest, CancelWhileTheFileFlowsEndsBothSidesAndKeepsNothing)
{
    struct Case
    {
        const char* name;
        bool senderCancels;
    };
    const Case cases[] = {{"sender", true}, {"receiver", false}};
    // Far more than the stream gives in the seconds a loaded machine might take to cancel.
    const uint32_t size = 64u << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(a.savePath);
        PacedStream stream((folder / "flowing.bin").string());
        CP2PTransferDlg* sending = CP2PTransferDlg::Make(b.site, true, a.id, "Al", std::string(), stream.Path(), size);
        ASSERT_NE(sending, nullptr);
        b.site.SetSlot(calls::PeerKind::File, sending);
        const std::shared_ptr<files::FileTransferLink> sendingLink = sending->Link();
        ASSERT_TRUE(PumpWhileFlowing([&] {
            const CP2PTransferDlg* receiving = a.sessions.Transfer();
            return receiving && receiving->Link()->bytesReceived.load() > 0;
        }));
        PeerSide& canceller = c.senderCancels ? b : a;
        PeerSide& partner = c.senderCancels ? a : b;
        canceller.site.Take();
        canceller.sessions.Transfer()->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
        EXPECT_EQ(canceller.sessions.Transfer(), nullptr);
        EXPECT_EQ(canceller.site.Take(), std::vector<std::string>{"TransferClosed"});

        ASSERT_TRUE(PumpWhileFlowing([&] { return !partner.sessions.Transfer(); })) << "the partner hangs";
        const std::vector<std::string> log = partner.site.Take();
        EXPECT_TRUE(Has(log, "Box(File transfer failed)"));
        EXPECT_TRUE(Has(log, "TransferClosed"));
        EXPECT_EQ(partner.site.statuses.back(), "Not Connected");
        EXPECT_EQ(shown, std::vector<std::string>{"Receive File"}) << "no error dialog";
        ASSERT_TRUE(PumpWhileFlowing([] { return peer::LivePeerThread::Count() == 0; })) << "a thread is left";

        EXPECT_LT(sendingLink->bytesSent.load(), size);
        EXPECT_FALSE(std::filesystem::exists(a.savePath));
        const std::filesystem::path saveFolder = std::filesystem::path(a.savePath).parent_path();
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " left behind";
        shown.clear();
        a.site.Take();
        b.site.Take();
        a.site.statuses.clear();
        b.site.statuses.clear();
    }
}

TEST_F(CP2PTransferDlgTest, PictureOfTheProgressBarAt37Percent)
{
    a.site.deliver = nullptr;
    b.site.deliver = nullptr;
    const uint32_t size = 600u * 1024 * 1024;
    CP2PTransferDlg* dialog = CP2PTransferDlg::Make(a.site, false, b.id, "Bea", LoopbackAddress(9),
                                                    (folder / "x").string(), size);
    ASSERT_NE(dialog, nullptr);
    a.site.SetSlot(calls::PeerKind::File, dialog);
    ASSERT_TRUE(PumpUntil(
        [&] { return !a.site.log.empty(); },
        "the sender to listen after its failed connection")); // the connection failed: it listens now
    dialog->Link()->bytesReceived = uint64_t(size) * 37 / 100;
    dialog->SendMessage(peer::WM_PEER_CONNECTED, 0, 0);
    EXPECT_EQ(dialog->Indicator(), CP2PTransferDlg::kTransferring);
    win::test::Pump();
    win::RECT window{};
    win::GetWindowRect(dialog->m_hWnd, &window);
    const std::string shot = (folder / "zx-transfer-37.png").string();
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window));
}

} // namespace
