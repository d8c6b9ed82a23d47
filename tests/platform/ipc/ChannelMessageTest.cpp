/*
 * Checks the byte format of channel messages in both directions: EncodeFrame against frames
 * written by hand, DecodeBody against bodies written by hand and against the encoder's own output.
 * A frame is a header of kFrameHeader bytes and a body; DecodeBody takes only the body, so the
 * tests cut the header off first. The encoder refuses a message by returning an empty frame, the
 * decoder by returning a DecodeError with the reason.
 */
#include "platform/ipc/ChannelMessage.h"

#include "tests/platform/ipc/ChannelSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace win::ipc {
namespace {

using namespace samples;

// The frames written from the format's table, byte by byte.
TEST(ChannelMessageTest, FramesHaveTheBytesOfTheTable)
{
    struct Case
    {
        const char* what;
        ChannelMessage message;
        Bytes frame;
    };
    // The first four bytes hold the body's length, lowest byte first. For FindWindow that is 0x10:
    // 1 for the kind, 1 for the flags, 2 + 10 for the class and 2 for the empty title make 16. A
    // text has a two-byte length; data has a flag byte and, when given, a four-byte length.
    const Case cases[] = {
        {"FindWindow with a class and no title", findWindow(),
         concat({{0x10, 0, 0, 0, 0x01, 0x01, 0x0A, 0x00}, bytesOf("VOzedaList"), {0x00, 0x00}})},
        {"WM_COPYDATA send", copyData(),
         concat({{0x31, 0, 0, 0, 0x04},
                 {0x01, 0x00, 0x10, 0, 0, 0, 0, 0},
                 {0x4A, 0, 0, 0},
                 {0x02, 0x00, 0x20, 0, 0, 0, 0, 0},
                 {0, 0, 0, 0, 0, 0, 0, 0},
                 {0x88, 0x13, 0, 0},
                 {0x01},
                 {0x02, 0, 0, 0, 0, 0, 0, 0},
                 {0x01, 0x02, 0, 0, 0},
                 bytesOf("ab")})},
        {"window alive request", aliveRequest(),
         {0x0A, 0, 0, 0, 0x07, 0x01, 0x00, 0x10, 0, 0, 0, 0, 0, 0x03}},
        {"DDE poke", poke(),
         concat({{0x19, 0, 0, 0, 0x0C},
                 {0x07, 0, 0, 0},
                 {0x90, 0x40, 0, 0},
                 {0x01, 0, 0, 0},
                 {0x03, 0x00},
                 bytesOf("Say"),
                 {0x01, 0x02, 0, 0, 0},
                 bytesOf("hi")})},
        {"DDE acknowledgement without data",
         ack(),
         {0x0A, 0, 0, 0, 0x0D, 0x07, 0, 0, 0, 0x00, 0x80, 0, 0, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeFrame(c.message), c.frame) << c.what;
        ChannelMessage decoded;
        // A failed decode ends the test here, since comparing a half-filled message would say
        // nothing more.
        ASSERT_EQ(DecodeBody(std::span(c.frame).subspan(kFrameHeader), decoded), DecodeError::None) << c.what;
        EXPECT_EQ(decoded, c.message) << c.what;
    }
}

TEST(ChannelMessageTest, EveryKindComesBackAsItWent)
{
    std::vector<ChannelMessage> messages;
    // One variable serves for all the messages. It is reset between kinds because a field left
    // over from the last one, which the new kind does not carry, would come back at its default
    // and fail the comparison.
    ChannelMessage m;
    m.kind = MessageKind::FindWindow;
    m.title = "Buddy List";
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::ProcessWindow;
    messages.push_back(m);
    m.kind = MessageKind::WindowFound;
    m.window = 0x123456789ABCull;
    messages.push_back(m);
    m = copyData();
    // The largest block that is accepted; one byte more is refused in the limits test below.
    m.data = Bytes(kMaxData, 0x5A);
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::Send;
    m.message = 0x401;
    // Bits at both ends of the 64-bit values show whether either half is lost on the way.
    m.wParam = ~0ull;
    m.lParam = 0x8000000000000001ull;
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::SendResult;
    m.status = ChannelStatus::TimedOut;
    m.result = 42;
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::Post;
    m.window = 9;
    m.message = 0x10;
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::WindowRequest;
    m.window = 9;
    m.request = 2;
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::Status;
    m.status = ChannelStatus::Refused;
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::NameNotice;
    m.flag = true;
    m.name = "Rarozed";
    m.other = "Rarozed(12:1)";
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::DdeConnect;
    m.name = "Rarozed";
    m.other = "ZX_Place";
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::DdeConnected;
    m.flag = true;
    messages.push_back(m);
    messages.push_back(poke());
    m = ack();
    // An empty block that is given, where ack() leaves the data unset.
    m.data = Bytes{};
    messages.push_back(m);
    m = {};
    m.kind = MessageKind::DdeAdvise;
    m.name = "Say";
    m.format = 1;
    m.data = bytesOf("one");
    messages.push_back(m);

    // The list has fourteen kinds, with Send in it twice, once with a data block and once without.
    // A new kind has to be added by hand.
    for (const ChannelMessage& message : messages) {
        Bytes frame = EncodeFrame(message);
        // An empty frame has no header to cut off, so going on to subspan would be undefined.
        ASSERT_FALSE(frame.empty()) << int(message.kind);
        ChannelMessage decoded;
        EXPECT_EQ(DecodeBody(std::span(frame).subspan(kFrameHeader), decoded), DecodeError::None)
            << int(message.kind);
        EXPECT_EQ(decoded, message) << int(message.kind);
    }
}

TEST(ChannelMessageTest, FieldsBeyondTheirLimitsMakeNoFrame)
{
    ChannelMessage m = copyData();
    m.data = Bytes(kMaxData + 1, 0);
    EXPECT_TRUE(EncodeFrame(m).empty());
    m = findWindow();
    m.className = std::string(kMaxText + 1, 'x');
    EXPECT_TRUE(EncodeFrame(m).empty());
    // The explicit length keeps the zero byte in the string. Its three characters are within the
    // limit, so it is the zero that gets it refused.
    m.className = std::string("a\0b", 3);
    EXPECT_TRUE(EncodeFrame(m).empty());
}

TEST(ChannelMessageTest, BadBodiesAreRefusedWithTheirReason)
{
    struct Case
    {
        const char* what;
        Bytes body;
        DecodeError error;
    };
    // The TooLong bodies stop right after the length: 0x0401 is 1025 for a text and 0x00010001 is
    // 65537 for data. They show that the limit is checked before the bytes are looked for;
    // otherwise the answer would be Truncated. Window requests 0 and 4 lie just outside the range
    // 1 to 3. The last body is complete field by field, but message 0x4A needs a data block and
    // its flag says there is none.
    const Case cases[] = {
        {"empty", {}, DecodeError::Truncated},
        {"kind 0", {0x00}, DecodeError::UnknownKind},
        {"kind 15", {0x0F}, DecodeError::UnknownKind},
        {"FindWindow flags beyond class and title", {0x01, 0x04, 0, 0, 0, 0}, DecodeError::BadValue},
        {"a class text for a class not given", {0x01, 0x02, 0x01, 0x00, 'x', 0x00, 0x00}, DecodeError::BadValue},
        {"text longer than its limit", {0x0A, 0x01, 0x04}, DecodeError::TooLong},
        {"text longer than the body", {0x0A, 0x05, 0x00, 'a', 'b', 'c'}, DecodeError::Truncated},
        {"text with a zero byte", {0x0A, 0x03, 0x00, 'a', 0x00, 'c', 0x00, 0x00}, DecodeError::BadValue},
        {"NameNotice flag 2", {0x09, 0x02, 0, 0, 0, 0}, DecodeError::BadValue},
        {"data flag 2", {0x0D, 7, 0, 0, 0, 0, 0, 0, 0, 0x02}, DecodeError::BadValue},
        {"data longer than its limit",
         {0x0D, 7, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x01, 0x00, 0x01, 0x00},
         DecodeError::TooLong},
        {"data longer than the body",
         {0x0D, 7, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x09, 0, 0, 0, 'x'},
         DecodeError::Truncated},
        {"a byte after the last field", {0x08, 0x00, 0x00}, DecodeError::TrailingBytes},
        {"status out of range", {0x08, 0x05}, DecodeError::BadValue},
        {"window request 0", {0x07, 1, 0, 0, 0, 0, 0, 0, 0, 0x00}, DecodeError::BadValue},
        {"window request 4", {0x07, 1, 0, 0, 0, 0, 0, 0, 0, 0x04}, DecodeError::BadValue},
        {"WM_COPYDATA without its block",
         concat(
             {{0x04}, Bytes(8, 0), {0x4A, 0, 0, 0}, Bytes(16, 0), {0, 0, 0, 0}, {0x01}, Bytes(8, 0), {0x00}}),
         DecodeError::BadValue},
    };
    for (const Case& c : cases) {
        ChannelMessage out;
        EXPECT_EQ(DecodeBody(c.body, out), c.error) << c.what;
    }
}

TEST(ChannelMessageTest, EveryCutOfAMessageIsTruncated)
{
    // The cuts run from no bytes to one byte short of the whole; the body of ack() has 10 bytes
    // and is cut at 0 to 9. This holds only while every body ends in a field that must be there:
    // an optional last field would let a shorter body decode.
    for (const ChannelMessage& m : {findWindow(), copyData(), poke(), ack()}) {
        Bytes frame = EncodeFrame(m);
        std::span<const uint8_t> body = std::span(frame).subspan(kFrameHeader);
        for (size_t n = 0; n < body.size(); ++n) {
            ChannelMessage out;
            EXPECT_EQ(DecodeBody(body.first(n), out), DecodeError::Truncated)
                << int(m.kind) << " cut at " << n;
        }
    }
}

} // namespace
} // namespace win::ipc
