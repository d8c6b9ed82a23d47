// Frames per second and bytes per second through a pair of TmblSockets on loopback (the client
// socket connected to a listener, the server side an accepted socket the library adopted), for
// 32-byte and 64 KiB messages, beside a plain blocking-socket baseline with the same framing,
// measured in the same run. Compare items_per_second and bytes_per_second of the pairs.

#include "lib/tmbl/TmblSockManager.h"
#include "lib/tmbl/TmblSocket.h"
#include "platform/net/WinSock.h"
#include "platform/user/core/WinUser.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Turns the library's callbacks into plain flags and totals that the loop in pumpUntil can poll;
// the callbacks do nothing else, so their cost adds little to the measurement.
class CountingSocket : public TmblSocket
{
public:
    CountingSocket(uint32_t& error) : TmblSocket(false, error, KeepAlive | Sequenced, true) {}
    void established() override { open = true; }
    void messageReceived(uint32_t length, const uint8_t*) override
    {
        ++messages;
        bytes += length;
    }
    void broken(uint32_t) override { failed = true; }
    void connectFailed(uint32_t) override { failed = true; }

    bool open = false;
    // Set by a lost connection and by a refused connect alike, and never cleared, so one failure
    // ends the current wait and every later one.
    bool failed = false;
    uint64_t messages = 0;
    uint64_t bytes = 0;
};

// Runs the message loop until done() holds or the pair failed.
template <typename Done> bool pumpUntil(Done done, const CountingSocket* a, const CountingSocket* b)
{
    // done() is tested before the failure flags, so a pair that reached its goal and then broke
    // still counts as success. Both are tested again after each dispatched message, and the thread
    // sleeps in WaitMessage only when its queue is empty.
    while (!done()) {
        if (a->failed || b->failed)
            return false;
        win::MSG msg;
        if (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
            win::DispatchMessage(&msg);
        else
            win::WaitMessage();
    }
    return true;
}

// Runs both ends on the benchmark thread: Send is called for a whole batch, then the message loop
// runs until the server end has counted it.
void BM_TmblSocketPair(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    TmblSockManager& manager = TmblSockManager::instance();
    manager.start("TmblBench");

    win::SOCKET listener = win::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind picks a free one; getsockname then writes it back into at,
    // already in network byte order for Connect.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    win::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
    win::listen(listener, 4);
    int length = sizeof at;
    win::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length);

    uint32_t error = 0;
    auto* client = new CountingSocket(error);
    manager.add(client);
    client->Connect("", at.sin_addr.s_addr, at.sin_port, ZxConnParams());
    auto* server = new CountingSocket(error);
    // The accept follows Connect because both run on this thread, and before the connect there
    // would be nothing to accept.
    server->adopt(win::accept(listener, nullptr, nullptr));
    manager.add(server);
    if (!pumpUntil([&] { return client->open; }, client, server)) {
        state.SkipWithError("no connection");
        manager.reset();
        return;
    }

    const std::string payload(size, 'p');
    // Small messages go in large batches so that the cost of a turn of the wait is spread out:
    // 2000 x 32 bytes is 64,000 bytes, while 32 x 64 KiB is 2 MiB.
    const int batch = size <= 64 ? 2000 : 32;
    for (auto _ : state) {
        // The goal is relative to the running total, which is never reset: with batches of 2000
        // the first iteration waits for 2000 messages, the second for 4000.
        uint64_t target = server->messages + uint64_t(batch);
        for (int i = 0; i < batch; ++i)
            client->Send(static_cast<uint32_t>(size), payload.data(), 0, nullptr);
        if (!pumpUntil([&] { return server->messages >= target; }, client, server)) {
            state.SkipWithError("connection broke");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * batch);
    state.SetBytesProcessed(int64_t(state.iterations()) * batch * int64_t(size));
    win::closesocket(listener);
    manager.reset();
}

bool sendAll(int fd, const char* data, size_t n)
{
    // send may take only part of the data, so the loop moves on by what was accepted. MSG_NOSIGNAL
    // turns a closed peer into an error return instead of a SIGPIPE that would end the process.
    while (n) {
        ssize_t k = ::send(fd, data, n, MSG_NOSIGNAL);
        if (k <= 0)
            return false;
        data += k;
        n -= size_t(k);
    }
    return true;
}

// The baseline: the same 5-byte frame header and payload over plain blocking sockets, a writer
// thread that sends each frame with one call and a reader that takes what has arrived in 64 KiB
// reads and cuts it into frames.
void BM_BlockingBaseline(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::listen(listener, 4);
    socklen_t n = sizeof at;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &n);
    int writer = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(writer, reinterpret_cast<sockaddr*>(&at), sizeof at);
    // One thread can both connect and accept here, because the kernel completes the connection
    // into the listen backlog before accept is called.
    int reader = ::accept(listener, nullptr, nullptr);

    std::string frame(5 + size, 'p');
    frame[0] = char(0x81);
    // The length is big-endian and leaves out the header: 65536 is written as 00 01 00 00, and 32
    // as 00 00 00 20.
    frame[1] = char(size >> 24);
    frame[2] = char(size >> 16);
    frame[3] = char(size >> 8);
    frame[4] = char(size);
    const int batch = size <= 64 ? 2000 : 32;
    // Less than one frame is ever carried over between reads, so this size leaves room for at
    // least 64 KiB in each recv.
    std::vector<char> in(65536 + frame.size());
    size_t held = 0;
    for (auto _ : state) {
        // The writer needs its own thread: a 2 MiB batch can fill the socket buffers, and a
        // blocking send would then wait for a reader that never gets to run.
        std::thread send([&] {
            for (int i = 0; i < batch; ++i)
                sendAll(writer, frame.data(), frame.size());
        });
        int frames = 0;
        while (frames < batch) {
            ssize_t k = ::recv(reader, in.data() + held, in.size() - held, 0);
            if (k <= 0)
                break;
            held += size_t(k);
            size_t at = 0;
            // Cuts off complete frames only. With 37-byte frames and 100 bytes held, frames start
            // at 0 and 37, at ends at 74, and the 26 bytes left wait for the next read.
            while (held - at >= 5) {
                auto* h = reinterpret_cast<const unsigned char*>(in.data() + at);
                size_t length = (size_t(h[1]) << 24) | (size_t(h[2]) << 16) | (size_t(h[3]) << 8) | h[4];
                if (held - at < 5 + length)
                    break;
                benchmark::DoNotOptimize(in.data() + at + 5);
                at += 5 + length;
                ++frames;
            }
            // Moves the partial frame to the front, where the next recv appends to it; memmove is
            // used because the two ranges can overlap.
            std::memmove(in.data(), in.data() + at, held - at);
            held -= at;
        }
        send.join();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * batch);
    state.SetBytesProcessed(int64_t(state.iterations()) * batch * int64_t(size));
    ::close(writer);
    ::close(reader);
    ::close(listener);
}

// Wall time is used because waiting for the other end costs no CPU time on this thread.
BENCHMARK(BM_TmblSocketPair)->Arg(32)->Arg(65536)->UseRealTime();
BENCHMARK(BM_BlockingBaseline)->Arg(32)->Arg(65536)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
