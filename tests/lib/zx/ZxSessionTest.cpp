// The session engine without a socket: frames go in through receive, and what the session
// writes is seen through its frame tap.

#include "lib/zx/ZxSession.h"

#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblError.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxProtocol.h"
#include "lib/zx/ZxSessionMessages.h"
#include "platform/base/Clock.h"
#include "server/wire/HexText.h"
#include "tests/lib/tmbl/TmblTestHome.h"
#include "tests/lib/zx/FakePlace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

// The client's handler, with what the tests need to see of the operations it leaves empty.
class RecordingProtocol : public ZxProtocol
{
public:
    // The two dump texts returned below end up in the file name and in the report text that the
    // dump tests compare, so changing either one breaks those expectations.
    RecordingProtocol() : ZxProtocol("ZxSessionTest", 2) {}
    bool dumpEnabled() override { return dump; }
    std::string dumpFileName() override { return "zxbug.txt"; }
    std::string dumpSupportAddress() override { return "support@loopback.test"; }
    void channelOpened(ZxChannel&, ZxChannel& channel) override
    {
        // Logged as "opened <id> <name>", for instance "opened 5 new". The channel on which the
        // open arrived is left out, so the log can't tell it apart.
        events.push_back("opened " + std::to_string(channel.id()) + " " + channel.name());
    }
    void channelOffered(ZxChannel&, uint32_t id, uint32_t extra, const std::string& name, ZxInMsg&) override
    {
        events.push_back("offered " + std::to_string(id) + " " + std::to_string(extra) + " " + name);
    }
    void sessionClosed(uint32_t reason) override { events.push_back("closed " + std::to_string(reason)); }

    // Read through dumpEnabled() when an error is handled, so set it before feeding the bad frame.
    // While it is false, the answer to a malformed message carries the details; when it is true,
    // they go to the file and the answer is the bare code.
    bool dump = false;
    std::vector<std::string> events;
};

// Runs the engine on a virtual clock with one protocol object per test. A test calls open(),
// pushes bytes in with feed(), then looks at sent for what the session wrote, at alive() for
// whether it survived and at protocol->events for the callbacks. Debug switches are cached per
// process, so they are reset on both sides of a test.
class ZxSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win::clock::UseVirtual();
        tmblResetDebugCache();
        // A value cached by an earlier test in the same process would otherwise decide what this
        // one sees.
        ZxSession::resetDebugCache();
        protocol = new RecordingProtocol;
        ZxSession::setFrameTap([this](const uint8_t* data, uint32_t n) {
            // One call adds one entry, so sent.size() counts frames. The bytes are copied with
            // their length because frames contain zero bytes.
            sent.emplace_back(reinterpret_cast<const char*>(data), n);
        });
    }
    void TearDown() override
    {
        // The tap captures this fixture, so it goes first: frames written during shutdown are not
        // recorded, and no later session can call into a destroyed fixture.
        ZxSession::setFrameTap(nullptr);
        // The dump test's hook refers to a local vector that is already gone here, so it must be
        // removed before shutdown could report anything.
        tmblSetReportHook(nullptr);
        protocol->shutdown();
        TmblSockManager::instance().reset();
        ZxSession::resetDebugCache();
        win::clock::UseReal();
    }

    // A session whose main channel took the server's hello.
    ZxSession* open(bool window = false)
    {
        // The two null arguments leave the session without a socket or a connector. Its
        // constructor still writes a hello through the tap.
        auto* s = new ZxSession(nullptr, nullptr, "server.test", 0x0100007F);
        // The state is set by hand because a hello fed to the main channel is refused when there
        // is no connector to take it.
        s->mainChannel()->setState(ZxChannel::Established);
        // Setting a key switches the acknowledgement window on: received messages are then counted
        // and acknowledged, and sent ones are stored until confirmed.
        if (window)
            s->window().setKey(0x1234);
        // Drops the hello, so that the frame counts in the tests start at zero.
        sent.clear();
        return s;
    }
    static void feed(ZxSession* s, const std::string& bytes)
    {
        s->receive(static_cast<uint32_t>(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.data()));
    }
    // Asks the protocol rather than the session, since the pointer must not be used once the
    // session has ended. It counts all sessions, so one left open by an earlier step would keep it
    // true.
    bool alive() const { return protocol->sessions().count() > 0; }
    // The fallback keeps failure messages readable, and comparisons free of back() on an empty
    // vector.
    std::string lastSent() const { return sent.empty() ? std::string("(nothing)") : hexText(sent.back()); }

    TmblTestHome home;
    RecordingProtocol* protocol = nullptr;
    std::vector<std::string> sent;
};

// The hello is type word 0, flag byte 0, version words 3 and 1, the byte 1 and a last byte that
// follows ZX_SAFE_CONN.
TEST_F(ZxSessionTest, HelloGoesOutWhenTheSessionIsMade)
{
    new ZxSession(nullptr, nullptr, "server.test", 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hexText(sent[0]), "00 00 00 00 03 00 01 01 00");

    // No cache reset is needed between the two sessions: this switch is looked up again when a
    // session is made, and the second hello ends in 01.
    home.writeDebugIni("ZX_SAFE_CONN=1\n");
    new ZxSession(nullptr, nullptr, "server.test", 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(hexText(sent[1]), "00 00 00 00 03 00 01 01 01");
    EXPECT_EQ(protocol->sessions().count(), 2u);
}

TEST_F(ZxSessionTest, EveryThousandthReceivedMessageIsAcknowledged)
{
    ZxSession* s = open(true);
    // Type 35 with an empty text: type word 00 23, flag byte 00, count 00 00. It is valid on an
    // established main channel, so nothing but the acknowledgement can show up in sent. In
    // hexBytes notation, blanks and bars only separate, and quoted text stands for its characters.
    const std::string text = hexBytes("00 23 00 00 00");
    for (int i = 0; i < 999; ++i)
        feed(s, text);
    // After 999 messages nothing may have been written; the next one crosses the threshold.
    EXPECT_TRUE(sent.empty()) << lastSent();
    feed(s, text);
    ASSERT_EQ(sent.size(), 1u);
    // Type word 00 21, flag byte 00, then the count 0x3e8 = 1000.
    EXPECT_EQ(hexText(sent[0]), "00 21 00 00 00 03 e8");
    for (int i = 0; i < 1000; ++i)
        feed(s, text);
    ASSERT_EQ(sent.size(), 2u);
    // The count runs on instead of starting over: 0x7d0 = 2000 after the second thousand.
    EXPECT_EQ(hexText(sent[1]), "00 21 00 00 00 07 d0");

    // open() also empties sent, so the two acknowledgements above do not disturb the final check.
    ZxSession* off = open(false);
    for (int i = 0; i < 1000; ++i)
        feed(off, text);
    EXPECT_TRUE(sent.empty()) << "no acknowledgements without a window";
}

TEST_F(ZxSessionTest, MalformedWhisperIsAnsweredWithTheErrorDetailsAndClosesTheChannel)
{
    ZxSession* s = open();
    // The session's binding points at this stack object, so the session has to end before the test
    // returns. Here the error ends it; tests whose session survives call close(0).
    FakePlace place(5);
    s->mainChannel()->bindPlace(&place);
    // Member 5, then a text of 5 bytes of which only 2 are there.
    const std::string whisper = hexBytes("00 05 00 | 00 00 00 05 | 00 05 'hi'");
    // The 11 bytes are 3 of header, 4 of member id, 2 of text count and 2 of text. This gives the
    // 0b in front of the returned message and the 09 behind it, the position just after the count.
    feed(s, whisper);
    ASSERT_EQ(sent.size(), 1u);
    // 222, module 1, code 4, the whole message as blob, and the offset where the text read
    // stopped (behind its count).
    EXPECT_EQ(hexText(sent[0]), hexText(hexBytes("00 03 00 | 00 de | 01 | 04 | 00 00 00 0b") + whisper +
                                        hexBytes("00 00 00 09")));
    EXPECT_FALSE(alive());
    // The place hears of the error through its link, with the code 222 that also went to the
    // server and to sessionClosed().
    EXPECT_EQ(place.events, std::vector<std::string>{"linkClosed 222 0"});
    EXPECT_EQ(protocol->events, std::vector<std::string>{"closed 222"});
}

// Each protocol error answers 222 with its (module, code) and ends the session.
TEST_F(ZxSessionTest, ProtocolErrorsNameTheirModuleAndCode)
{
    // With established false the main channel is put back to Opening before the message arrives,
    // and window chooses whether a key is set. The message is in hexBytes notation; module and
    // code are the bytes expected at offsets 5 and 6 of the answer.
    struct Case
    {
        const char* name;
        bool established;
        bool window;
        const char* message;
        uint8_t module;
        uint8_t code;
    };
    // Position in the frame decides which error is met first. "00 07" ends before its flag byte,
    // and in "00 07 80" the high bit announces another flag byte that does not come, so both fail
    // as (2, 14) before the type matters. The "short" rows stop inside the body, so they reach the
    // reader of their own type.
    const Case cases[] = {
        {"bad frame header", true, false, "00 07", 2, 14},
        {"flag run never ends", true, false, "00 07 80", 2, 14},
        {"hello without version", false, false, "00 00 00 00 03", 1, 1},
        {"hello where none is expected", true, false, "00 00 00 00 03 00 01", 2, 4},
        {"message before the hello", false, false, "00 06 00 00 00 00 01 00 00 00 01 00 01", 2, 5},
        {"unknown type", true, false, "00 40 00", 2, 7},
        {"type 4 is unknown", true, false, "00 04", 2, 7},
        {"open channel before the hello", false, false, "00 01 00 00 00 00 07 00 01 'c'", 2, 8},
        {"open channel 0", true, false, "00 01 00 00 00 00 00 00 01 'c'", 2, 9},
        {"open the main channel", true, false, "00 24 00 01 00 00 00 00 00 01 'c'", 2, 20},
        {"extended open before the hello", false, false, "00 24 00 01 00 00 00 07 00 01 'c'", 2, 17},
        {"offer without extra", true, false, "00 24 00 00 00 00 00 07 00 01 'c'", 2, 18},
        {"envelope before the hello", false, false, "00 02 00 00 00 07 00 23 00", 2, 11},
        {"envelope for channel 0", true, false, "00 02 00 00 00 00 00 23 00", 2, 12},
        {"acknowledgement without a window", true, false, "00 21 00 00 00 00 01", 2, 15},
        {"acknowledgement beyond the stored", true, true, "00 21 00 00 00 00 01", 2, 16},
        {"error message without a code", true, false, "00 03 00 01", 2, 1},
        {"place operation without handle", true, false, "00 0f 00 00", 2, 3},
        {"whisper from member 0", true, false, "00 05 00 00 00 00 00 00 01 'x' 00 00 00 00", 1, 4},
        {"broadcast cut", true, false, "00 07 00 00 00 00 00 00 00", 1, 2},
        {"type 10 from member 0", true, false, "00 0a 00 00 00 00 00 00 00 00 01", 1, 3},
        {"type 19 short", true, false, "00 13 00 00 00 00 01", 1, 5},
        {"type 21 short", true, false, "00 15 00 00 00 00 01 00 00 00 01 00 00 00 02 00 03", 1, 6},
        {"type 24 short", true, false, "00 18 00 00 00 00 01", 1, 7},
        {"type 25 short", true, false, "00 19 00 00 00 00 01 00 00 00 01 00 00 00 01", 1, 10},
        {"service request short", true, false, "00 1c 00 00 00 00 01 00 00 00 01 00 02", 1, 8},
        {"service reply short", true, false, "00 1d 00 00 00 00 01 00 00 00 01 00 02 00 00 00 00 00 00", 1,
         9},
        {"member type of a group", true, false, "00 20 00 00 00 00 01 02 00", 1, 13},
        {"place leave short", true, false, "00 0e 00 00 01 00 00", 1, 11},
        {"type 6 short", true, false, "00 06 00 00 00 00 01 00 00 00 01", 9, 13},
        {"type 8 from member 0", true, false, "00 08 00 00 00 00 00 00 01", 9, 12},
        {"type 9", true, false, "00 09 00", 9, 2},
        {"type 9 before the hello", false, false, "00 09 00", 9, 2},
        {"type 11", true, false, "00 0b 00", 9, 1},
        {"type 12 without handle", true, false, "00 0c 00 00", 9, 29},
        {"type 13", true, false, "00 0d 00", 9, 28},
        {"type 16 short", true, false, "00 10 00 00 00 00 01 00 05 'a'", 9, 14},
        {"type 17 short", true, false, "00 11 00 00 00 00 01 01", 9, 15},
        {"type 18 short", true, false, "00 12 00 00 00 00 01", 9, 17},
        {"type 19 picture cut", true, false, "00 13 00 00 00 00 01 00 00 00 02 01 00 00 00 05", 9, 7},
        {"type 20 short", true, false, "00 14 00 00 00 00 01 00 00 00 02 00", 9, 19},
        {"type 22 short", true, false, "00 16 00 00 00 00 01 00 00 00 02", 9, 20},
        {"type 23", true, false, "00 17 00", 9, 3},
        {"type 25 header short", true, false, "00 19 00 00 00 00 01 00 00 00 01 00 00 00 01 01 00 00", 9, 25},
        {"service added unreadable", true, false, "00 1a 00 00 00 00 01 00 21", 9, 21},
        {"service removed unknown", true, false, "00 1b 00 00 00 00 09", 9, 21},
        {"service reply for no service", true, false,
         "00 1d 00 00 00 00 01 00 00 00 01 00 02 00 00 00 00 00 00 00 00 01 21", 9, 11},
        {"type 30 short", true, false, "00 1e 00 00 00 00 01", 9, 23},
        {"type 31 short", true, false, "00 1f 00 00 00 00 01", 9, 24},
        {"type 34", true, false, "00 22 00", 9, 31},
        {"type 35 without text", true, false, "00 23 00 00", 9, 27},
    };
    for (const Case& c : cases) {
        // An error ends its session, so every row needs a new one.
        ZxSession* s = open(c.window);
        // Must follow open(), which has just set the channel to Established.
        if (!c.established)
            s->mainChannel()->setState(ZxChannel::Opening);
        std::string message = hexBytes(c.message);
        feed(s, message);
        EXPECT_FALSE(alive()) << c.name;
        // This one is an assertion because back() on an empty vector is undefined.
        ASSERT_FALSE(sent.empty()) << c.name;
        std::string answer = sent.back();
        // Seven bytes are the type word, flag byte, code word, module and code. A shorter answer
        // would make substr(7) below throw.
        ASSERT_GE(answer.size(), 7u) << c.name << ": " << hexText(answer);
        // For the first row this is 00 03 00 00 de 02 0e: error message, 222, module 2, code 14.
        EXPECT_EQ(hexText(answer.substr(0, 7)),
                  hexText(hexBytes("00 03 00 00 de") + char(c.module) + char(c.code)))
            << c.name;
        // A four-byte length, then the message itself; "00 07" comes back as 00 00 00 02 00 07.
        // The length is built from three zero bytes and one char, which holds for rows of up to
        // 255 bytes. The error offset behind it is not compared here.
        EXPECT_EQ(hexText(answer.substr(7, 4 + message.size())),
                  hexText(std::string("\0\0\0", 3) + char(message.size()) + message))
            << c.name << ": the whole message goes back";
        // Reached with a live session only when the row has failed. Closing it keeps the failure
        // from spreading to alive() in the next row.
        if (alive())
            s->close(0);
    }
}

TEST_F(ZxSessionTest, MessagesTheProtocolLetsPassAreDroppedWithoutAnAnswer)
{
    struct Case
    {
        const char* name;
        bool established;
        const char* message;
    };
    // Several rows have bodies too short to read, yet pass: before the hello they are dropped
    // without reading the body. Bit 1 of the flag byte marks a message as ignorable, so 40 with
    // flags 81 00 is dropped while the same type with flag 00 is error (2, 7) in the table above.
    const Case cases[] = {
        {"broadcast before the hello", false, "00 07 00 00"},
        {"service added before the hello", false, "00 1a 00 00"},
        {"service removed before the hello", false, "00 1b 00"},
        {"ignorable message before the hello", false, "00 06 01 00"},
        {"unknown ignorable type", true, "00 40 81 00 00"},
        {"envelope for a channel that does not exist", true, "00 02 00 00 00 07 00 06 00"},
        {"whisper for no bound member", true,
         "00 05 00 00 00 00 09 00 00 00 00 00 00 00 00 00 09 01 00 00 00 'x'"
         " 01 00 00 00 00"},
        {"place operation for an unbound handle", true, "00 0f 00 00 03 00 00 00 01"},
        {"place leave for nothing bound", true, "00 0e 00 00 03 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        ZxSession* s = open();
        // Same order as in the error table: open() establishes the channel, then the row takes
        // that back.
        if (!c.established)
            s->mainChannel()->setState(ZxChannel::Opening);
        feed(s, hexBytes(c.message));
        EXPECT_TRUE(alive()) << c.name;
        EXPECT_TRUE(sent.empty()) << c.name << ": " << lastSent();
        // A session left open would keep alive() true and hide a later row that wrongly ends its
        // own.
        s->close(0);
    }
}

TEST_F(ZxSessionTest, ErrorMessageClosesWithItsCodeAndReadsNoDetailsWithoutADump)
{
    ZxSession* s = open();
    FakePlace place(1);
    s->mainChannel()->bindPlace(&place);
    // The code word d9 is 217. A received error is not answered, as that could make two ends send
    // errors back and forth.
    feed(s, hexBytes("00 03 00 00 d9"));
    EXPECT_FALSE(alive());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(place.events, std::vector<std::string>{"linkClosed 217 0"});

    s = open();
    // After the code 222 one byte is left, enough for a module but not for the rest. The session
    // still closes with 222 and does not treat the tail as a new error.
    feed(s, hexBytes("00 03 00 00 de ff")); // details that could not be read
    EXPECT_FALSE(alive());
    EXPECT_TRUE(sent.empty()) << lastSent();
    // back() because the event log already holds the "closed 217" of the first session.
    EXPECT_EQ(protocol->events.back(), "closed 222");
}

TEST_F(ZxSessionTest, DumpIsWrittenOnlyWhenTheHandlerEnablesIt)
{
    std::vector<std::string> reports;
    tmblSetReportHook([&](const std::string&, const std::string& text) { reports.push_back(text); });
    // Seven bytes that end after the member id, so reading fails as (1, 4). The 7 returns in the
    // dump as the original length.
    const std::string whisper = hexBytes("00 05 00 00 00 00 00");
    ZxSession* s = open();
    feed(s, whisper);
    EXPECT_FALSE(std::ifstream(home.dir() + "/zxbug.txt").good()) << "the client's handler writes no dump";
    EXPECT_TRUE(reports.empty());

    home.writeDebugIni("ZX_DEBUG_SAVE_MESSAGES=1\n");
    // Must come after the ini is written and before the next session looks the switch up.
    ZxSession::resetDebugCache(); // the switch is read once per process
    protocol->dump = true;
    s = open();
    // A good message of 6 bytes goes first: with saving on it is kept, and it becomes the "last
    // message" of the dump.
    feed(s, hexBytes("00 23 00 00 01 'a'"));
    feed(s, whisper);
    // With a dump the answer is the bare code.
    EXPECT_EQ(lastSent(), "00 03 00 00 de");
    std::ifstream in(home.dir() + "/zxbug.txt");
    std::stringstream text;
    text << in.rdbuf();
    // Version 3.1 is the pair the client's hello carries. No server hello was fed, so the other
    // pair stays 0.0.
    EXPECT_NE(text.str().find("Bad message from server.test (version 3.1/0.0), module=1, err=4.\n"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("Original message length was 7"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Last message length was 6"), std::string::npos) << text.str();
    ASSERT_EQ(reports.size(), 1u);
    // The text is put together from dumpFileName() and dumpSupportAddress() of the handler.
    EXPECT_EQ(reports[0], "Please send 'zxbug.txt' to support@loopback.test");
}

TEST_F(ZxSessionTest, ReceivedErrorWithDetailsIsDumpedWhenEnabled)
{
    // The empty hook swallows a report, which this test does not look at.
    tmblSetReportHook([](const std::string&, const std::string&) {});
    protocol->dump = true;
    ZxSession* s = open();
    // Code 222, module 1, code 4, a message of length 2 ('ab') and offset 1, the two numbers found
    // in the dump text.
    feed(s, hexBytes("00 03 00 00 de 01 04 00 00 00 02 'ab' 00 00 00 01"));
    EXPECT_FALSE(alive());
    std::ifstream in(home.dir() + "/zxbug.txt");
    std::stringstream text;
    text << in.rdbuf();
    // "to", not "from" as in the previous test: the bad message is one this side sent and the
    // server complained about.
    EXPECT_NE(text.str().find("Bad message to server.test"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Message length 2, bug identified at offset 0x1."), std::string::npos);
}

TEST_F(ZxSessionTest, HelloWithAnotherMajorVersionIsRefusedWith202)
{
    ZxSession* s = open();
    // An established main channel would answer this hello with (2, 4) before comparing versions.
    s->mainChannel()->setState(ZxChannel::Opening);
    feed(s, hexBytes("00 00 00 00 02 00 01"));
    // The major version is 2 where the client has 3. The refusal is the bare code 0xca = 202,
    // without details.
    EXPECT_EQ(lastSent(), "00 03 00 00 ca");
    EXPECT_FALSE(alive());
    EXPECT_EQ(protocol->events.back(), "closed 202");
}

TEST_F(ZxSessionTest, HelloOnTheMainChannelNeedsAConnectorToTakeIt)
{
    ZxSession* s = open();
    s->mainChannel()->setState(ZxChannel::Opening);
    // Version 3.1 is readable and matches, so the missing connector is what stops this hello, as
    // (1, 12).
    feed(s, hexBytes("00 00 00 00 03 00 01 00 00 00 00"));
    EXPECT_FALSE(alive());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(hexText(sent.back().substr(0, 7)), "00 03 00 00 de 01 0c");
}

TEST_F(ZxSessionTest, ChannelsOpenTakeTheirHelloAndCarryEnvelopes)
{
    ZxSession* s = open();
    // Type 1 carries the channel id as four bytes and then the name. The new channel waits in
    // Opening for a hello of its own.
    feed(s, hexBytes("00 01 00 00 00 00 07 00 04 'chat'"));
    ZxChannel* chat = s->findChannel(7);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->name(), "chat");
    EXPECT_EQ(chat->state(), ZxChannel::Opening);
    FakePlace place(3);
    chat->bindPlace(&place);

    feed(s, hexBytes("00 01 00 00 00 00 07 00 01 'x'")); // id in use: (2, 10) on the main channel
    EXPECT_FALSE(alive());
    EXPECT_EQ(hexText(sent.back().substr(0, 7)), "00 03 00 00 de 02 0a");
    EXPECT_EQ(place.events, std::vector<std::string>{"linkClosed 222 0"})
        << "every channel ends with the session";

    // The error above ended the first session and its channels, so both s and chat have to be
    // fetched anew.
    s = open();
    feed(s, hexBytes("00 01 00 00 00 00 07 00 04 'chat'"));
    chat = s->findChannel(7);
    FakePlace other(3);
    chat->bindPlace(&other);
    // An envelope is six bytes, 00 02 and the channel id, with no flag byte. A complete message
    // with its own header follows. Unlike the main channel, this channel takes its hello without a
    // connector.
    feed(s, hexBytes("00 02 00 00 00 07 | 00 00 00 00 03 00 01")); // the channel's hello
    EXPECT_TRUE(chat->established());
    feed(s, hexBytes("00 02 00 00 00 07 | 00 23 00 00 02 'hi'"));
    EXPECT_EQ(other.events, std::vector<std::string>{"serverText 'hi'"});
    // An error inside an envelope is answered inside one and ends only that channel.
    sent.clear();
    feed(s, hexBytes("00 02 00 00 00 07 | 00 40 00"));
    ASSERT_EQ(sent.size(), 1u);
    // Six envelope bytes for channel 7, then the usual seven of an error: 222, module 2, code 7.
    EXPECT_EQ(hexText(sent[0].substr(0, 13)), "00 02 00 00 00 07 00 03 00 00 de 02 07");
    EXPECT_EQ(s->findChannel(7), nullptr);
    EXPECT_TRUE(alive());
    EXPECT_EQ(other.events.back(), "linkClosed 222 0");
    // A message on a channel in the window goes behind its envelope.
    s->window().setKey(9);
    feed(s, hexBytes("00 01 00 00 00 00 08 00 01 'y'"));
    ZxOutMsg m(ZXM_TYPE_24);
    ZxMsg::writeType24(m, 1, 2);
    // Channel 8 has had no hello yet, but the message is written and stored all the same.
    s->findChannel(8)->send(m);
    EXPECT_EQ(lastSent(), "00 02 00 00 00 08 00 18 00 00 00 00 01 00 00 00 02");
    EXPECT_EQ(s->window().storedCount(), 1u);
    s->close(0);
}

TEST_F(ZxSessionTest, ExtendedOpenCreatesOrOffers)
{
    ZxSession* s = open();
    // The byte after the flag byte chooses: 1 creates the channel, 0 offers it. An offer must
    // bring a further number, here 0x2a = 42.
    feed(s, hexBytes("00 24 00 01 00 00 00 05 00 03 'new'"));
    feed(s, hexBytes("00 24 00 00 00 00 00 06 00 03 'off' 00 00 00 2a"));
    EXPECT_NE(s->findChannel(5), nullptr);
    EXPECT_EQ(s->findChannel(6), nullptr) << "an offer makes no channel";
    EXPECT_EQ(protocol->events, (std::vector<std::string>{"opened 5 new", "offered 6 42 off"}));
    s->close(0);
}

TEST_F(ZxSessionTest, PlaceEventsFindTheirPlaceByMemberId)
{
    ZxSession* s = open();
    ZxChannel* main = s->mainChannel();
    // The first number is the member's own id, the second the place's. A member id of 0 stands for
    // a place that has not signed on.
    FakePlace a(11, 100), b(12, 200), unsigned0(0);
    main->bindPlace(&a);
    main->bindPlace(&b);
    main->bindPlace(&unsigned0);
    // Broadcast to member 0: every place whose own member has an id.
    feed(s, hexBytes("00 07 00 00 00 00 00 | 00 00 00 02 'hi' 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                     " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    // Whisper to member 12 from member 4, with the optional second text missing.
    feed(s,
         hexBytes(
             "00 05 00 00 00 00 0c 00 02 'yo' 00 00 00 00 | 00 00 00 04 01 00 00 03 'bob' 01 0a 00 00 01"));
    // Type 21 for place 100 is taken; for place 999 it is dropped.
    feed(s, hexBytes("00 15 00 00 00 00 0b 00 00 00 01 00 00 00 64 00 02 00 00 00 03"));
    // 0x3e7 is 999, which is not the place id of member 11, so this frame leaves no event. The one
    // before names 0x64 = 100 and does.
    feed(s, hexBytes("00 15 00 00 00 00 0b 00 00 00 01 00 00 03 e7 00 02 00 00 00 03"));
    // Type 22 likewise, with b 0 standing for the place itself.
    feed(s, hexBytes("00 16 00 00 00 00 0b 00 00 00 01 00 00 00 00 00 00 00 05 00 06"));
    // Type 17: kind 1 blocks whispers; kind 0 ends the binding with 220 and the value.
    feed(s, hexBytes("00 11 00 00 00 00 0c 01 00 00 00 07"));
    // Goes last for member 12, because no later frame would find that binding.
    feed(s, hexBytes("00 11 00 00 00 00 0c 00 00 00 00 08"));
    // The logs are compared before close(0), which would add a linkClosed to the places still
    // bound.
    EXPECT_EQ(a.events, (std::vector<std::string>{"broadcast 'hi'", "elementDescribed 1 100 2 3",
                                                  "elementNoted 1 5 0 6"}));
    EXPECT_EQ(b.events, (std::vector<std::string>{"broadcast 'hi'", "whispered bob 256 'yo' 0 ''",
                                                  "blocked 1 7", "linkClosed 220 8"}));
    EXPECT_TRUE(unsigned0.events.empty());
    // Only the one binding has ended; the session goes on and nothing was answered.
    EXPECT_EQ(main->findBindingByMember(12), nullptr);
    EXPECT_TRUE(alive());
    EXPECT_TRUE(sent.empty()) << lastSent();
    s->close(0);
}

TEST_F(ZxSessionTest, PlaceLeaveEndsTheBindingOfTheMemberOrTheHandle)
{
    ZxSession* s = open();
    ZxChannel* main = s->mainChannel();
    FakePlace a(11), b(0);
    main->bindPlace(&a);                       // handle 0
    ZxPlaceLink* second = main->bindPlace(&b); // handle 1
    EXPECT_EQ(second->handle, 1);
    // Handle 7 belongs to no binding here, yet the frame works: a member id other than 0 is looked
    // up first. The last word is the reason, 5.
    feed(s, hexBytes("00 0e 00 00 07 00 00 00 0b 00 05")); // member 11, whatever the handle
    feed(s, hexBytes("00 0e 00 00 01 00 00 00 00 00 06")); // member 0: by handle
    EXPECT_EQ(a.events, std::vector<std::string>{"linkClosed 5 0"});
    EXPECT_EQ(b.events, std::vector<std::string>{"linkClosed 6 0"});
    EXPECT_EQ(main->bindings().count(), 0u);
    s->close(0);
}

TEST_F(ZxSessionTest, WithoutASocketSentMessagesAreStoredUntilConfirmed)
{
    ZxSession* s = open(true);
    for (uint32_t i = 1; i <= 3; ++i) {
        ZxOutMsg m(ZXM_TYPE_24);
        ZxMsg::writeType24(m, i, 0);
        // send() returns 0 when the message is accepted. Without a socket that means stored for
        // later.
        EXPECT_EQ(s->send(m), 0u);
    }
    EXPECT_EQ(s->window().storedCount(), 3u);
    // Confirms the first two of three messages, so one remains.
    feed(s, hexBytes("00 21 00 00 00 00 02"));
    EXPECT_EQ(s->window().storedCount(), 1u);
    sent.clear();
    s->resendStored();
    // The resent frame has 3 as its first number, which shows that the oldest two were dropped and
    // not just any two.
    EXPECT_EQ(lastSent(), "00 18 00 00 00 00 03 00 00 00 00");
    s->close(0);
}

TEST_F(ZxSessionTest, AFullAcknowledgementWindowClosesTheSessionWithOutputStalled)
{
    // Has to be written before the session is made, so that its window has room for three
    // messages.
    home.writeDebugIni("ZX_ACK_WINDOW=3\n");
    ZxSession* s = open(true);
    FakePlace place(1);
    s->mainChannel()->bindPlace(&place);
    for (uint32_t i = 0; i < 3; ++i) {
        ZxOutMsg m(ZXM_TYPE_24);
        ZxMsg::writeType24(m, 1, i);
        ASSERT_EQ(s->send(m), 0u);
    }
    ZxOutMsg ack(ZXM_ACK); // acknowledgements are not stored and never stall
    ZxMsg::writeAck(ack, 0);
    EXPECT_EQ(s->send(ack), 0u);
    ZxOutMsg fourth(ZXM_TYPE_24);
    ZxMsg::writeType24(fourth, 1, 4);
    // Three unconfirmed messages fill the window, so the fourth is refused and the session ends
    // with 240. After this call s must not be used.
    EXPECT_EQ(s->send(fourth), 1u);
    EXPECT_FALSE(alive());
    EXPECT_EQ(place.events, std::vector<std::string>{"linkClosed 240 0"});
}

TEST_F(ZxSessionTest, MessageWithATextOverTheLimitIsNotSent)
{
    ZxSession* s = open(true);
    ZxOutMsg m(ZXM_URL);
    // One text over the limit stops the message as a whole: send() returns 1, nothing reaches the
    // tap and nothing is stored for a resend.
    ZxMsg::writeUrl(m, 1, std::string(513, 'u'), "");
    EXPECT_EQ(s->send(m), 1u);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(s->window().storedCount(), 0u);
    s->close(0);
}

TEST_F(ZxSessionTest, PruneKeepsTheNewestIdlePicturesUpToTheLimit)
{
    ZxSession* s = open();
    for (uint32_t id = 1; id <= 3; ++id) {
        // The reference ends with each turn of the loop, which leaves the cache as the only holder
        // and makes the picture idle.
        ZxPictureRef ref;
        ref.body()->setData(new TmblBuffer(1, "p", /*copy=*/true));
        EXPECT_TRUE(s->cachePicture(id, ref));
    }
    {
        ZxPictureRef empty; // held by the cache alone and without data: dropped at once
        s->cachePicture(4, empty);
    }
    // Of pictures 1, 2 and 3 the oldest goes, leaving 2 and 3. Picture 4 does not count towards
    // the limit, as it has no data.
    s->prunePictures(2);
    EXPECT_EQ(s->cachedPictures(), 2u);
    ZxPictureRef probe;
    probe.body()->setData(new TmblBuffer(1, "q", /*copy=*/true));
    // The id is cached with the same kind, so the caller's reference is switched to the cached
    // body and its own 'q' is given up.
    EXPECT_TRUE(s->cachePicture(2, probe));
    EXPECT_EQ(probe.body()->data->data()[0], 'p') << "picture 2 is still cached and now shared";
    EXPECT_EQ(s->cachedPictures(), 2u);
    s->close(0);
}

TEST_F(ZxSessionTest, CachedPictureOfAnotherKindIsReplacedOnlyWhenUnused)
{
    ZxSession* s = open();
    ZxPictureRef first;
    // first stays in scope, so the cached picture has a user besides the cache.
    first.body()->kind = 1;
    s->cachePicture(1, first);
    ZxPictureRef other;
    other.body()->kind = 2;
    EXPECT_FALSE(s->cachePicture(1, other)) << "the cached one is still in use by first";
    ZxPictureRef presentDiffers;
    presentDiffers.body()->kind = 1;
    // The kind matches this time, but this one has data and the cached one has none. That too
    // counts as different.
    presentDiffers.body()->setData(new TmblBuffer(1, "x", /*copy=*/true));
    EXPECT_FALSE(s->cachePicture(1, presentDiffers));
    // Giving up the last outside reference is what makes the replacement below possible.
    first = ZxPictureRef();
    EXPECT_TRUE(s->cachePicture(1, other));
    s->close(0);
}

} // namespace
