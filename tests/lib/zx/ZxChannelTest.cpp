// A channel against a recording session: what it hands up, and when.

#include "lib/zx/ZxChannel.h"

#include "lib/zx/ZxChannelSession.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "tests/lib/zx/FakePlace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the session and logs the calls a channel makes on it as text. Tests compare the
// whole list, so an extra or misplaced call fails them.
class RecordingSession : public ZxChannelSession
{
public:
    uint32_t send(ZxOutMsg& message) override
    {
        events.push_back("send " + std::to_string(message.type()) + " on " +
                         std::to_string(message.channel()));
        // The channel's send() hands this 0 back to its caller, as the first test checks.
        return 0;
    }
    void dropChannel(ZxChannel* channel, uint32_t reason, uint32_t value) override
    {
        // The suffix appears only if the channel still points to its session during the drop. The
        // expected "drop 7 222 5" without it proves that the pointer is cleared first.
        events.push_back("drop " + std::to_string(channel->id()) + " " + std::to_string(reason) + " " +
                         std::to_string(value) + (channel->session() ? " attached" : ""));
    }
    void channelDestroyed(ZxChannel& channel) override
    {
        events.push_back("destroyed " + std::to_string(channel.id()) + " " + std::to_string(channel.extra()));
    }
    const TmblBuffer* savedMessage(int) const override { return nullptr; }

    std::vector<std::string> events;
};

TEST(ZxChannelTest, SendsThroughItsSessionUntilClosedAndLetsGoOfItOnce)
{
    // Session and place are declared before the channel, so they are destroyed after it and its
    // pointers to them stay valid to the end.
    RecordingSession session;
    FakePlace place(4);
    ZxChannel channel(&session, 7, "chat", 0);
    channel.bindPlace(&place);
    ZxOutMsg message(ZXM_TYPE_24);
    EXPECT_EQ(channel.send(message), 0u);

    channel.closeAndDetach(222, 5);
    // The second close must change nothing: reason 222 with value 5 stays the only one reported,
    // to the session and to the place.
    channel.closeAndDetach(217, 0);
    EXPECT_EQ(channel.session(), nullptr);
    // Without a session the answer is 1 and no further "send" is logged.
    EXPECT_EQ(channel.send(message), 1u);
    EXPECT_EQ(session.events, (std::vector<std::string>{"send 24 on 7", "drop 7 222 5"}))
        << "the channel lets go of its session before the session drops it";
    EXPECT_EQ(place.events, std::vector<std::string>{"linkClosed 222 5"});
}

// The session deletes its channels after they let go of it; one the application was offered still
// tells it of its end.
TEST(ZxChannelTest, OnlyAChannelWithApplicationDataTellsItsSessionOfItsEnd)
{
    RecordingSession session;
    auto* offered = new ZxChannel(&session, 8, "offered", 42);
    auto* plain = new ZxChannel(&session, 9, "plain", 0);
    offered->closeAndDetach(0, 0);
    plain->detachSession();
    delete offered;
    delete plain;
    // Channel 9 leaves no line at all: detachSession() reports no drop, and with an extra value of
    // 0 its deletion is silent. Channel 8 carries 42 and is heard of twice.
    EXPECT_EQ(session.events, (std::vector<std::string>{"drop 8 0 0", "destroyed 8 42"}));
}

} // namespace
