/*
 * Checks which trace channels write, and what their lines look like. The fixture gives each test
 * its own home folder, a virtual clock and a sink that collects lines. A test writes the ini keys
 * first, then loads the shared channels with tmblInitTraceChannels or builds its own, then traces
 * and looks at the collected lines.
 */
#include "lib/tmbl/TmblTrace.h"

#include "platform/base/Clock.h"
#include "platform/base/Trace.h"
#include "tests/lib/tmbl/TmblTestHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TmblTraceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win::clock::UseVirtual();
        // The sink hands over each line without its final line feed.
        win::trace::SetCallback([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override
    {
        // The callback holds a pointer to this fixture, so it must be gone before the fixture and
        // its lines are destroyed.
        win::trace::SetNone();
        win::clock::UseReal();
        tmblInitTraceChannels();
    }
    TmblTestHome home;
    std::vector<std::string> lines;
};

TEST_F(TmblTraceTest, ChannelsAreOffWithoutTheFile)
{
    tmblInitTraceChannels();
    EXPECT_FALSE(QSM_DEBUG.enabled());
    EXPECT_FALSE(QSM_MESSAGES.enabled());
    tmblTrace(QSM_DEBUG, "Connect: calling");
    EXPECT_TRUE(lines.empty());
}

TEST_F(TmblTraceTest, EnabledChannelWritesATimeStampedLine)
{
    home.writeDebugIni("QSM_KERNEL=1\nQSM_MESSAGES=1");
    tmblInitTraceChannels();
    EXPECT_TRUE(QSM_KERNEL.enabled());
    EXPECT_FALSE(QSM_DEBUG.enabled());
    tmblTrace(QSM_MESSAGES, "Send(%d,%lu(%lu,%lu))", 7, 10u, 0u, 10u);
    tmblTrace(QSM_KERNEL, "Bad sequence number %lu instead of %lu from ip %s", 3u, 2u, "127.0.0.1");
    tmblTrace(QSM_DEBUG, "not enabled");
    ASSERT_EQ(lines.size(), 2u);
    // Both channels print the label QSM, so the label does not tell which key enabled a line.
    EXPECT_EQ(lines[0], "QSM,13/Dec/26,11:40:05: Send(7,10(0,10))");
    EXPECT_EQ(lines[1], "QSM,13/Dec/26,11:40:05: Bad sequence number 3 instead of 2 from ip 127.0.0.1");
}

TEST_F(TmblTraceTest, NullLabelPrintsTheKeyAndNoSinkWritesNothing)
{
    home.writeDebugIni("ZX_DEBUG_ACK=1");
    // Both channels read the same key, are built after it is written and need no
    // tmblInitTraceChannels call.
    TmblTraceChannel ack("ZX_DEBUG_ACK", nullptr);
    TmblTraceChannel labelled("ZX_DEBUG_ACK", "ZX_ACK");
    tmblTrace(ack, "x");
    tmblTrace(labelled, "y");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ZX_DEBUG_ACK,13/Dec/26,11:40:05: x");
    EXPECT_EQ(lines[1].substr(0, 7), "ZX_ACK,");

    win::trace::SetNone();
    tmblTrace(ack, "nowhere");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(TmblTraceTest, LongTextIsCutAt1024Bytes)
{
    home.writeDebugIni("QSM_DEBUG=1");
    tmblInitTraceChannels();
    tmblTrace(QSM_DEBUG, "%s", std::string(3000, 'x'));
    ASSERT_EQ(lines.size(), 1u);
    // The limit applies to the message alone: the 24-byte prefix comes on top, giving 1048 bytes.
    EXPECT_EQ(lines[0].size(), std::string("QSM,13/Dec/26,11:40:05: ").size() + 1024);
}

} // namespace
