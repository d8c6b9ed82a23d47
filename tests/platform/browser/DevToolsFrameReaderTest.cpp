// The pipe's framing and the messages on it: complete messages come out whole however the bytes
// are split, bad framing stops the reader, and nothing that is not a protocol message gets
// through as one.

#include "platform/browser/Base64.h"
#include "platform/browser/DevToolsFrameReader.h"
#include "platform/browser/DevToolsMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace win::browser {
namespace {

using namespace std::string_literals;

TEST(DevToolsFrameReaderTest, MessagesComeOutWholeWhateverTheSplit)
{
    // The s suffix builds the string with its full length; without it the conversion from a C
    // string would stop at the first NUL, leaving just the first message.
    const std::string stream = "{\"id\":1}\0{\"method\":\"A\"}\0{\"id\":2,\"result\":{}}\0"s;
    const std::vector<std::string> expected = {"{\"id\":1}", "{\"method\":\"A\"}", "{\"id\":2,\"result\":{}}"};
    // The stream is 45 bytes, with terminators ending at bytes 9, 24 and 45. Chunks of 9 end the
    // first message exactly on a boundary, while the third chunk (bytes 18 to 26) carries the end
    // of the second message and the start of the third. The last size delivers everything in one
    // call.
    for (size_t chunk : {size_t(1), size_t(3), size_t(9), stream.size()}) {
        DevToolsFrameReader reader;
        std::vector<std::string> got;
        for (size_t at = 0; at < stream.size(); at += chunk)
            EXPECT_TRUE(reader.Feed(std::string_view(stream).substr(at, chunk),
                                    [&](std::string_view m) { got.emplace_back(m); }));
        EXPECT_EQ(got, expected) << chunk;
        EXPECT_EQ(reader.pendingBytes(), 0u);
    }
}

TEST(DevToolsFrameReaderTest, BadFramingStopsTheReaderForGood)
{
    struct Case
    {
        std::string bytes;
        DevToolsFrameReader::Error error;
        size_t delivered;
    };
    // The limit of 15 leaves out the terminator: 15 characters plus NUL are delivered, 16 are
    // refused. Messages completed before the fault still count, so the first case delivers one.
    // The 40 unterminated characters fail at once, without waiting for a NUL.
    const Case cases[] = {
        {"{}\0\0{}\0"s, DevToolsFrameReader::Error::EmptyMessage, 1},
        {"\0"s, DevToolsFrameReader::Error::EmptyMessage, 0},
        {"0123456789ABCDEF\0"s, DevToolsFrameReader::Error::TooLong, 0},   // over the cap of 16
        {"{}\0"s + std::string(40, 'x'), DevToolsFrameReader::Error::TooLong, 1}, // unfinished, over it
        {"0123456789ABCDE\0"s, DevToolsFrameReader::Error::None, 1},       // just within
    };
    for (const Case& c : cases) {
        DevToolsFrameReader reader(15);
        size_t delivered = 0;
        reader.Feed(c.bytes, [&](std::string_view) { ++delivered; });
        EXPECT_EQ(reader.error(), c.error) << c.bytes;
        EXPECT_EQ(delivered, c.delivered) << c.bytes;
        // This message is well formed, so only a remembered error can hold it back. The case
        // without an error does deliver it, which is why the count is checked again only for the
        // others.
        reader.Feed("{}\0"s, [&](std::string_view) { ++delivered; });
        if (c.error != DevToolsFrameReader::Error::None) {
            EXPECT_EQ(delivered, c.delivered) << "nothing after bad framing: " << c.bytes;
        }
    }
}

TEST(DevToolsMessageTest, OnlyRepliesAndEventsAreMessages)
{
    // The body is the content of "result" itself, so targetId is looked up directly in it; for
    // events the same field holds "params".
    auto reply = ParseDevToolsMessage(R"({"id":7,"result":{"targetId":"T"},"sessionId":"S"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, DevToolsMessage::Kind::Reply);
    EXPECT_EQ(reply->id, 7);
    EXPECT_FALSE(reply->failed);
    EXPECT_EQ(StringAt(reply->body, "targetId"), "T");
    EXPECT_EQ(reply->sessionId, "S");

    // A protocol error is still a valid reply; callers must look at the failed flag to tell it
    // from a success.
    auto failed = ParseDevToolsMessage(R"({"id":8,"error":{"code":-32000,"message":"no"}})");
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->failed);

    auto event = ParseDevToolsMessage(R"({"method":"Page.frameNavigated","params":{"frame":{"id":"F"}}})");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, DevToolsMessage::Kind::Event);
    EXPECT_EQ(StringAt(ObjectAt(event->body, "frame"), "id"), "F");

    for (const char* junk : {"", "[]", "3", "{\"id\":\"1\"}", "{\"method\":5}", "{\"id\":1", "nul\xff"})
        EXPECT_FALSE(ParseDevToolsMessage(junk)) << junk;
    // Fields of another kind than expected read as their defaults.
    auto odd = ParseDevToolsMessage(R"({"method":"M","params":{"url":5,"frame":"x","n":"7"}})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(StringAt(odd->body, "url", "none"), "none");
    EXPECT_TRUE(ObjectAt(odd->body, "frame").empty());
    // The text "7" is not converted to a number; the caller's fallback of -1 comes back.
    EXPECT_EQ(IntegerAt(odd->body, "n", -1), -1);
}

TEST(Base64Test, DecodesTheProtocolsBinaryData)
{
    struct Case
    {
        const char* text;
        // An empty optional means the text was refused, which differs from the empty string that
        // empty input decodes to.
        std::optional<std::string> bytes;
    };
    // Padding may be left out, so "TQ" gives the same byte as "TQ==". A lone "T" carries only 6
    // bits, too few for a byte, and is refused.
    const Case cases[] = {
        {"", ""s},
        {"TWFu", "Man"s},
        {"TWE=", "Ma"s},
        {"TQ==", "M"s},
        {"TQ", "M"s},
        {"AP8A", "\x00\xff\x00"s},
        {"T", std::nullopt},
        {"TW!u", std::nullopt},
        {"TW Fu", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
}

} // namespace
} // namespace win::browser
