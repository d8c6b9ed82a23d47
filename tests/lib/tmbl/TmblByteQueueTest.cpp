/*
 * Checks a byte queue made of 8192-byte ring blocks: when it adds a block, when it reuses room in
 * one, and that bytes leave in the order they came. Readers work in two steps, asking headRun for
 * the contiguous bytes at the head and then calling consume for what they used. Released blocks go
 * to a pool that outlives the queues, which the last test measures.
 */
#include "lib/tmbl/TmblByteQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies each run before consuming it, as the run points into the queue's own memory. An empty
// queue gives a run of 0 and ends the loop.
std::string drain(TmblByteQueue& q)
{
    std::string out;
    const uint8_t* run;
    while (uint32_t n = q.headRun(run)) {
        out.append(reinterpret_cast<const char*>(run), n);
        q.consume(n);
    }
    return out;
}

std::string pattern(size_t n, int seed)
{
    std::string s(n, 0);
    // The step 31 is odd, so the values repeat just once in 256 bytes and a shifted or lost piece
    // shows up. Seed 1 starts 1, 32, 63.
    for (size_t i = 0; i < n; ++i)
        s[i] = char((i * 31 + seed) & 0xFF);
    return s;
}

TEST(TmblByteQueue, FillsBlocksOf8192)
{
    TmblByteQueue q;
    std::string a = pattern(8192, 1);
    q.write(a.data(), 8192);
    EXPECT_EQ(q.blockCount(), 1);
    const uint8_t* run;
    EXPECT_EQ(q.headRun(run), 8192u);
    q.write("z", 1);
    EXPECT_EQ(q.blockCount(), 2);
    EXPECT_EQ(q.size(), 8193u);
    EXPECT_EQ(drain(q), a + "z");
    EXPECT_EQ(q.blockCount(), 1); // the last block stays, empty
    EXPECT_EQ(q.size(), 0u);
}

TEST(TmblByteQueue, RingWrapsInsideOneBlock)
{
    TmblByteQueue q;
    std::string a = pattern(8192, 2);
    q.write(a.data(), 8192);
    q.consume(100);
    std::string b = pattern(100, 3);
    q.write(b.data(), 100); // fills the ring's front again
    EXPECT_EQ(q.blockCount(), 1);
    const uint8_t* run;
    // The head stands at 100, so the first run is 8192 - 100 = 8092 bytes; the 100 wrapped bytes
    // form a second run.
    EXPECT_EQ(q.headRun(run), 8092u); // up to the end of the ring only
    EXPECT_EQ(drain(q), a.substr(100) + b);
}

TEST(TmblByteQueue, OrderSurvivesRandomWritesAndConsumes)
{
    TmblByteQueue q;
    std::string expected;
    std::string got;
    uint32_t seed = 12345;
    auto rnd = [&](uint32_t n) {
        // A fixed seed makes each run of the test the same. The shift drops the low bits, which
        // repeat after short periods in such a generator.
        seed = seed * 1103515245 + 12345;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 400; ++round) {
        std::string w = pattern(rnd(20000), round);
        q.write(w.data(), uint32_t(w.size()));
        expected += w;
        // Reads may ask for more than writes bring, up to 23999 against 19999, so the queue also
        // runs empty along the way.
        uint32_t take = rnd(24000);
        const uint8_t* run;
        while (take) {
            uint32_t n = q.headRun(run);
            if (!n)
                break;
            n = std::min(n, take);
            got.append(reinterpret_cast<const char*>(run), n);
            q.consume(n);
            take -= n;
        }
        // What is left must equal what was written less what was read, after each round.
        ASSERT_EQ(q.size(), expected.size() - got.size());
    }
    got += drain(q);
    EXPECT_EQ(got, expected);
}

TEST(TmblByteQueue, AppendQueueMovesEverything)
{
    TmblByteQueue a, b;
    // The 20000 bytes of b span three blocks, and a ends in a partly filled one.
    std::string x = pattern(5000, 4), y = pattern(20000, 5);
    a.write(x.data(), uint32_t(x.size()));
    b.write(y.data(), uint32_t(y.size()));
    a.appendQueue(b);
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(drain(a), x + y);
}

TEST(TmblByteQueue, BlocksGoBackToThePool)
{
    // The pool is shared by the queues of this process, so earlier tests may have left blocks in
    // it.
    int before = tmblQueuePoolCount();
    {
        TmblByteQueue q;
        std::string big = pattern(3 * 8192, 6);
        q.write(big.data(), uint32_t(big.size()));
        EXPECT_EQ(q.blockCount(), 3);
    }
    // The queue needs three blocks and returns three. With 1 in the pool before, two more are
    // allocated and 3 remain; with 5 before, the count is 5 again.
    EXPECT_EQ(tmblQueuePoolCount(), std::max(before, 3));
}

} // namespace
