/*
 * Feeds literal bytes to a frame parser and checks what next() yields. The steps depend on their
 * order, because the parser carries partial input, counts and the sequence number due from one to
 * the next.
 */
#include "server/wire/FrameParser.h"

#include "server/wire/HexText.h"

#include <gtest/gtest.h>

#include <string>

namespace zxserver {
namespace {

TEST(FrameParserTest, TakesBothOptionsOfTheClientConnection)
{
    FrameParser p;
    std::string frame;
    // Keep-alive bytes between frames, and a frame split across arrivals.
    p.feed(hexBytes("80 80 00 00 00 03 'ab'"));
    EXPECT_EQ(p.next(frame), FrameParser::Result::NeedMore);
    p.feed(hexBytes("'c' 80"));
    ASSERT_EQ(p.next(frame), FrameParser::Result::Frame);
    EXPECT_EQ(frame, "abc");
    EXPECT_EQ(p.next(frame), FrameParser::Result::NeedMore);
    // Two came before the frame and one after it, which was consumed though no frame followed.
    EXPECT_EQ(p.keepAlives(), 3u);
    // Sequence bytes: taken in turn, from whatever number comes first.
    p.feed(hexBytes("85 00 00 00 01 'x' 86 00 00 00 01 'y'"));
    ASSERT_EQ(p.next(frame), FrameParser::Result::Frame);
    ASSERT_EQ(p.next(frame), FrameParser::Result::Frame);
    EXPECT_EQ(frame, "y");
    EXPECT_EQ(p.sequencedFrames(), 2u);
    // A zero length gets its own result, and its sequence byte still counts: after 7, 8 is due.
    p.feed(hexBytes("87 00 00 00 00"));
    EXPECT_EQ(p.next(frame), FrameParser::Result::CloseFrame);
    p.feed(hexBytes("89 00 00 00 01 'z'"));
    EXPECT_EQ(p.next(frame), FrameParser::Result::Bad) << "9 where 8 is due";

    FrameParser limited(10);
    // 0x0b is 11, one over the limit; the length alone is enough to refuse the frame.
    limited.feed(hexBytes("00 00 00 0b"));
    EXPECT_EQ(limited.next(frame), FrameParser::Result::Bad);
}

} // namespace
} // namespace zxserver
