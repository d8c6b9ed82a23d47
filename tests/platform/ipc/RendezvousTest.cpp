/*
 * Exercises how the folder for the channel sockets is chosen, made and checked, and how the
 * sockets inside it are named, listed and cleared away. The environment decides the folder, and
 * Prepare creates it or refuses it with a reason. The tests that leave sockets behind call Prepare
 * first, because those files need the folder to exist. Sockets are real files bound by the tests
 * themselves, so listing and removal run against the actual file system. Two tests go up to the
 * window and DDE calls, to show that a refused folder or a stale socket also takes effect there.
 */
#include "platform/ipc/Rendezvous.h"

#include "tests/platform/ipc/IpcTestSupport.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace win::ipc {
namespace {

using test::RendezvousFixture;

class RendezvousTest : public RendezvousFixture
{
protected:
    // lstat looks at the path itself, so a symbolic link would show its own mode and not its
    // target's. A path that can't be read gives 0, which no check for 0700 can mistake for
    // success.
    static unsigned modeOf(const std::string& path)
    {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
    }

    // A socket file that nobody listens on, as an ended program leaves it.
    static void leaveSocket(const std::string& path)
    {
        // bind creates the file and close does not remove it, so the path outlives the descriptor
        // with no listener behind it.
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The struct starts zeroed and the copy stops one byte short, so the path stays
        // terminated.
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
        ::close(fd);
    }

    // The id of a process that has ended.
    static DWORD endedPid()
    {
        // Waiting before the handle is closed makes sure the process is over when its id is
        // returned. The checks use EXPECT because ASSERT can't be used in a function that returns
        // a value.
        DWORD pid = 0;
        HANDLE p = SpawnProcess({"true"}, {}, &pid);
        EXPECT_NE(p, nullptr);
        WaitForSingleObject(p, INFINITE);
        CloseHandle(p);
        return pid;
    }
};

TEST_F(RendezvousTest, FolderIsTheRunsOwnOrInTheRuntimeFolderOrElsePerUidInTheTemporaryFolder)
{
    std::string tmp = test::MakeTempFolder("zxipctmp");
    std::string uid = std::to_string(::geteuid());
    struct Case
    {
        const char* runtime; // null: unset
        const char* tmpdir;
        const char* run; // ZX_RENDEZVOUS; null: unset
        std::string expected;
    };
    // The first two rows differ in a trailing slash and must give the same folder. A relative
    // runtime folder is passed over just like an unset one, and with TMPDIR unset too the result
    // falls back to /tmp. An empty ZX_RENDEZVOUS counts as unset.
    const Case cases[] = {
        {"/run/user/1000", nullptr, nullptr, "/run/user/1000/vezivazod"},
        {"/run/user/1000/", nullptr, nullptr, "/run/user/1000/vezivazod"},
        {nullptr, tmp.c_str(), nullptr, tmp + "/vezivazod-" + uid},
        {"relative/dir", tmp.c_str(), nullptr, tmp + "/vezivazod-" + uid},
        {nullptr, nullptr, nullptr, "/tmp/vezivazod-" + uid},
        // A run's own folder wins over both, as it is given; a relative one counts for nothing.
        {"/run/user/1000", nullptr, "/home/ann/clone/build/run-home/runtime/",
         "/home/ann/clone/build/run-home/runtime"},
        {nullptr, tmp.c_str(), "/srv/run", "/srv/run"},
        {"/run/user/1000", nullptr, "build/run-home/runtime", "/run/user/1000/vezivazod"},
        {"/run/user/1000", nullptr, "", "/run/user/1000/vezivazod"},
    };
    for (const Case& c : cases) {
        // All three variables are set or cleared in each round, so no row inherits a value from
        // the row before.
        c.runtime ? ::setenv("XDG_RUNTIME_DIR", c.runtime, 1) : ::unsetenv("XDG_RUNTIME_DIR");
        c.tmpdir ? ::setenv("TMPDIR", c.tmpdir, 1) : ::unsetenv("TMPDIR");
        c.run ? ::setenv("ZX_RENDEZVOUS", c.run, 1) : ::unsetenv("ZX_RENDEZVOUS");
        EXPECT_EQ(Rendezvous::Folder(), c.expected)
            << (c.runtime ? c.runtime : "(unset)") << ", " << (c.run ? c.run : "(unset)");
    }
    ::unsetenv("TMPDIR");
    ::unsetenv("ZX_RENDEZVOUS");
    std::filesystem::remove_all(tmp);
}

TEST_F(RendezvousTest, FolderIsMadePrivateWhateverTheUmask)
{
    // Under this mask a plain mkdir with 0700 would leave 0500, as the owner's write bit is masked
    // out. The 0700 expected below therefore needs the mode to be set apart from the umask.
    mode_t old = ::umask(0277);
    RendezvousCheck c = Rendezvous::Prepare();
    ::umask(old);
    ASSERT_TRUE(c.ok) << c.reason;
    EXPECT_EQ(c.folder, folder());
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(GetChannelError(), "");
}

// What may stand where the folder should be, and why each is refused.
TEST_F(RendezvousTest, AFolderThatIsNotPrivatelyOursIsRefusedWithItsReason)
{
    // The link's target is itself private and ours, so being a link is the only ground for
    // refusing it.
    std::string elsewhere = test::MakeTempFolder("zxipcother");
    ::chmod(elsewhere.c_str(), 0700);
    struct Case
    {
        const char* what;
        std::function<void(const std::string&)> make;
        // Matched as a part of the reported text, so the wording around it may change.
        const char* reason;
        bool needsRoot;
    };
    const Case cases[] = {
        {"a link to a private folder", [&](const std::string& f) { ::symlink(elsewhere.c_str(), f.c_str()); },
         "is a symbolic link", false},
        {"a file", [](const std::string& f) { std::ofstream(f) << "x"; }, "is not a folder", false},
        {"a folder open to others",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0700);
             ::chmod(f.c_str(), 0755);
         },
         "has mode 0755, not 0700", false},
        {"a folder of another uid",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0700);
             // A failed ASSERT here leaves only the lambda, and the loop below goes on with its
             // checks.
             ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
         },
         "is owned by uid 65534", true},
    };
    for (const Case& c : cases) {
        // Giving a folder to another uid takes root, so that row is left out in an ordinary run.
        if (c.needsRoot && !test::RunningAsRoot())
            continue;
        // Clears what the previous row made. remove_all deletes a link without following it, so
        // the folder it points to survives.
        std::filesystem::remove_all(folder());
        c.make(folder());
        RendezvousCheck check = Rendezvous::Prepare();
        EXPECT_FALSE(check.ok) << c.what;
        EXPECT_NE(check.reason.find(c.reason), std::string::npos) << c.what << ": " << check.reason;
        // The same reason must reach the channel error, where callers that never see the check's
        // result can read it.
        EXPECT_NE(GetChannelError().find(c.reason), std::string::npos) << c.what;

        // Every channel refuses to work there.
        test::MessageFn none;
        HWND hwnd = test::MakeTopWindow("ZxIpcRefusedFolder", "", &none);
        EXPECT_FALSE(PublishProgramWindow(hwnd)) << c.what;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << c.what;
        EXPECT_EQ(FindProgramWindow("ZxIpcRefusedFolder", nullptr), nullptr) << c.what;
        DWORD inst = 0;
        EXPECT_EQ(
            DdeInitialize(
                &inst,
                [](UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return HDDEDATA(nullptr); },
                0, 0),
            DMLERR_SYS_ERROR)
            << c.what;
        DestroyWindow(hwnd);
        // Nothing was made through the link.
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << c.what;
    }
    std::filesystem::remove_all(folder());
    std::filesystem::remove_all(elsewhere);
}

TEST_F(RendezvousTest, PeersAreTheSocketsNamedByAProcessId)
{
    ASSERT_TRUE(Rendezvous::Prepare().ok);
    leaveSocket(folder() + "/12.sock");
    leaveSocket(folder() + "/345.sock");
    leaveSocket(folder() + "/abc.sock");
    leaveSocket(folder() + "/0.sock");
    std::ofstream(folder() + "/77.sock") << "not a socket";
    std::ofstream(folder() + "/88.sock.tmp") << "";
    // Only 12 and 345 qualify: abc is no number, 0 is no process id, 77.sock is a plain file and
    // 88.sock.tmp has the wrong ending. The comparison also fixes the order.
    EXPECT_EQ(Rendezvous::ListPeers(folder()), (std::vector<DWORD>{12, 345}));
}

TEST_F(RendezvousTest, OnlyTheSocketOfAnEndedProcessIsRemoved)
{
    ASSERT_TRUE(Rendezvous::Prepare().ok);
    DWORD dead = endedPid();
    // The test's own id is the one process sure to be alive here.
    DWORD alive = static_cast<DWORD>(::getpid());
    leaveSocket(Rendezvous::SocketPath(folder(), dead));
    leaveSocket(Rendezvous::SocketPath(folder(), alive));

    EXPECT_TRUE(Rendezvous::RemoveIfStale(folder(), dead));
    EXPECT_FALSE(std::filesystem::exists(Rendezvous::SocketPath(folder(), dead)));
    // A live process may be between bind and listen: its socket stays.
    EXPECT_FALSE(Rendezvous::RemoveIfStale(folder(), alive));
    EXPECT_TRUE(std::filesystem::exists(Rendezvous::SocketPath(folder(), alive)));
}

TEST_F(RendezvousTest, ALookupRemovesTheSocketsOfEndedProgramsOnItsWay)
{
    ASSERT_TRUE(Rendezvous::Prepare().ok);
    DWORD dead = endedPid();
    std::string stale = Rendezvous::SocketPath(folder(), dead);
    leaveSocket(stale);
    // The lookup finds nothing either way; what counts is that the stale file is gone afterwards.
    EXPECT_EQ(FindProgramWindow("ZxIpcNobody", nullptr), nullptr);
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(RendezvousTest, ASocketNameThatWouldNotFitIsRefused)
{
    // The folder has 101 characters and "/1234.sock" adds 10, which makes 111, more than the 108
    // bytes of sun_path on Linux. An empty string signals the refusal, so no shortened path can
    // name a wrong socket.
    std::string longFolder = "/" + std::string(100, 'x');
    EXPECT_EQ(Rendezvous::SocketPath(longFolder, 1234), "");
    EXPECT_EQ(Rendezvous::SocketPath("/run/user/0/vezivazod", 1234), "/run/user/0/vezivazod/1234.sock");
}

} // namespace
} // namespace win::ipc
