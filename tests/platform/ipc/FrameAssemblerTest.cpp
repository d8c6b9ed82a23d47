/*
 * Feeds encoded frames to the assembler in pieces and checks that whole bodies come out in order,
 * and that an unacceptable length stops the stream for good. Each append may complete no frame or
 * several, so next is called until it stops returning Body.
 */
#include "platform/ipc/FrameAssembler.h"

#include "tests/platform/ipc/ChannelSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace win::ipc {
namespace {

using namespace samples;

TEST(FrameAssemblerTest, BodiesComeWholeHoweverTheBytesArrive)
{
    Bytes stream = concat({EncodeFrame(findWindow()), EncodeFrame(poke()), EncodeFrame(ack())});
    // A chunk of 1 splits even the four-byte length header, while stream.size() delivers all three
    // frames in one append.
    for (size_t chunk : {size_t(1), size_t(3), size_t(7), stream.size()}) {
        FrameAssembler a;
        std::vector<ChannelMessage> got;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            a.append(std::span(stream).subspan(at, std::min(chunk, stream.size() - at)));
            Bytes body;
            while (a.next(body) == FrameAssembler::Result::Body) {
                ChannelMessage m;
                ASSERT_EQ(DecodeBody(body, m), DecodeError::None);
                got.push_back(m);
            }
        }
        ASSERT_EQ(got.size(), 3u) << "chunk " << chunk;
        EXPECT_EQ(got[0], findWindow());
        EXPECT_EQ(got[1], poke());
        EXPECT_EQ(got[2], ack());
        EXPECT_EQ(a.buffered(), 0u);
    }
}

TEST(FrameAssemblerTest, AHeaderBeyondTheLargestBodyBreaksTheChannel)
{
    for (uint32_t length : {uint32_t(0), uint32_t(kMaxBody + 1), uint32_t(0xFFFFFFFF)}) {
        FrameAssembler a;
        // The length travels lowest byte first: 0x00000102 would be sent as 02 01 00 00.
        Bytes header{uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
        a.append(header);
        Bytes body;
        EXPECT_EQ(a.next(body), FrameAssembler::Result::Broken) << length;
        // Nothing after it is taken for a frame.
        a.append(EncodeFrame(ack()));
        EXPECT_EQ(a.next(body), FrameAssembler::Result::Broken) << length;
    }
    FrameAssembler largest;
    uint32_t length = kMaxBody;
    largest.append(
        Bytes{uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)});
    Bytes body;
    // A length of exactly kMaxBody is still accepted, so with only the header present the
    // assembler asks for more.
    EXPECT_EQ(largest.next(body), FrameAssembler::Result::NeedMore);
}

} // namespace
} // namespace win::ipc
