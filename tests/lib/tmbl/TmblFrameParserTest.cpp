// The frame receiver of TmblSocket, fed its bytes split at every possible boundary. The socket is
// really connected (so that it is open), but reads from the test's bytes instead of the wire.

#include "lib/tmbl/TmblSocket.h"

#include "tests/lib/tmbl/TmblNetFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The main build feeds a frame split at every boundary. Under the sanitizers each split of a
// 200000-byte frame costs milliseconds (its buffer is mapped and poisoned anew), so there the
// boundaries near the header, near the end of the inline area and near the frame's end are all
// tried, and one in 499 elsewhere.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kSampleStride = 499;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr size_t kSampleStride = 499;
#else
constexpr size_t kSampleStride = 1;
#endif
#else
constexpr size_t kSampleStride = 1;
#endif

class ParserSocket : public TmblSocket
{
public:
    ParserSocket(uint32_t& error, bool bulkRead) : TmblSocket(false, error, KeepAlive | Sequenced, bulkRead)
    {
    }

    void established() override { open = true; }
    void broken(uint32_t code) override { brokenCode = code; }
    void messageReceived(uint32_t length, const uint8_t* bytes) override
    {
        ++delivered;
        lastLength = length;
        // The bytes around the split point and the ends are compared every time, all of them
        // now and then: a full compare of 200000 bytes at each of 200000 splits would take long.
        bool ok = length == expected.size();
        auto same = [&](size_t from, size_t to) {
            to = std::min(to, expected.size());
            return from >= to || std::memcmp(bytes + from, expected.data() + from, to - from) == 0;
        };
        if (ok) {
            size_t around = splitInMessage > 64 ? splitInMessage - 64 : 0;
            ok = same(0, 64) && same(around, splitInMessage + 64) &&
                 same(expected.size() > 64 ? expected.size() - 64 : 0, expected.size());
            if (ok && (delivered % 997 == 1 || expected.size() <= 8193))
                ok = same(0, expected.size());
        }
        if (!ok)
            ++mismatches;
    }

    // Feeds bytes until all are taken or the socket is no longer open.
    void feed(const char* bytes, size_t n)
    {
        m_data = bytes;
        m_left = n;
        while (m_left && state() == Open)
            onReadEvent();
    }

    bool open = false;
    uint32_t brokenCode = 0;
    int delivered = 0;
    int mismatches = 0;
    uint32_t lastLength = 0;
    std::string expected;
    size_t splitInMessage = 0;

protected:
    int receiveBytes(uint8_t* destination, uint32_t size) override
    {
        if (!m_left) {
            win::WSASetLastError(win::WSAEWOULDBLOCK);
            return -1;
        }
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(size, m_left));
        std::memcpy(destination, m_data, n);
        m_data += n;
        m_left -= n;
        return static_cast<int>(n);
    }

private:
    const char* m_data = nullptr;
    size_t m_left = 0;
};

class TmblFrameParserTest : public TmblNetTest
{
protected:
    ParserSocket* openSocket(LoopbackListener& listener, bool bulkRead)
    {
        uint32_t error = 0;
        auto* s = new ParserSocket(error, bulkRead);
        EXPECT_EQ(error, 0u);
        TmblSockManager::instance().add(s);
        EXPECT_EQ(s->Connect("", LoopbackListener::loopback(), listener.portNet(), ZxConnParams()), 0u);
        EXPECT_TRUE(pump->until([s] { return s->open; }));
        pump->settle();
        return s;
    }

    // Every frame of the given length on one connection, each split at another boundary (with a
    // keep-alive byte in front of every third one).
    void everyBoundary(uint32_t length, bool bulkRead)
    {
        LoopbackListener listener;
        ParserSocket* s = openSocket(listener, bulkRead);
        s->expected = pattern(length, int(length));
        int sequence = 0;
        const std::string keep = "\x80";
        for (size_t split = 0;; ++split) {
            size_t total = (split % 3 == 0 ? 1 : 0) + 5 + length;
            if (split > total)
                break;
            bool near = split < 64 || (split + 64 > kTmblInlineSize && split < kTmblInlineSize + 64) ||
                        split + 64 > total;
            if (kSampleStride > 1 && !near && split % kSampleStride != 0)
                continue;
            sequence = sequence % 127 + 1;
            // Header only: the body is fed straight from the expected bytes, no copy per split.
            std::string head = (split % 3 == 0 ? keep : std::string()) + frame(sequence, "");
            for (int i = 0; i < 4; ++i)
                head[head.size() - 4 + i] = char(length >> (24 - 8 * i));
            int before = s->delivered;
            s->splitInMessage = split > head.size() ? split - head.size() : 0;
            auto feedRange = [&](size_t from, size_t to) {
                if (from < head.size())
                    s->feed(head.data() + from, std::min(to, head.size()) - from);
                if (to > head.size()) {
                    size_t b = std::max(from, head.size()) - head.size();
                    s->feed(s->expected.data() + b, to - head.size() - b);
                }
            };
            feedRange(0, split);
            ASSERT_EQ(s->delivered, before + (split == total ? 1 : 0))
                << "length " << length << " split " << split;
            feedRange(split, total);
            ASSERT_EQ(s->delivered, before + 1) << "length " << length << " split " << split;
            ASSERT_EQ(s->brokenCode, 0u) << "length " << length << " split " << split;
        }
        EXPECT_EQ(s->mismatches, 0) << "length " << length;
        EXPECT_EQ(s->lastLength, length);
    }
};

TEST_F(TmblFrameParserTest, EmptyFrameEndsTheConnectionWhereverItIsSplit)
{
    for (bool bulk : {false, true}) {
        for (size_t split = 0; split <= 5; ++split) {
            LoopbackListener listener;
            ParserSocket* s = openSocket(listener, bulk);
            const std::string wire = frame(1, "");
            s->feed(wire.data(), split);
            EXPECT_EQ(s->brokenCode, split == 5 ? kTmblDisconnected : 0u) << split;
            s->feed(wire.data() + split, wire.size() - split);
            EXPECT_EQ(s->brokenCode, kTmblDisconnected) << split;
            EXPECT_EQ(s->delivered, 0);
        }
    }
}

TEST_F(TmblFrameParserTest, OneByteFrame)
{
    everyBoundary(1, false);
    everyBoundary(1, true);
}

TEST_F(TmblFrameParserTest, FrameThatFillsTheInlineArea)
{
    everyBoundary(8192, false);
    everyBoundary(8192, true);
}

TEST_F(TmblFrameParserTest, FrameOneByteOverTheInlineArea)
{
    everyBoundary(8193, false);
    everyBoundary(8193, true);
}

TEST_F(TmblFrameParserTest, LargeFrameReadByteByByteMode)
{
    everyBoundary(200000, false);
}

TEST_F(TmblFrameParserTest, LargeFrameReadInBulk)
{
    everyBoundary(200000, true);
}

} // namespace
