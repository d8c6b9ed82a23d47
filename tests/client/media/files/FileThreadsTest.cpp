#include "client/media/files/CP2PFile.h"
#include "client/media/peer/PeerFrame.h"
#include "client/media/peer/PeerMessages.h"
#include "platform/base/Clock.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/TempFolder.h"
#include "tests/client/media/PeerTestKit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace files {
namespace {

using mediatest::Bytes;
using mediatest::ConnectedPair;
using mediatest::DialogStandIn;

// On the real clock: the cancel handshake's bounded wait must not be jumped over while the
// file still flows.
class FileThreadsTest : public testing::Test
{
protected:
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        std::string path = m_folder.path() + "/" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a transfer can open the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return path;
    }
    std::string Path(const std::string& name) { return m_folder.path() + "/" + name; }

    static Bytes Noise(size_t size)
    {
        // The fixed seed makes the bytes the same on every run, and a shorter block is the
        // beginning of a longer one.
        std::mt19937 random(59);
        Bytes bytes(size);
        for (auto& b : bytes)
            b = uint8_t(random());
        return bytes;
    }

private:
    win::test::TempFolder m_folder{"zxp2p"};
};

TEST_F(FileThreadsTest, FileArrivesWholeAndBothSidesReportTheEnd)
{
    // Not a multiple of 128: the last frame is short.
    const Bytes content = Noise(130049 + 77);
    // The 130126 bytes make 1016 full blocks of 128 and a last one of 78.
    const std::string from = Write("offered.bin", content), to = Path("received.bin");
    // A failed ASSERT in here leaves only the lambda, so the file comparison after it still runs.
    win::test::RunOnThread([&] {
        ASSERT_TRUE(win::AfxSocketInit());
        // Window messages go to the thread that made the window, so the dialog is created on the
        // thread that pumps.
        DialogStandIn dialog;
        auto sender = std::make_shared<FileTransferLink>(dialog.hwnd, true, from, uint32_t(content.size()));
        auto receiver = std::make_shared<FileTransferLink>(dialog.hwnd, false, to, uint32_t(content.size()));
        ConnectedPair pair(11);
        ASSERT_TRUE(CP2PFile::Start(receiver, pair.handed));
        // Detach gives up the socket handle, so the pair no longer closes it when it goes out of
        // scope.
        ASSERT_TRUE(CP2PFile::Start(sender, pair.near->Detach()));
        // Both links report to the same dialog, so its counts are sums: one close from each end
        // makes two.
        ASSERT_TRUE(mediatest::PumpUntil([&] { return dialog.Count(peer::WM_PEER_CLOSED) >= 2; },
                                         "both ends to close"));
        // The receiver's file thread is stopped by message before the wait for the threads. A
        // sender needs none, as SenderEndsCleanlyInEachPhase shows.
        win::PostThreadMessage(receiver->FileThread(), peer::WM_FILE_STOP, 0, 0);
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
        // With the threads gone nothing more can be posted, so once the queue is emptied the exact
        // counts below are final.
        win::test::PumpPending();

        EXPECT_EQ(dialog.Count(peer::WM_PEER_CONNECTED), 2);
        EXPECT_TRUE(sender->Complete());
        EXPECT_TRUE(receiver->Complete());
        EXPECT_TRUE(sender->sendLoopEnded.load());
    });
    EXPECT_EQ(mediatest::ReadFile(to), content);
}

// The test plays the sender and keeps its end open, so the close can only come from the receiver
// reaching the announced size. Of the three blocks it takes 128, 128 and 44 bytes.
TEST_F(FileThreadsTest, ReceiverStopsAtTheAnnouncedSizeWhileTheSenderStaysConnected)
{
    const std::string to = Path("received.bin");
    constexpr uint32_t kAnnounced = 300;
    const Bytes sent = Noise(3 * kFileBlock); // 84 bytes more than announced
    win::test::RunOnThread([&] {
        ASSERT_TRUE(win::AfxSocketInit());
        DialogStandIn dialog;
        auto receiver = std::make_shared<FileTransferLink>(dialog.hwnd, false, to, kAnnounced);
        ConnectedPair pair(12);
        ASSERT_TRUE(CP2PFile::Start(receiver, pair.handed));
        for (size_t at = 0; at < sent.size(); at += kFileBlock) {
            Bytes frame = peer::EncodePeerFrame(std::span(sent.data() + at, kFileBlock));
            ASSERT_EQ(pair.near->Send(frame.data(), int(frame.size())), int(frame.size()));
        }
        ASSERT_TRUE(
            mediatest::PumpUntil([&] { return dialog.Count(peer::WM_PEER_CLOSED) >= 1; }, "the close"));
        EXPECT_EQ(receiver->bytesReceived.load(), kAnnounced);
        win::PostThreadMessage(receiver->FileThread(), peer::WM_FILE_STOP, 0, 0);
        ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
        win::test::PumpPending();
        // The wait above was content with one close or more; this catches a second one that came
        // after it.
        EXPECT_EQ(dialog.Count(peer::WM_PEER_CLOSED), 1);
    });
    EXPECT_EQ(mediatest::ReadFile(to), Bytes(sent.begin(), sent.begin() + kAnnounced));
}

// The chosen file is replaced only by a whole file, and never written through: what arrives waits
// beside it, private, until the last byte.
TEST_F(FileThreadsTest, ReceivedFileTakesTheChosenPlaceOnlyWhenWhole)
{
    struct Case
    {
        // Shown by SCOPED_TRACE, so a failure names its row.
        const char* what;
        const char* before; // the chosen file's content, or null when there is none
        unsigned modeBefore;
        bool link; // the chosen name is a link to "victim.bin" holding `before`
        uint32_t announced;
        // Fewer bytes than announced makes the row a cut-short transfer, and only then does the
        // test close its end.
        size_t sent; // then the sender closes
        bool replaced;
        unsigned modeAfter;
    };
    const Case cases[] = {
        {"new file", nullptr, 0, false, 300, 300, true, 0600},
        {"a private file stays private", "old", 0600, false, 300, 300, true, 0600},
        {"a shared file becomes the member's own", "old", 0644, false, 300, 300, true, 0600},
        {"a link is replaced, not followed", "old", 0644, true, 300, 300, true, 0600},
        {"cut short: the old file stays", "old", 0644, false, 300, 200, false, 0644},
        {"cut short: no file at all", nullptr, 0, false, 300, 100, false, 0},
        {"empty", "old", 0644, false, 0, 0, true, 0600},
    };
    // The seven rows take the pair numbers 16 to 22, apart from the 11 to 15 of the other tests.
    int n = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string to = Path("chosen.bin"), victim = Path("victim.bin");
        if (c.link) {
            Write("victim.bin", Bytes(c.before, c.before + 3));
            ASSERT_EQ(::symlink(victim.c_str(), to.c_str()), 0);
        } else if (c.before) {
            // Three bytes are copied, so a row's text needs at least that many characters. The
            // chmod then sets the exact mode, whatever the umask made of it.
            Write("chosen.bin", Bytes(c.before, c.before + 3));
            ::chmod(to.c_str(), c.modeBefore);
        }
        const Bytes sent = Noise(c.sent);
        win::test::RunOnThread([&] {
            ASSERT_TRUE(win::AfxSocketInit());
            DialogStandIn dialog;
            auto receiver = std::make_shared<FileTransferLink>(dialog.hwnd, false, to, c.announced);
            ConnectedPair pair(n++);
            ASSERT_TRUE(CP2PFile::Start(receiver, pair.handed));
            // 300 bytes go out as blocks of 128, 128 and 44; the empty row sends no frame at all.
            for (size_t at = 0; at < sent.size(); at += kFileBlock) {
                Bytes frame = peer::EncodePeerFrame(
                    std::span(sent.data() + at, std::min(kFileBlock, sent.size() - at)));
                ASSERT_EQ(pair.near->Send(frame.data(), int(frame.size())), int(frame.size()));
            }
            // A receiver still short of bytes learns of the end only by this close. In the whole
            // rows the connection stays open, and the receiver ends by its own count.
            if (c.sent < c.announced)
                pair.near->Close();
            ASSERT_TRUE(mediatest::PumpUntil([&] { return dialog.Count(peer::WM_PEER_CONNECTED) >= 1; },
                                             "the connection"));
            // With nothing announced the test does not count on a close: it goes from the
            // connection straight to the stop message, and the empty file must still take its
            // place.
            if (c.announced > 0) {
                ASSERT_TRUE(mediatest::PumpUntil([&] { return dialog.Count(peer::WM_PEER_CLOSED) >= 1; },
                                                 "the close"));
            }
            win::PostThreadMessage(receiver->FileThread(), peer::WM_FILE_STOP, 0, 0);
            ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
            EXPECT_EQ(receiver->Complete(), c.replaced);
        });
        struct stat st
        {
        };
        if (c.replaced || c.before) {
            // lstat looks at the name itself, so a link left in place fails the regular-file check
            // instead of passing through its target.
            ASSERT_EQ(::lstat(to.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, c.modeAfter);
            // In the row cut short at 200 of 300 bytes the old content must be intact, not
            // overwritten at its beginning.
            EXPECT_EQ(mediatest::ReadFile(to), c.replaced ? sent : Bytes(c.before, c.before + 3));
        } else {
            EXPECT_NE(::lstat(to.c_str(), &st), 0) << "a file appeared";
        }
        if (c.link) {
            EXPECT_EQ(mediatest::ReadFile(victim), Bytes(c.before, c.before + 3));
        }
        // A name with a leading dot counts as a leftover of the waiting file. The iterator itself
        // skips the folder's own dot entries.
        for (const auto& entry : std::filesystem::directory_iterator(Path("")))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " left behind";
        ::unlink(to.c_str());
        ::unlink(victim.c_str());
    }
}

// The sending side's ends: a file that cannot be read, a cancel while blocks flow, a cancel
// after the loop has ended. None may hang; each tells whether the whole file went.
TEST_F(FileThreadsTest, SenderEndsCleanlyInEachPhase)
{
    const Bytes content = Noise(200000);
    const std::string from = Write("offered.bin", content);
    // 8 MiB keeps blocks flowing long enough for the cancel to fall in the middle of the transfer.
    const size_t largeSize = 8 << 20;
    const std::string large = Write("large.bin", Noise(largeSize));
    win::test::RunOnThread([&] {
        ASSERT_TRUE(win::AfxSocketInit());
        {
            DialogStandIn dialog;
            // Nothing ever writes gone.bin, so the sender has a live connection but no file to
            // read.
            auto missing = std::make_shared<FileTransferLink>(dialog.hwnd, true, Path("gone.bin"), 1000);
            ConnectedPair pair(13);
            ASSERT_TRUE(CP2PFile::Start(missing, pair.handed));
            ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
            win::test::PumpPending();
            EXPECT_EQ(dialog.Count(peer::WM_PEER_CLOSED), 1) << "unreadable file";
            EXPECT_FALSE(missing->Complete());
            // A timeout of 0 only asks whether the event is set. It must be set even though no
            // block was sent.
            EXPECT_EQ(win::WaitForSingleObject(missing->done, 0), win::WAIT_OBJECT_0);
        }
        {
            DialogStandIn dialog;
            auto sender = std::make_shared<FileTransferLink>(dialog.hwnd, true, large, uint32_t(largeSize));
            auto receiver =
                std::make_shared<FileTransferLink>(dialog.hwnd, false, Path("part.bin"), uint32_t(largeSize));
            ConnectedPair pair(14);
            ASSERT_TRUE(CP2PFile::Start(receiver, pair.handed));
            ASSERT_TRUE(CP2PFile::Start(sender, pair.near->Detach()));
            // Waits until the first bytes have landed, so that the cancel meets a running send
            // loop. Nothing is pumped here, so the dialog's messages stay queued until PumpUntil
            // below.
            while (receiver->bytesReceived.load() == 0)
                win::Sleep(1);
            ASSERT_FALSE(receiver->Complete());
            sender->CancelSending(2000);
            // Asked without waiting, this shows that the send loop had answered by the time
            // CancelSending returned, not that its 2000 ms ran out.
            EXPECT_EQ(win::WaitForSingleObject(sender->done, 0), win::WAIT_OBJECT_0)
                << "cancel while sending";
            // The receiver sees the sender's end.
            ASSERT_TRUE(
                mediatest::PumpUntil([&] { return dialog.Count(peer::WM_PEER_CLOSED) >= 1; }, "the close"));
            win::PostThreadMessage(receiver->FileThread(), peer::WM_FILE_STOP, 0, 0);
            ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
            EXPECT_FALSE(sender->Complete());
            EXPECT_FALSE(receiver->Complete());
        }
        {
            DialogStandIn dialog;
            auto sender =
                std::make_shared<FileTransferLink>(dialog.hwnd, true, from, uint32_t(content.size()));
            ConnectedPair pair(15);
            ASSERT_TRUE(CP2PFile::Start(sender, pair.handed));
            // 200000 bytes are 1562 full blocks and one of 64, so 1563 frames. The + 1 holds only
            // while the size is no multiple of the block.
            EXPECT_EQ(pair.ReceiveFrames(content.size() / kFileBlock + 1).size(),
                      content.size() / kFileBlock + 1);
            ASSERT_TRUE(mediatest::WaitUntilPeerThreadsEnd());
            EXPECT_TRUE(sender->sendLoopEnded.load());
            // No done event will come: a cancel that waited for it would never return.
            sender->CancelSending(win::INFINITE);
            EXPECT_TRUE(sender->Complete());
        }
    });
}

} // namespace
} // namespace files
