// The listening end serves a bounded number of channels at once: connections whose handlers are
// held fill every place, one more is closed at once, and a place that frees serves again.

#include "platform/ipc/IpcHost.h"

#include "platform/base/Clock.h"
#include "platform/ipc/ChannelSocket.h"
#include "tests/platform/ipc/IpcTestSupport.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace win::ipc {
namespace {

using test::RendezvousFixture;

// A handler that holds each connection until released, then answers it. Shared with the host,
// which keeps its handlers for the life of the process.
struct HeldHandler
{
    std::mutex mutex;
    std::condition_variable changed;
    unsigned inside = 0;
    bool released = false;

    unsigned Inside()
    {
        std::lock_guard lock(mutex);
        return inside;
    }

    void Serve(ChannelSocket& socket)
    {
        {
            std::unique_lock lock(mutex);
            ++inside;
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
        }
        ChannelMessage answer;
        answer.kind = MessageKind::Status;
        socket.writeMessage(answer, clock::NowMs() + IpcHost::kFirstMessageMs);
    }
};

class IpcHostTest : public RendezvousFixture
{
protected:
    void TearDown() override
    {
        IpcHost::Get().setHandler(MessageKind::Status, nullptr);
        RendezvousFixture::TearDown();
    }

    // A connection that has sent its first message.
    static ChannelSocket Connect()
    {
        ChannelSocket socket = ChannelSocket::ConnectPath(IpcHost::Get().socketPath());
        ChannelMessage first;
        first.kind = MessageKind::Status;
        socket.writeMessage(first, clock::NowMs() + IpcHost::kFirstMessageMs);
        return socket;
    }
    static ChannelSocket::ReadResult Answer(ChannelSocket& socket)
    {
        ChannelMessage answer;
        return socket.readMessage(answer, clock::NowMs() + IpcHost::kFirstMessageMs);
    }
};

TEST_F(IpcHostTest, ServesABoundedNumberOfChannelsAndClosesOneBeyondAtOnce)
{
    IpcHost& host = IpcHost::Get();
    ASSERT_TRUE(host.ensureListening()) << GetChannelError();
    auto held = std::make_shared<HeldHandler>();
    host.setHandler(MessageKind::Status,
                    [held](ChannelSocket& socket, ChannelMessage&) { held->Serve(socket); });

    ASSERT_EQ(IpcHost::kMaxChannels, 64u);
    std::vector<ChannelSocket> served;
    for (unsigned i = 0; i < IpcHost::kMaxChannels; ++i) {
        served.push_back(Connect());
        ASSERT_TRUE(served.back().valid()) << i;
    }
    {
        std::unique_lock lock(held->mutex);
        held->changed.wait(lock, [&] { return held->inside == IpcHost::kMaxChannels; });
    }
    EXPECT_EQ(host.channelsServed(), IpcHost::kMaxChannels);

    // The one beyond is closed without waiting for a place: its program fails at once.
    ChannelSocket beyond = Connect();
    ASSERT_TRUE(beyond.valid());
    EXPECT_EQ(Answer(beyond), ChannelSocket::ReadResult::Closed);
    EXPECT_NE(GetChannelError().find("already serving 64 channels"), std::string::npos) << GetChannelError();
    EXPECT_EQ(held->Inside(), IpcHost::kMaxChannels);

    {
        std::lock_guard lock(held->mutex);
        held->released = true;
        held->changed.notify_all();
    }
    for (ChannelSocket& socket : served)
        EXPECT_EQ(Answer(socket), ChannelSocket::ReadResult::Message);
    // Each place is given back as its connection's thread ends.
    while (host.channelsServed() != 0)
        std::this_thread::yield();
    ChannelSocket again = Connect();
    EXPECT_EQ(Answer(again), ChannelSocket::ReadResult::Message);
    EXPECT_EQ(held->Inside(), IpcHost::kMaxChannels + 1);
}

} // namespace
} // namespace win::ipc
