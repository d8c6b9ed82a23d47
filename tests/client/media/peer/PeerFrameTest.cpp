/*
 * Checks the peer connection's framing in both directions. One test fixes the exact bytes
 * EncodePeerFrame produces. The others feed a PeerFrameReassembler through Take and collect what
 * its callback hands out, first with a fixed stream cut at different offsets, then with payloads
 * at and just over the size limit. Payloads are copied inside the callback and compared after the
 * last Take.
 */
#include "client/media/peer/PeerFrameReassembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace peer {
namespace {

std::span<const uint8_t> Bytes(const std::string& s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(PeerFrameTest, PayloadIsPrefixedByTotalLengthKindAndPayloadLength)
{
    // Numbers are little-endian and the total counts itself: 4 bytes of total, 1 of kind, 4 of
    // payload length and 2 of payload make 11, or 0x0B. An empty payload leaves 9.
    EXPECT_EQ(EncodePeerFrame(Bytes("AB")),
              (std::vector<uint8_t>{0x0B, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00, 0x00, 0x41, 0x42}));
    EXPECT_EQ(EncodePeerFrame({}), (std::vector<uint8_t>{0x09, 0, 0, 0, 0x02, 0, 0, 0, 0}));
}

// Three frames as a peer may send them: "AB"; an empty frame of kind 5; "HELLO" whose total
// length says 0. Only the payload length counts.
const std::vector<uint8_t> kStream = {
    0x0B, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00, 0x00, 'A', 'B',     // bytes 0-10
    0x09, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00,               // bytes 11-19
    0x00, 0x00, 0x00, 0x00, 0x02, 0x05, 0x00, 0x00, 0x00, 'H', 'E', 'L', 'L', 'O', // bytes 20-33
};

struct Split
{
    const char* name;
    std::vector<size_t> cuts; // offsets at which one receive ends and the next begins
};

TEST(PeerFrameReassemblerTest, FramesComeOutWholeWhereverTheReceivesCutThem)
{
    std::vector<size_t> everyByte;
    for (size_t i = 1; i < kStream.size(); ++i)
        everyByte.push_back(i);
    const Split splits[] = {
        {"all in one receive", {}},
        {"header across two receives", {4}},
        {"header cut right before the payload length", {5, 16}},
        {"payload across three receives", {30, 32}},
        {"cut between frames", {11, 20}},
        {"empty frame's header alone", {11, 20, 29}},
        {"byte by byte", everyByte},
    };
    for (const Split& split : splits) {
        std::vector<std::string> got;
        PeerFrameReassembler reassembler([&](std::span<const uint8_t> payload) {
            got.emplace_back(payload.begin(), payload.end());
        });
        size_t from = 0;
        std::vector<size_t> ends = split.cuts;
        // The stream's end closes the last piece, so a split without cuts still makes one receive
        // of all 34 bytes.
        ends.push_back(kStream.size());
        for (size_t end : ends) {
            EXPECT_TRUE(reassembler.Take(std::span(kStream).subspan(from, end - from))) << split.name;
            from = end;
        }
        EXPECT_EQ(got, (std::vector<std::string>{"AB", "", "HELLO"})) << split.name;
    }
}

TEST(PeerFrameReassemblerTest, PayloadLongerThanTheBufferEndsTheConnection)
{
    std::vector<std::string> got;
    PeerFrameReassembler reassembler(
        [&](std::span<const uint8_t> payload) { got.emplace_back(payload.begin(), payload.end()); });

    std::vector<uint8_t> full = EncodePeerFrame(std::vector<uint8_t>(kMaxFramePayload, 'x'));
    EXPECT_TRUE(reassembler.Take(full));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), kMaxFramePayload);

    // 4097 announced: nothing of it or of what follows is taken.
    const std::vector<uint8_t> oversize = {0x0A, 0x10, 0, 0, 0x02, 0x01, 0x10, 0, 0, 'y', 'y'};
    // The payload length 0x1001 is 4097, one over the limit, and only two payload bytes follow.
    // The header alone is therefore enough for the refusal.
    EXPECT_FALSE(reassembler.Take(oversize));
    // A refusal is final: even a well-formed frame is turned down afterwards.
    EXPECT_FALSE(reassembler.Take(EncodePeerFrame(Bytes("AB"))));
    EXPECT_EQ(got.size(), 1u);
}

} // namespace
} // namespace peer
