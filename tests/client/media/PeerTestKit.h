#pragma once
// What the media tests share: a window standing in for a call or transfer dialog that keeps every
// message it gets, a connected pair of sockets (one end handed over as a worker gets it, the
// other a socket of the test's thread), and the GSM fixtures of the media module's tests.

#include "client/media/peer/PeerAcceptor.h"
#include "client/media/peer/PeerFrameReassembler.h"
#include "client/media/peer/PeerLink.h"
#include "platform/base/Clock.h"
#include "platform/base/Waiter.h"
#include "platform/framework/CSocket.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/Deadline.h"
#include "tests/client/media/LoopbackAddresses.h"

#include <gtest/gtest.h>

#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mediatest {

using Bytes = std::vector<uint8_t>;

// One per test thread at a time.
class DialogStandIn
{
public:
    DialogStandIn()
    {
        current() = this;
        win::WNDCLASS wc{};
        wc.lpfnWndProc = &Proc;
        wc.lpszClassName = "MediaDialogStandIn";
        win::RegisterClass(&wc);
        hwnd = win::CreateWindow("MediaDialogStandIn", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
    }
    ~DialogStandIn()
    {
        if (win::IsWindow(hwnd))
            win::DestroyWindow(hwnd);
        current() = nullptr;
    }
    DialogStandIn(const DialogStandIn&) = delete;
    DialogStandIn& operator=(const DialogStandIn&) = delete;

    int Count(win::UINT message) const { return int(std::count(messages.begin(), messages.end(), message)); }

    win::HWND hwnd = nullptr;
    std::vector<win::UINT> messages; // private messages only (0x600 and above)

private:
    static DialogStandIn*& current()
    {
        static thread_local DialogStandIn* window = nullptr;
        return window;
    }
    static win::LRESULT Proc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
    {
        if (message >= 0x600 && message < 0x700 && current()) {
            current()->messages.push_back(message);
            // A sent message is handled inside the look for posted ones, which then finds none:
            // one posted tells the waiting pump that something came.
            win::PostMessage(hwnd, 0, 0, 0);
            return 0;
        }
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    }
};

// How long a wait of the kit lasts at most (stretched by the deadline factor) before it fails.
inline constexpr std::chrono::seconds kPeerWaitBound{30};

// Sleeps ms of the platform clock, giving up at `until` in real time: on the virtual clock a
// sleep ends only once every other thread waits, and a thread stuck outside the platform's
// waits would hold it forever. False when the real time ran out first.
inline bool SleepAtMostUntil(win::DWORD ms, std::chrono::steady_clock::time_point until)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return false;
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    itimerspec when{};
    when.it_value.tv_sec = left.count() / 1000;
    when.it_value.tv_nsec = long(left.count() % 1000) * 1000000;
    timerfd_settime(timer, 0, &when, nullptr);
    const uint64_t end = win::clock::NowMs() + ms;
    bool slept = true;
    while (win::clock::NowMs() < end) {
        pollfd expiry{timer, POLLIN, 0};
        if (win::detail::Waiter::current().wait(end, std::span(&expiry, 1)) ==
            win::detail::WaitResult::Ready) {
            slept = false;
            break;
        }
    }
    close(timer);
    return slept;
}

// This thread's waiting messages, handled; false when there were none.
inline bool PumpMessages()
{
    bool any = false;
    win::MSG m;
    while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE)) {
        win::DispatchMessage(&m);
        any = true;
    }
    return any;
}

// Runs `pump` until `done` reads true; workers change what done reads without telling this
// thread, so it looks again every 10 ms of the clock, which jumps while everything waits. After
// the kit's bound in real time the case fails, saying at the caller's file and line what it
// waited for (taken with the compilers' location built-ins: the sanitizer build's library has no
// std::source_location).
inline bool WaitWhilePumping(const std::function<bool()>& done, const std::function<bool()>& pump,
                             std::string_view what, const char* file, int line)
{
    const auto bound = win::test::Scaled(kPeerWaitBound);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE_AT(file, line)
                << "waited " << bound.count() << " ms of real time for " << what;
            return false;
        }
        if (!pump())
            SleepAtMostUntil(10, deadline);
    }
    return true;
}

// Handles this thread's messages until done; false (with the case failed) after the bound.
inline bool PumpUntil(const std::function<bool()>& done, std::string_view what,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return WaitWhilePumping(done, &PumpMessages, what, file, line);
}

// Waits until the workers of calls and transfers have ended, answering what they send to this
// thread's windows meanwhile; false (with the case failed) when one is still running after the
// bound.
inline bool WaitUntilPeerThreadsEnd(const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return WaitWhilePumping([] { return peer::LivePeerThread::Count() == 0; }, &PumpMessages,
                            "every call and transfer thread to end", file, line);
}

// A connection to loopback address n: `handed` as an acceptor hands it over, `near` connected
// to it on this thread from another loopback address (the acceptor refuses a connection from the
// address it listens on: that is a program of its own machine).
struct ConnectedPair
{
    win::SOCKET handed = win::INVALID_SOCKET;
    std::unique_ptr<win::CSocket> near = std::make_unique<win::CSocket>();

    explicit ConnectedPair(int n)
    {
        const std::string address = LoopbackAddress(n);
        peer::PeerAcceptor acceptor;
        EXPECT_TRUE(acceptor.Open(0, address, "", [this](win::SOCKET s) { handed = s; }));
        std::string bound;
        win::UINT port = 0;
        acceptor.GetSockName(bound, port);
        EXPECT_TRUE(near->Create(0, SOCK_STREAM, LoopbackAddress(n + 100).c_str()));
        EXPECT_TRUE(near->Connect(address.c_str(), port));
        PumpUntil([this] { return handed != win::INVALID_SOCKET; },
                  "the acceptor to hand the connection over");
    }

    // The payloads of the next `count` frames from near's peer.
    std::vector<Bytes> ReceiveFrames(size_t count)
    {
        std::vector<Bytes> frames;
        peer::PeerFrameReassembler reassembler(
            [&](std::span<const uint8_t> payload) { frames.emplace_back(payload.begin(), payload.end()); });
        uint8_t buffer[1];
        // A byte at a time, so that nothing beyond the wanted frames is taken.
        while (frames.size() < count && near->Receive(buffer, 1) == 1)
            reassembler.Take(buffer);
        return frames;
    }
};

inline Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline Bytes MediaFixture(const std::string& name)
{
    return ReadFile(std::string(ZX_SOURCE_DIR) + "/tests/platform/media/fixtures/" + name);
}

// The bytes of a WAV image's "data" chunk.
inline Bytes DataChunk(const Bytes& wav)
{
    for (size_t at = 12; at + 8 <= wav.size();) {
        uint32_t size = wav[at + 4] | wav[at + 5] << 8 | wav[at + 6] << 16 | uint32_t(wav[at + 7]) << 24;
        if (std::equal(wav.begin() + long(at), wav.begin() + long(at) + 4, "data"))
            return Bytes(wav.begin() + long(at) + 8,
                         wav.begin() + long(std::min<size_t>(wav.size(), at + 8 + size)));
        at += 8 + size + (size & 1);
    }
    return {};
}

} // namespace mediatest
