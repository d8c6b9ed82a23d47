/*
 * Checks file replacement, reading, syncing and folder locking on real files in a temporary folder
 * that each test gets anew. The tests compare contents and permission bits and then list the
 * folder, which shows whether a temporary file was left behind. Failures are provoked by a hook
 * that refuses a replacement, or by paths that cannot work, and are then checked through errno.
 */
#include "platform/base/AtomicFile.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win::files {
namespace {

class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }
    // The hook outlives the test that sets it, and one below captures local variables by
    // reference, so it must not stay set for the next test.
    void TearDown() override { SetReplaceFailureHook(nullptr); }

    // The listing includes names that begin with a dot, so a leftover temporary file shows up. It
    // is sorted because the iterator promises no order.
    std::vector<std::string> Entries()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static unsigned ModeOf(const std::string& path)
    {
        struct stat st;
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        // Drops the file type bits, leaving the permissions with setuid, setgid and sticky.
        return st.st_mode & 07777;
    }

    test::TempFolder m_temp{"zx-atomic"};
    // Refers into m_temp, so it has to be declared after it.
    const std::string& m_dir = m_temp.path();
};

TEST_F(AtomicFileTest, ReplaceWritesAllBytesWithTheMode)
{
    const std::string path = m_dir + "/settings.ini";
    ASSERT_TRUE(ReplaceFile(path, "[a]\nk=1\n"));
    EXPECT_EQ(ModeOf(path), 0644u);

    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The space after \xFF ends the hex escape, which would otherwise take in the e.
    const std::string bytes("[a]\r\nk=2\r\n\0\xFF end", 15);
    ASSERT_TRUE(ReplaceFile(path, bytes, 0600, true));
    std::string read;
    ASSERT_TRUE(ReadFile(path, read));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(ModeOf(path), 0600u);

    // Going from 0600 back to 0644 shows that the mode comes from the call and not from the file
    // being replaced.
    ASSERT_TRUE(ReplaceFile(path, "", 0644));
    ASSERT_TRUE(ReadFile(path, read));
    EXPECT_EQ(read, "");
    EXPECT_EQ(ModeOf(path), 0644u);
    EXPECT_TRUE(SyncFile(path));

    // Larger than one read block.
    const std::string big(200000, 'x');
    ASSERT_TRUE(ReplaceFile(path, big));
    ASSERT_TRUE(ReadFile(path, read));
    EXPECT_EQ(read, big);
    EXPECT_EQ(Entries(), std::vector<std::string>{"settings.ini"}); // no temporary file left
}

TEST_F(AtomicFileTest, FailedReplaceKeepsTheOldFile)
{
    const std::string path = m_dir + "/keep.ini";
    const std::string other = m_dir + "/other.ini";
    ASSERT_TRUE(ReplaceFile(path, "old contents\n", 0600));

    std::vector<std::string> asked;
    SetReplaceFailureHook([&](const std::string& p) {
        asked.push_back(p);
        // The temporary file is complete when the hook runs.
        for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            // The temporary file lies in the same folder, named with a dot, the target's name and
            // another dot; 12 is the length of "new contents".
            if (name.rfind(".keep.ini.", 0) == 0) {
                EXPECT_EQ(std::filesystem::file_size(entry.path()), 12u);
            }
        }
        // Answering true makes the replacement fail, here for this one path only.
        return p == path;
    });
    errno = 0;
    EXPECT_FALSE(ReplaceFile(path, "new contents", 0644));
    EXPECT_EQ(errno, EIO);
    // The hook is asked once, with the target's path and not the temporary one.
    EXPECT_EQ(asked, std::vector<std::string>{path});

    std::string read;
    ASSERT_TRUE(ReadFile(path, read));
    EXPECT_EQ(read, "old contents\n");
    // The refused call asked for 0644, so 0600 shows that the mode was left alone along with the
    // contents.
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"keep.ini"});

    // Other paths are not affected, and clearing the hook lets the write through.
    EXPECT_TRUE(ReplaceFile(other, "x"));
    SetReplaceFailureHook(nullptr);
    EXPECT_TRUE(ReplaceFile(path, "new contents"));
    ASSERT_TRUE(ReadFile(path, read));
    EXPECT_EQ(read, "new contents");
}

TEST_F(AtomicFileTest, FailuresReportErrno)
{
    // A value set beforehand shows that a failed read leaves the caller's string as it was.
    std::string read = "unchanged";
    errno = 0;
    EXPECT_FALSE(ReadFile(m_dir + "/missing.ini", read));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(read, "unchanged");
    EXPECT_FALSE(ReadFile(m_dir, read)); // a folder

    errno = 0;
    EXPECT_FALSE(ReplaceFile(m_dir + "/no/such/folder.ini", "x"));
    EXPECT_EQ(errno, ENOENT);

    // The old name is a folder: the rename fails and the temporary file goes.
    std::filesystem::create_directory(m_dir + "/taken");
    std::filesystem::create_directory(m_dir + "/taken/inner");
    EXPECT_FALSE(ReplaceFile(m_dir + "/taken", "x"));
    EXPECT_NE(errno, 0);
    // Only the top level is listed, so this also shows that the failed write above did not create
    // the folder "no".
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});

    errno = 0;
    EXPECT_FALSE(SyncFile(m_dir + "/missing.ini"));
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(AtomicFileTest, LongNamesStillGetATemporaryFile)
{
    // Common file systems allow 255 bytes in a name. A dot, these 250 characters and another dot
    // make 252, which leaves just three for a suffix, so the temporary name cannot simply be built
    // from the full name.
    const std::string name(250, 'n');
    ASSERT_TRUE(ReplaceFile(m_dir + "/" + name, "long"));
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

TEST_F(AtomicFileTest, FolderLockHoldsTheFolder)
{
    // Another open description of the folder, as another program would have.
    const int probe = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    {
        FolderLock lock(m_dir + "/list.lst");
        errno = 0;
        // flock locks belong to the open description, so the probe conflicts with the lock even
        // within one process. LOCK_NB makes it fail at once; without it the test would wait for
        // itself.
        EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(errno, EWOULDBLOCK);
    }
    // Succeeds only because the lock was released at the end of its scope.
    EXPECT_EQ(::flock(probe, LOCK_EX | LOCK_NB), 0);
    {
        // The probe holds the folder now; a lock on a folder that does not exist does not wait.
        FolderLock none(m_dir + "/sub/x");
    }
    ::close(probe);
}

} // namespace
} // namespace win::files
