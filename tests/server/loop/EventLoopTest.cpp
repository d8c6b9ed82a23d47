/*
 * Drives the loop round by round from the test's own thread and checks what the callbacks left in
 * local variables they capture by reference. Sockets come as connected pairs: the loop watches one
 * end and the test writes to the other. RunUntil serves where the number of rounds is open, while
 * runOnce serves where the outcome of a single round is the point.
 */
#include "server/loop/EventLoop.h"

#include <gtest/gtest.h>

#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace zxserver {
namespace {

// Both ends are non-blocking, so a read with no data returns at once and cannot hang a round. An
// end still at -1 is not closed.
struct SocketPair
{
    int fd[2] = {-1, -1};
    SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fd); }
    ~SocketPair()
    {
        for (int f : fd)
            if (f >= 0)
                ::close(f);
    }
};

// Rounds until pred holds, at most a bounded number of them.
template <class Pred>
bool RunUntil(EventLoop& loop, Pred pred)
{
    // The condition is tested before each round, so one that already holds runs none. With 50 ms a
    // round, 200 rounds give up after about 10 seconds of waiting.
    for (int round = 0; round < 200 && !pred(); ++round)
        loop.runOnce(50);
    return pred();
}

TEST(EventLoopTest, TimersFireByDeadlineAndACancelledOneNever)
{
    EventLoop loop;
    ASSERT_TRUE(loop.ready());
    std::string order;
    loop.after(30, [&] { order += "c"; });
    EventLoop::TimerId cancelled = loop.after(10, [&] { order += "x"; });
    // Shares its 10 ms delay with the cancelled timer, so cancelling must remove by id and not by
    // deadline.
    loop.after(10, [&] { order += "a"; });
    loop.after(20, [&] { order += "b"; });
    loop.cancel(cancelled);
    EXPECT_TRUE(RunUntil(loop, [&] { return order.size() >= 3; }));
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(loop.timers(), 0u);
    // A timer that sets itself again at 0 ms runs once a round, never in a loop of its own.
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // Already due when set, yet it has to wait for the next round; otherwise this callback
        // would keep the first round from ending.
        loop.after(0, again);
    };
    loop.after(0, again);
    loop.runOnce(0);
    EXPECT_EQ(runs, 1);
}

TEST(EventLoopTest, WaitsWithoutPollingUntilASocketOrAWakeUp)
{
    EventLoop loop;
    // Nothing watched and no timer: the round waits for as long as it is allowed.
    EXPECT_EQ(loop.timeoutMs(), -1);
    loop.after(5000, [] {});
    EXPECT_GT(loop.timeoutMs(), 4000);
    EXPECT_EQ(loop.timeoutMs(10), 10);

    // Nothing orders the two threads, so a wake-up that comes before the wait begins must end it
    // too.
    std::thread waker([&] { loop.wake(); });
    EXPECT_TRUE(loop.wait(-1)) << "another thread's wake-up ends the wait";
    waker.join();

    SocketPair pair;
    std::string got;
    EventLoop::WatchId id = loop.watch(pair.fd[0], [&](uint32_t events) {
        if (events & EPOLLIN) {
            char buffer[16];
            ssize_t n = ::read(pair.fd[0], buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, size_t(n));
        }
    });
    ASSERT_NE(id, 0u);
    ASSERT_EQ(::write(pair.fd[1], "hi", 2), 2);
    EXPECT_TRUE(RunUntil(loop, [&] { return got == "hi"; }));
}

TEST(EventLoopTest, ASocketUnwatchedInARoundHearsNothingMoreOfIt)
{
    EventLoop loop;
    SocketPair a, b;
    int heardA = 0, heardB = 0;
    // Declared ahead of the callbacks, which capture them by reference: the first callback is made
    // before idB has its value.
    EventLoop::WatchId idA = 0, idB = 0;
    // Whichever hears first unwatches the other, as a server closes a connection another's
    // message ended.
    idA = loop.watch(a.fd[0], [&](uint32_t) {
        ++heardA;
        loop.unwatch(idB);
        loop.unwatch(idA);
    });
    idB = loop.watch(b.fd[0], [&](uint32_t) {
        ++heardB;
        loop.unwatch(idA);
        loop.unwatch(idB);
    });
    // Both ends get data before the round starts, so one round can find both sockets ready and
    // must drop the second after the first unwatches it.
    ASSERT_EQ(::write(a.fd[1], "x", 1), 1);
    ASSERT_EQ(::write(b.fd[1], "y", 1), 1);
    ASSERT_TRUE(RunUntil(loop, [&] { return heardA + heardB > 0; }));
    loop.runOnce(20);
    EXPECT_EQ(heardA + heardB, 1);
    EXPECT_EQ(loop.watched(), 0u);
}

TEST(EventLoopTest, WritingIsWatchedOnlyWhileAsked)
{
    EventLoop loop;
    SocketPair pair;
    int writable = 0;
    EventLoop::WatchId id = loop.watch(pair.fd[0], [&](uint32_t events) {
        if (events & EPOLLOUT)
            ++writable;
    });
    // An idle socket can be written at once, so a loop that watched for writing by default would
    // count here.
    loop.runOnce(0);
    EXPECT_EQ(writable, 0) << "a socket with nothing to write wakes nobody";
    loop.watchWriting(id, true);
    loop.runOnce(50);
    EXPECT_EQ(writable, 1);
    loop.watchWriting(id, false);
    loop.runOnce(0);
    EXPECT_EQ(writable, 1);
}

} // namespace
} // namespace zxserver
