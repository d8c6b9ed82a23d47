/*
 * Checks the session messages in both directions. Each writer fills a fresh ZxOutMsg whose bytes
 * are compared with a written-out layout. Each reader gets a ZxInMsg that has already parsed its
 * header, takes its fields in order from the cursor and returns false when one is missing or not
 * allowed. The error message is read in two steps on the same cursor, first the code and then the
 * details.
 */
#include "lib/zx/ZxSessionMessages.h"

#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "server/wire/HexText.h"
#include "tests/lib/zx/ZxTestBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

// Every message the client builds, against the bytes its table gives.
TEST(ZxSessionMessagesTest, WritersFollowTheMessageTables)
{
    TmblBuffer ab(2, "ab", /*copy=*/true);
    // An empty buffer still takes four bytes on the wire, a zero length, as the service request
    // row shows.
    TmblBuffer empty;
    ZxBroadcastData bd;
    bd.text = "t";
    bd.placement = 2;
    bd.displayMode = 1;
    // The value 30 comes out as 00 1e at the end of an eight-byte group, which pins down the
    // position of the last element.
    bd.values2[3] = 30;
    // writeBroadcast takes the flag by pointer: null leaves the byte out, while a pointer to this
    // one adds a final 01.
    const bool flag = true;
    struct Case
    {
        const char* name;
        uint32_t type;
        // The lambdas capture the buffers and the broadcast data above by reference, so those must
        // outlive the loop that calls build.
        std::function<void(ZxOutMsg&)> build;
        const char* bytes;
    };
    // Bars separate the header and the fields. Text and data carry a length in front, two bytes
    // for text and four for data, so "hi" is 00 02 'hi' while the buffer ab is 00 00 00 02 'ab'.
    // The fifth body byte of a hello is 1 for a new session and 5 for a resumed one, where two
    // four-byte numbers follow. Type 19 writes 01 before its data, or a single 00 when the pointer
    // is null.
    const Case cases[] = {
        {"hello", ZXM_HELLO, [](ZxOutMsg& m) { ZxMsg::writeHello(m, false); },
         "00 00 00 | 00 03 00 01 01 00"},
        {"safe hello", ZXM_HELLO, [](ZxOutMsg& m) { ZxMsg::writeHello(m, true); },
         "00 00 00 | 00 03 00 01 01 01"},
        {"resume hello", ZXM_HELLO, [](ZxOutMsg& m) { ZxMsg::writeHelloResume(m, 0x01020304, 7); },
         "00 00 00 | 00 03 00 01 05 | 01 02 03 04 | 00 00 00 07"},
        {"error", ZXM_ERROR, [](ZxOutMsg& m) { ZxMsg::writeError(m, 217); }, "00 03 00 | 00 d9"},
        {"ack", ZXM_ACK, [](ZxOutMsg& m) { ZxMsg::writeAck(m, 1000); }, "00 21 00 | 00 00 03 e8"},
        {"whisper", ZXM_WHISPER, [&](ZxOutMsg& m) { ZxMsg::writeWhisper(m, 9, "hi", ab, 0x10); },
         "00 05 00 | 00 00 00 09 | 00 02 'hi' | 00 00 00 02 'ab' | 00 00 00 10"},
        {"broadcast", ZXM_BROADCAST, [&](ZxOutMsg& m) { ZxMsg::writeBroadcast(m, 3, bd, nullptr); },
         "00 07 00 | 00 00 00 03 | 00 00 | 00 01 't' | 00 00 | 00 00 00 00 | 00 02 | 00 00 00 00 00 00 | 00 "
         "01 |"
         " 00 00 00 00 | 00 00 00 00 00 00 00 1e | 00 00 00 00"},
        {"broadcast with flag", ZXM_BROADCAST,
         [&](ZxOutMsg& m) { ZxMsg::writeBroadcast(m, 3, ZxBroadcastData(), &flag); },
         "00 07 00 | 00 00 00 03 | 00 00 00 00 00 00 | 00 00 00 00 | 00 00 00 00 00 00 00 00 00 00 | 00 00 "
         "00 00 |"
         " 00 00 00 00 00 00 00 00 | 00 00 00 00 | 01"},
        {"type 10", ZXM_TYPE_10, [](ZxOutMsg& m) { ZxMsg::writeType10(m, 1, 2, 3, "q", true, false); },
         "00 0a 00 | 00 00 00 01 | 00 00 00 02 | 00 00 00 03 | 00 01 'q' | 01 | 00"},
        {"place enter", ZXM_PLACE_ENTER,
         [&](ZxOutMsg& m) { ZxMsg::writePlaceEnter(m, 4, "ann", 1, 0x100, ab); },
         "00 0b 00 | 00 04 | 00 03 'ann' | 01 | 01 00 | 00 00 00 02 'ab'"},
        {"place leave", ZXM_PLACE_LEAVE, [](ZxOutMsg& m) { ZxMsg::writePlaceLeave(m, 4, 0x22, 0); },
         "00 0e 00 | 00 04 | 00 00 00 22 | 00 00"},
        {"type 19 with data", ZXM_TYPE_19, [&](ZxOutMsg& m) { ZxMsg::writeType19(m, 1, 2, &ab); },
         "00 13 00 | 00 00 00 01 | 00 00 00 02 | 01 | 00 00 00 02 'ab'"},
        {"type 19 without", ZXM_TYPE_19, [](ZxOutMsg& m) { ZxMsg::writeType19(m, 1, 2, nullptr); },
         "00 13 00 | 00 00 00 01 | 00 00 00 02 | 00"},
        {"type 21", ZXM_TYPE_21, [](ZxOutMsg& m) { ZxMsg::writeType21(m, 1, 2, 3, 4, 5, 6); },
         "00 15 00 | 00 00 00 01 | 00 00 00 02 | 00 00 00 03 | 00 04 | 00 00 00 05 | 00 00 00 06"},
        {"url", ZXM_URL, [](ZxOutMsg& m) { ZxMsg::writeUrl(m, 1, "u", "v"); },
         "00 17 00 | 00 00 00 01 | 00 01 'u' | 00 01 'v'"},
        {"type 24", ZXM_TYPE_24, [](ZxOutMsg& m) { ZxMsg::writeType24(m, 1, 2); },
         "00 18 00 | 00 00 00 01 | 00 00 00 02"},
        {"type 25 is ignorable", ZXM_TYPE_25, [](ZxOutMsg& m) { ZxMsg::writeType25(m, 1, 2, 3, true); },
         "00 19 01 | 00 00 00 01 | 00 00 00 02 | 00 00 00 03 | 01"},
        {"service request", ZXM_SERVICE_REQUEST,
         [&](ZxOutMsg& m) { ZxMsg::writeServiceRequest(m, 1, 2, 3, "s", empty, 289); },
         "00 1c 00 | 00 00 00 01 | 00 00 00 02 | 00 03 | 00 01 's' | 00 00 00 00 | 00 00 01 21"},
    };
    for (const Case& c : cases) {
        // The type goes to the constructor, which writes the header, so a writer adds only the
        // body. Type 25 also sets the ignorable bit, hence its flag byte 01.
        ZxOutMsg m(c.type);
        c.build(m);
        // The expected text goes through hexBytes and hexText as well, so bars, quotes and spacing
        // don't affect the comparison.
        EXPECT_EQ(hexText(bytesOf(m)), hexText(hexBytes(c.bytes))) << c.name;
    }
}

// The leading fields the library reads, and where each reader refuses.
TEST(ZxSessionMessagesTest, ReadersRefuseMissingZeroOrOverLimitFields)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        std::function<bool(ZxInMsg&)> read;
        bool ok;
    };
    // Each reader works on a temporary object, because only its verdict matters here and the
    // fields are thrown away.
    auto whisper = [](ZxInMsg& m) { return ZxMsg::Whisper().read(m); };
    auto idValue = [](ZxInMsg& m) { return ZxMsg::IdValue().read(m); };
    auto memberType = [](ZxInMsg& m) { return ZxMsg::MemberType().read(m); };
    auto openEx = [](ZxInMsg& m) { return ZxMsg::OpenChannelEx().read(m); };
    auto open = [](ZxInMsg& m) { return ZxMsg::OpenChannel().read(m); };
    // An id or channel of 0 is refused even when all the bytes are there. The member type must
    // have the 0x100 bit and must not arrive with the local mark, so 0x100 passes while 0x180 and
    // 0x200 fail. In the extended open message the first body byte decides the length: 1 ends
    // after the name, while 0 needs four more bytes.
    const Case cases[] = {
        {"whisper", "00 05 00 00 00 00 01 00 01 'x' 00 00 00 00", whisper, true},
        {"whisper from id 0", "00 05 00 00 00 00 00 00 01 'x' 00 00 00 00", whisper, false},
        {"whisper text cut", "00 05 00 00 00 00 01 00 05 'x'", whisper, false},
        {"whisper without data", "00 05 00 00 00 00 01 00 01 'x'", whisper, false},
        {"id and value", "00 0a 00 00 00 00 01 00 00 00 02", idValue, true},
        {"id 0 and value", "00 0a 00 00 00 00 00 00 00 00 02", idValue, false},
        {"id without value", "00 0a 00 00 00 00 01 00 00", idValue, false},
        {"member type", "00 20 00 00 00 00 01 01 00", memberType, true},
        {"member type with local mark", "00 20 00 00 00 00 01 01 80", memberType, false},
        {"group type word", "00 20 00 00 00 00 01 02 00", memberType, false},
        {"open ex create", "00 24 00 01 00 00 00 07 00 01 'c'", openEx, true},
        {"open ex offer", "00 24 00 00 00 00 00 07 00 01 'c' 00 00 00 09", openEx, true},
        {"open ex offer without extra", "00 24 00 00 00 00 00 07 00 01 'c'", openEx, false},
        {"open channel 0", "00 01 00 00 00 00 00 00 01 'c'", open, false},
        {"open channel", "00 01 00 00 00 00 07 00 01 'c'", open, true},
    };
    for (const Case& c : cases) {
        std::string bytes = hexBytes(c.bytes);
        bool headerOk;
        ZxInMsg m(static_cast<uint32_t>(bytes.size()), bytes.data(), headerOk);
        // A bad header would make the reader fail for the wrong reason, so the test stops here
        // before trusting a false result.
        ASSERT_TRUE(headerOk) << c.name;
        EXPECT_EQ(c.read(m), c.ok) << c.name;
    }
}

TEST(ZxSessionMessagesTest, ErrorDetailsAndBroadcastRoundTheirFields)
{
    // After the 3-byte header come the code 00 de, which is 222, then module 1, error 4, a
    // four-byte length with abc, and the offset 2.
    std::string bytes = hexBytes("00 03 00 00 de 01 04 00 00 00 03 'abc' 00 00 00 02");
    bool ok;
    ZxInMsg m(static_cast<uint32_t>(bytes.size()), bytes.data(), ok);
    ZxMsg::Error e;
    ASSERT_TRUE(e.read(m));
    EXPECT_EQ(e.code, 222);
    // This goes on where read stopped, so the two calls must come in this order and on the same
    // message.
    ASSERT_TRUE(e.readDetails(m));
    EXPECT_EQ(e.module, 1);
    EXPECT_EQ(e.errorCode, 4);
    // The string is built from pointer and length, so the check doesn't rely on a terminating zero
    // in the buffer.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.bytes.data()), e.bytes.length()), "abc");
    EXPECT_EQ(e.offset, 2u);
}

} // namespace
