/*
 * Checks the protocol error report as text, as a file and as messages passed to a report hook. One
 * test compares the whole text built from a filled dump, while the others call dumpProtocolError
 * and look at what reached the file or the hook. The fixture runs them on a virtual clock, so the
 * printed time is fixed, and gives them a home folder where the relative file name ends up.
 */
#include "lib/zx/ZxErrorDump.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblError.h"
#include "platform/base/Clock.h"
#include "tests/lib/tmbl/TmblTestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class ZxErrorDumpTest : public ::testing::Test
{
protected:
    void SetUp() override { win::clock::UseVirtual(); }
    void TearDown() override
    {
        // Hooks set in the tests capture a local vector by reference. It is gone by now, so a hook
        // left in place would write to dead memory on the next report.
        tmblSetReportHook(nullptr);
        win::clock::UseReal();
    }
    TmblTestHome home;
};

TEST_F(ZxErrorDumpTest, TextLaysTheBytesOutSixteenPerLine)
{
    std::string bytes;
    // Seventeen bytes are one more than a line holds: 0 to 15 fill the first line and 0xab opens
    // the second at offset 16.
    for (int i = 0; i < 17; ++i)
        bytes += char(i == 16 ? 0xab : i);
    TmblBuffer message(17, bytes.data(), /*copy=*/true);
    TmblBuffer last(2, "\x01\xff", /*copy=*/true);
    ZxErrorDump dump;
    dump.direction = "from";
    dump.channelName = "server.test";
    dump.peerMajor = 3;
    dump.peerMinor = 2;
    dump.module = 1;
    dump.code = 4;
    dump.offset = 9;
    dump.message = &message;
    dump.last = &last;
    std::string text = zxErrorDumpText(dump);
    // Line offsets are decimal, while bytes are hex padded to two columns with a space, so 0x01
    // prints as " 1".
    std::string expected = "Bad message from server.test (version 3.1/3.2), module=1, err=4.\n"
                           "Detected at 13/Dec/26,11:40:05\n"
                           "Message length 17, bug identified at offset 0x9.\n"
                           "\n     0:  0   1   2   3   4   5   6   7   8   9   a   b   c   d   e   f  "
                           "\n    16: ab  "
                           "\nLast message length was 2"
                           "\n     0:  1  ff  "
                           "\n\n\n";
    EXPECT_EQ(text, expected);
}

TEST_F(ZxErrorDumpTest, FileIsAppendedAndTheUserAskedToSendIt)
{
    std::vector<std::string> reports;
    tmblSetReportHook(
        [&](const std::string& title, const std::string& text) { reports.push_back(title + "|" + text); });
    TmblBuffer message(3, "abc", /*copy=*/true);
    ZxErrorDump dump;
    dump.message = &message;
    dump.supportAddress = "support@loopback.test";
    dumpProtocolError("zxbug.txt", dump);
    dumpProtocolError("zxbug.txt", dump);
    std::ifstream in(home.dir() + "/zxbug.txt");
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    EXPECT_NE(text.find("Message length 3"), std::string::npos);
    // Searching from one past the first match succeeds only if the second dump kept the text of
    // the first.
    EXPECT_NE(text.find("Message length 3", text.find("Message length 3") + 1), std::string::npos)
        << "appended";
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0],
              "Protocol error (13/Dec/26,11:40:05)|Please send 'zxbug.txt' to support@loopback.test");
}

TEST_F(ZxErrorDumpTest, FileThatCannotBeOpenedIsOnlyReported)
{
    std::vector<std::string> reports;
    tmblSetReportHook([&](const std::string&, const std::string& text) { reports.push_back(text); });
    TmblBuffer message(1, "a", /*copy=*/true);
    ZxErrorDump dump;
    dump.message = &message;
    dumpProtocolError("no-such-folder/zxbug.txt", dump);
    // Exactly one report means that a failed open doesn't also ask the user to send the file.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Could not dump bug into `no-such-folder/zxbug.txt'");
}

} // namespace
