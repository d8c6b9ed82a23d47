/*
 * Tests the asynchronous host lookup, which answers by posting a message to a window and filling a
 * buffer the caller supplied. The window procedure decodes each reply into a global list, and the
 * tests run the message pump until the list has the expected length. Most cases script the
 * resolver or inject a fault, so that answers, errors and timing are under the test's control. The
 * fixture undoes these process-wide settings after each test.
 */
#include "platform/net/WinSock.h"

#include "platform/base/Clock.h"
#include "platform/user/core/WinUser.h"
#include "tests/platform/net/MessagePump.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <vector>

namespace {

constexpr win::UINT kLookupMessage = win::WM_USER + 2;

struct Reply
{
    win::HANDLE lookup;
    int error;
    int bytes;
};
// Global because the window procedure has no pointer to the fixture. It is filled while the test's
// own thread dispatches messages, so it needs no lock.
std::vector<Reply> g_replies;

win::LRESULT proc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == kLookupMessage) {
        // wParam carries the handle the lookup call returned, while lParam packs the error code
        // and the buffer length.
        g_replies.push_back({reinterpret_cast<win::HANDLE>(wParam), win::WSAGETASYNCERROR(lParam),
                             win::WSAGETASYNCBUFLEN(lParam)});
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class HostLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win::clock::UseVirtual();
        g_replies.clear();
        win::WNDCLASS wc;
        wc.lpfnWndProc = proc;
        wc.lpszClassName = "LookupSink";
        win::RegisterClass(&wc);
        window =
            win::CreateWindow("LookupSink", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr, nullptr, nullptr);
        pump = std::make_unique<MessagePump>();
    }
    void TearDown() override
    {
        // The pump goes first: its guard thread takes part in the virtual clock until it is
        // joined, so it must be finished before the real clock returns.
        pump.reset();
        win::DestroyWindow(window);
        win::UnregisterClass("LookupSink", nullptr);
        win::net::SetResolver(nullptr);
        win::net::ClearFaults();
        win::clock::UseReal();
    }

    // Reads the address list out of a filled buffer. The copied HOSTENT still holds pointers to
    // the list, so what they point to must stay alive during the call. The list ends with a null
    // pointer, and each entry is 4 bytes in network order, directly comparable with inet_addr.
    static std::vector<uint32_t> addressesIn(const char* buffer)
    {
        win::HOSTENT h;
        std::memcpy(&h, buffer, sizeof h);
        std::vector<uint32_t> out;
        for (char** p = h.h_addr_list; *p; ++p) {
            uint32_t a;
            std::memcpy(&a, *p, 4);
            out.push_back(a);
        }
        return out;
    }

    win::HWND window = nullptr;
    std::unique_ptr<MessagePump> pump;
    // Aligned for the pointers in the HOSTENT that the lookup places at its start.
    alignas(8) char buffer[win::MAXGETHOSTSTRUCT] = {};
};

TEST_F(HostLookupTest, LocalhostResolvesToTheLoopbackAddress)
{
    win::HANDLE h = win::WSAAsyncGetHostByName(window, kLookupMessage, "localhost", buffer, sizeof buffer);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(pump->until([] { return !g_replies.empty(); }));
    EXPECT_EQ(g_replies[0].lookup, h);
    EXPECT_EQ(g_replies[0].error, 0);
    std::vector<uint32_t> addresses = addressesIn(buffer);
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses[0], inet_addr("127.0.0.1"));
    win::HOSTENT host;
    std::memcpy(&host, buffer, sizeof host);
    EXPECT_STREQ(host.h_name, "localhost");
    EXPECT_EQ(host.h_length, 4);
}

TEST_F(HostLookupTest, ScriptedAnswersAndErrors)
{
    // The resolver returns 0 with the addresses filled in, or the error code that the reply should
    // carry.
    win::net::SetResolver([](const std::string& name, std::vector<uint32_t>& out) {
        if (name == "two.example") {
            out = {inet_addr("10.0.0.1"), inet_addr("10.0.0.2")};
            return 0;
        }
        return win::WSAHOST_NOT_FOUND;
    });
    win::HANDLE ok = win::WSAAsyncGetHostByName(window, kLookupMessage, "two.example", buffer, sizeof buffer);
    ASSERT_TRUE(pump->until([] { return g_replies.size() == 1; }));
    EXPECT_EQ(g_replies[0].lookup, ok);
    EXPECT_EQ(addressesIn(buffer), (std::vector<uint32_t>{inet_addr("10.0.0.1"), inet_addr("10.0.0.2")}));

    char other[win::MAXGETHOSTSTRUCT];
    win::HANDLE bad =
        win::WSAAsyncGetHostByName(window, kLookupMessage, "nowhere.invalid", other, sizeof other);
    ASSERT_TRUE(pump->until([] { return g_replies.size() == 2; }));
    EXPECT_EQ(g_replies[1].lookup, bad);
    EXPECT_EQ(g_replies[1].error, win::WSAHOST_NOT_FOUND);

    // There is room for the structure and 4 more bytes, but two addresses alone take 8. The reply
    // must then carry WSAENOBUFS and, as its length, the size that would have been needed.
    char tiny[sizeof(win::HOSTENT) + 4];
    win::WSAAsyncGetHostByName(window, kLookupMessage, "two.example", tiny, sizeof tiny);
    ASSERT_TRUE(pump->until([] { return g_replies.size() == 3; }));
    EXPECT_EQ(g_replies[2].error, win::WSAENOBUFS);
    EXPECT_GT(g_replies[2].bytes, int(sizeof tiny));
}

TEST_F(HostLookupTest, CancelledLookupNeitherWritesNorPosts)
{
    // Holds the resolver until the cancel has been made, so the lookup cannot finish first and the
    // test does not depend on timing.
    std::atomic<bool> release{false};
    win::net::SetResolver([&](const std::string&, std::vector<uint32_t>& out) {
        while (!release.load())
            std::this_thread::yield();
        out = {inet_addr("10.1.1.1")};
        return 0;
    });
    // A known fill, so that an answer written in spite of the cancel shows up in the first byte.
    std::memset(buffer, 0x5A, sizeof buffer);
    win::HANDLE h = win::WSAAsyncGetHostByName(window, kLookupMessage, "slow.example", buffer, sizeof buffer);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(win::WSACancelAsyncRequest(h), 0);
    release = true;
    // A second lookup behind it proves the first would have been answered by now.
    win::net::SetResolver([](const std::string&, std::vector<uint32_t>& out) {
        out = {inet_addr("10.2.2.2")};
        return 0;
    });
    char other[win::MAXGETHOSTSTRUCT];
    win::HANDLE next =
        win::WSAAsyncGetHostByName(window, kLookupMessage, "fast.example", other, sizeof other);
    ASSERT_TRUE(pump->until([] { return !g_replies.empty(); }));
    // Gives a late reply from the cancelled lookup the chance to be dispatched before the replies
    // are counted.
    pump->settle();
    ASSERT_EQ(g_replies.size(), 1u);
    EXPECT_EQ(g_replies[0].lookup, next);
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), 0x5A);
    // The handle was used up by the first cancel, so a second one has nothing left to cancel.
    EXPECT_EQ(win::WSACancelAsyncRequest(h), win::SOCKET_ERROR);
}

TEST_F(HostLookupTest, StartFailures)
{
    win::net::Faults f;
    // Failures to start are reported at once by a null handle and the last error. The second call
    // must give its own WSAEFAULT for the null name, not the injected error.
    f.nextLookupError = win::WSAENOBUFS;
    win::net::SetFaults(f);
    EXPECT_EQ(win::WSAAsyncGetHostByName(window, kLookupMessage, "x", buffer, sizeof buffer), nullptr);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAENOBUFS);
    EXPECT_EQ(win::WSAAsyncGetHostByName(window, kLookupMessage, nullptr, buffer, sizeof buffer), nullptr);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEFAULT);
}

} // namespace
