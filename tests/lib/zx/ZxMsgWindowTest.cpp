/*
 * Checks the window that counts received messages and keeps sent ones until the peer acknowledges
 * them. Nothing is counted or stored before setKey accepts a nonzero key. Hellos and
 * acknowledgements pass by both the count and the store, and an acknowledged total then removes
 * stored messages from the oldest on.
 */
#include "lib/zx/ZxMsgWindow.h"

#include "lib/zx/ZxMessageTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(ZxMsgWindowTest, OffUntilAKeyCountsAndStoresNothing)
{
    ZxMsgWindow w;
    EXPECT_EQ(w.countReceived(ZXM_TYPE_35), 0u);
    w.store(ZXM_WHISPER, 0, nullptr, 3, "abc");
    EXPECT_EQ(w.storedCount(), 0u);
    // A refused zero leaves the window without a key, so 77 can still be set afterwards.
    EXPECT_FALSE(w.setKey(0));
    EXPECT_TRUE(w.setKey(77));
    EXPECT_FALSE(w.setKey(78)) << "the key is set once";
    EXPECT_EQ(w.key(), 77u);
}

TEST(ZxMsgWindowTest, HellosAndAcknowledgementsAreNeitherCountedNorStored)
{
    ZxMsgWindow w;
    w.setKey(1);
    EXPECT_EQ(w.countReceived(ZXM_HELLO), 0u);
    EXPECT_EQ(w.countReceived(ZXM_ACK), 0u);
    EXPECT_EQ(w.countReceived(ZXM_CHANNEL), 1u);
    EXPECT_EQ(w.countReceived(ZXM_TYPE_35), 2u);
    w.store(ZXM_HELLO, 0, nullptr, 1, "h");
    w.store(ZXM_ACK, 0, nullptr, 1, "a");
    // The prefix contains zero bytes, so its length is passed explicitly; prefix and body are kept
    // as separate buffers.
    w.store(ZXM_CHANNEL, 6, "\0\2\0\0\0\7", 1, "m");
    EXPECT_EQ(w.storedCount(), 1u);
    auto* stored = static_cast<ZxStoredMessage*>(w.stored().first().item());
    EXPECT_EQ(stored->prefix.length(), 6u);
    EXPECT_EQ(stored->body.length(), 1u);
}

TEST(ZxMsgWindowTest, AcknowledgementDropsTheOldestAndFailsBeyondTheStoredOnes)
{
    ZxMsgWindow w;
    w.setKey(1);
    // The same loop variable is passed each time, so finding 'c' in the store later shows that the
    // window copied the byte.
    for (char c : std::string("abcd"))
        w.store(ZXM_WHISPER, 0, nullptr, 1, &c);
    // The argument is a running total, not a step: 2 drops a and b, and a repeated 2 has nothing
    // left to drop.
    EXPECT_TRUE(w.acknowledged(2));
    EXPECT_EQ(w.storedCount(), 2u);
    EXPECT_EQ(*static_cast<ZxStoredMessage*>(w.stored().first().item())->body.data(), 'c');
    EXPECT_TRUE(w.acknowledged(2)) << "the same count again changes nothing";
    EXPECT_EQ(w.storedCount(), 2u);
    // A total of 5 asks for three more while only c and d remain. Both are dropped before the call
    // fails, so the acknowledged count stops at 4.
    EXPECT_FALSE(w.acknowledged(5));
    EXPECT_EQ(w.storedCount(), 0u) << "every stored one is gone";
    EXPECT_EQ(w.acknowledgedCount(), 4u);
}

} // namespace
