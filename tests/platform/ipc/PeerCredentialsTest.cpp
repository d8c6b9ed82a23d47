// The uid check on both ends, proven where only it can refuse: the rendezvous folder admits
// the peer (root passes every permission), so any refusal comes from SO_PEERCRED.

#include "platform/ipc/PeerCredentials.h"

#include "platform/ipc/ChannelSocket.h"
#include "platform/ipc/IpcHost.h"
#include "platform/ipc/Rendezvous.h"
#include "tests/platform/ipc/IpcTestSupport.h"

#include <sys/socket.h>
#include <unistd.h>

namespace win::ipc {
namespace {

using test::RendezvousFixture;

constexpr uint32_t kNobody = 65534;

class PeerCredentialsTest : public RendezvousFixture
{
protected:
    void SetUp() override
    {
        RendezvousFixture::SetUp();
        if (!test::RunningAsRoot())
            GTEST_SKIP() << "switching to another uid needs root";
    }
};

TEST(PeerCredentialsBasicsTest, BothEndsOfAPairSeeThisProcess)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    PeerCredentials c = ReadPeerCredentials(fds[0]);
    EXPECT_TRUE(c.known);
    EXPECT_EQ(c.uid, ::geteuid());
    EXPECT_EQ(c.pid, static_cast<DWORD>(::getpid()));
    EXPECT_TRUE(CheckPeer(fds[1], "accepted", 0));
    EXPECT_TRUE(CheckPeer(fds[1], "accepted", static_cast<DWORD>(::getpid())));
    // Another process id than the one the socket's name promised.
    EXPECT_FALSE(CheckPeer(fds[1], "connected", static_cast<DWORD>(::getpid()) + 1));
    EXPECT_NE(GetChannelError().find("is served by process"), std::string::npos);
    ::close(fds[0]);
    ::close(fds[1]);
}

// A listener in this user's folder whose listening socket belongs to another uid: this
// program refuses it after connecting and sends it nothing; the same listener as our own uid
// gets the request.
TEST_F(PeerCredentialsTest, TheConnectingSideRefusesAListenerOfAnotherUid)
{
    struct Case
    {
        uint32_t listenerUid;
        bool getsRequest;
    };
    // The virtual clock ends this side's wait for an answer the fake listener never gives. A
    // listener left by an earlier test of this process would wait on the real clock; moving it
    // to this test's folder restarts it on the virtual one.
    clock::UseVirtual();
    IpcHost::Get().ensureListening();
    for (const Case& c : {Case{kNobody, false}, Case{0, true}}) {
        ASSERT_TRUE(Rendezvous::Prepare().ok);
        Peer peer = startPeer({"fake-listener", folder(), std::to_string(c.listenerUid)});
        ASSERT_EQ(peer.ready, "ready") << c.listenerUid;
        std::string socket = Rendezvous::SocketPath(folder(), peer.pid);

        EXPECT_EQ(FindProgramWindow("ZxIpcAnything", nullptr), nullptr);
        std::string report = readLine(peer);
        if (c.getsRequest) {
            EXPECT_EQ(report.rfind("got ", 0), 0u) << report;
            EXPECT_NE(report, "got 0");
        } else {
            EXPECT_EQ(report, "got 0");
            EXPECT_NE(GetChannelError().find("runs as uid 65534"), std::string::npos) << GetChannelError();
        }
        // A listener that refuses is alive, so its socket is left alone.
        EXPECT_TRUE(std::filesystem::exists(socket));
        ::unlink(socket.c_str());
    }
}

// The helper runs the channel as nobody in nobody's folder; a root connection is refused by
// the accepting side, and a connection as nobody is served.
TEST_F(PeerCredentialsTest, TheAcceptingSideRefusesAConnectionOfAnotherUid)
{
    std::string theirs = test::MakeTempFolder("zxipcnobody");
    ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
    Peer listener =
        startPeer({"window", "ZxIpcNobodyWindow", "", "ZxIpcNone", "--uid", "65534", "--xdg", theirs});
    ASSERT_EQ(listener.ready, "ready");
    std::string socket = Rendezvous::SocketPath(theirs + "/vezivazod", listener.pid);

    // As root, straight at the socket (root's own folder checks would refuse nobody's folder).
    ChannelSocket s = ChannelSocket::ConnectPath(socket);
    ASSERT_TRUE(s.valid());
    ChannelMessage request, answer;
    request.kind = MessageKind::FindWindow;
    request.className = "ZxIpcNobodyWindow";
    s.writeMessage(request, clock::NowMs() + 5000);
    EXPECT_EQ(s.readMessage(answer, clock::NowMs() + 20000), ChannelSocket::ReadResult::Closed);

    // As nobody, through the channel itself.
    Peer query = startPeer({"query", "ZxIpcNobodyWindow", "--uid", "65534", "--xdg", theirs});
    EXPECT_EQ(query.ready, "found");
    EXPECT_EQ(exitCodeOf(query), 0u);
    std::filesystem::remove_all(theirs);
}

} // namespace
} // namespace win::ipc
