/*
 * Drives a server connection through a real socket pair, with the test itself as the client that
 * either leaves its end unread or drains it. Frames beyond what the kernel buffers hold wait in
 * the connection's queue; drain() makes room and a turn of the loop lets the attached callback
 * flush more. One test overruns the queue's limit and expects an error frame and a close, the
 * other keeps the queue short and expects every byte to arrive.
 */
#include "server/session/ServerConnection.h"

#include "server/loop/EventLoop.h"
#include "server/session/ServerConfig.h"
#include "server/session/ServerLog.h"
#include "server/wire/HexText.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

namespace zxserver {
namespace {

// A connection over one end of a socket pair whose other end is the client; the client's
// receive buffer is kept small, so that a client that does not read falls behind soon.
struct ConnectionOverPair
{
    // Must be declared before log, whose initializer uses it.
    ServerConfig config;
    ServerLog log{config};
    EventLoop loop;
    // Stays -1 when the pair could not be made; connection is then null too, which the tests
    // assert first.
    int client = -1;
    std::unique_ptr<ServerConnection> connection;
    bool closed = false;

    explicit ConnectionOverPair(size_t outputLimit)
    {
        config.limits.outputBytes = outputLimit;
        int fd[2];
        // Non-blocking, because drain() reads until nothing is left and a blocking read would hang
        // there.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fd) != 0)
            return;
        int small = 4096;
        ::setsockopt(fd[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
        ::setsockopt(fd[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        client = fd[1];
        const uint8_t peer[4] = {127, 0, 0, 1};
        connection = std::make_unique<ServerConnection>(1, fd[0], peer, log, false, config.limits,
                                                        [this](int) { closed = true; });
        connection->attach(loop, [this](uint32_t) { connection->flush(); });
    }
    ~ConnectionOverPair()
    {
        // Destroyed while the loop, the log and the closed flag it was given are still alive.
        connection.reset();
        if (client >= 0)
            ::close(client);
    }

    // Everything the client can read now.
    std::string drain()
    {
        std::string got;
        char buffer[4096];
        for (ssize_t n; (n = ::read(client, buffer, sizeof buffer)) > 0;)
            got.append(buffer, size_t(n));
        return got;
    }
};

TEST(ServerConnectionTest, AReaderTooSlowForItsQueueIsToldAndDisconnected)
{
    ConnectionOverPair pair(64 * 1024);
    ASSERT_TRUE(pair.connection);
    const std::string message(1000, 'm');
    int sent = 0;
    // The cap of 1000 frames, about 1 MB, ends the loop should the limit never trip.
    while (!pair.connection->tooSlow() && sent < 1000) {
        pair.connection->sendFrame(message);
        ++sent;
        ASSERT_LE(pair.connection->queued(), 64u * 1024 + 16) << "the queue never grows past its bound";
    }
    ASSERT_TRUE(pair.connection->tooSlow());
    EXPECT_TRUE(pair.connection->open()) << "open while the error waits to be written";
    pair.connection->sendFrame(message);
    // Room for two frames of 4 + 1000 bytes and the 9-byte error, 2017 in all; a backlog near 64
    // KB would fail, so the waiting frames must have been dropped.
    EXPECT_LE(pair.connection->queued(), 2u * 1004 + 9) << "nothing more is queued once it is too slow";

    // The client reads at last: whole frames, the last one error 240, then the end.
    std::string got;
    // Draining first makes room in the socket, so that the loop's turn can flush more.
    for (int round = 0; round < 200 && pair.connection->open(); ++round) {
        got += pair.drain();
        pair.loop.runOnce(10);
    }
    got += pair.drain();
    EXPECT_FALSE(pair.connection->open());
    EXPECT_TRUE(pair.closed);
    const std::string error = hexBytes("00 00 00 05 00 03 00 00 f0");
    ASSERT_GE(got.size(), error.size());
    EXPECT_EQ(hexText(got.substr(got.size() - error.size())), hexText(error));
    // A frame already partly written when the queue was dropped must therefore be finished before
    // the error.
    EXPECT_EQ((got.size() - error.size()) % (4 + message.size()), 0u) << "only whole frames before it";
    ASSERT_EQ(pair.log.problems().size(), 1u);
    EXPECT_NE(pair.log.problems()[0].find("reader too slow"), std::string::npos);
}

TEST(ServerConnectionTest, AReaderThatKeepsUpIsNeverCutOff)
{
    ConnectionOverPair pair(16 * 1024);
    ASSERT_TRUE(pair.connection);
    const std::string message(1000, 'k');
    size_t received = 0;
    for (int i = 0; i < 200; ++i) {
        pair.connection->sendFrame(message);
        // Draining starts above 8 KB, so at most 8192 + 1004 = 9196 bytes wait, well under the
        // limit of 16384.
        for (int round = 0; round < 50 && pair.connection->queued() > 8 * 1024; ++round) {
            received += pair.drain().size();
            pair.loop.runOnce(10);
        }
    }
    for (int round = 0; round < 100 && pair.connection->queued() > 0; ++round) {
        received += pair.drain().size();
        pair.loop.runOnce(10);
    }
    // An empty queue means the last bytes reached the socket, not that the client has read them.
    received += pair.drain().size();
    EXPECT_FALSE(pair.connection->tooSlow());
    EXPECT_TRUE(pair.connection->open());
    EXPECT_EQ(received, 200u * (4 + message.size())) << "200 frames of 1000 bytes through a 16 KB bound";
}

} // namespace
} // namespace zxserver
