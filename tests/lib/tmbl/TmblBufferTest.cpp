/*
 * Checks how a buffer lays out and splits its two-byte header, and who owns its bytes in each
 * form. One buffer is moved through assign, adopt and borrow to show that each call replaces both
 * the bytes and the ownership left by the one before.
 */
#include "lib/tmbl/TmblBuffer.h"

#include "lib/tmbl/TmblAlloc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string bytesOf(const TmblBuffer& b)
{
    return std::string(reinterpret_cast<const char*>(b.data()), b.length());
}

TEST(TmblBuffer, HeaderFormPrependsTwoBytes)
{
    TmblBuffer withData(7, 1, 3, "abc");
    // The literal is split because a hex escape takes in as many hex digits as follow, and a, b
    // and c are hex digits. The length 5 is given since the bytes are not meant as a C string.
    EXPECT_EQ(bytesOf(withData), std::string("\x07\x01"
                                             "abc",
                                             5));
    // The length 99 must be ignored when the data pointer is null.
    TmblBuffer alone(8, 1, 99, nullptr); // no data: the two bytes alone
    EXPECT_EQ(bytesOf(alone), std::string("\x08\x01", 2));
    EXPECT_TRUE(alone.owned());
}

TEST(TmblBuffer, SplitHeader)
{
    struct Case
    {
        std::string bytes;
        uint8_t first, second;
        uint32_t rest;
        bool hasRest;
    };
    const Case cases[] = {
        {"", 0, 0, 0, false},
        {"\x05", 5, 0, 0, false},
        {"\x05\x06", 5, 6, 0, false},
        {"\x05\x06xy", 5, 6, 2, true},
    };
    for (const auto& c : cases) {
        TmblBuffer b(uint32_t(c.bytes.size()), c.bytes.data(), /*copy=*/true);
        // Starting at 99 shows that the outputs are written even when the header is missing or cut
        // short.
        uint8_t first = 99, second = 99;
        uint32_t rest = 99;
        const uint8_t* p = b.splitHeader(first, second, rest);
        EXPECT_EQ(first, c.first) << c.bytes.size();
        EXPECT_EQ(second, c.second) << c.bytes.size();
        EXPECT_EQ(rest, c.rest) << c.bytes.size();
        EXPECT_EQ(p != nullptr, c.hasRest) << c.bytes.size();
        if (p) {
            // The rest is a pointer into the buffer, just past the header, not a copy.
            EXPECT_EQ(p, b.data() + 2);
        }
    }
}

TEST(TmblBuffer, OwnershipForms)
{
    char text[] = "borrowed";
    TmblBuffer borrowed(8, text, /*copy=*/false);
    EXPECT_FALSE(borrowed.owned());
    EXPECT_EQ(borrowed.data(), reinterpret_cast<uint8_t*>(text));

    TmblBuffer copy(borrowed); // a copy always owns
    EXPECT_TRUE(copy.owned());
    EXPECT_NE(copy.data(), borrowed.data());
    EXPECT_EQ(bytesOf(copy), "borrowed");

    // Length 0 leaves a null data pointer even though the source is not null.
    copy.assign(0, "x");
    EXPECT_EQ(copy.length(), 0u);
    EXPECT_EQ(copy.data(), nullptr);

    // Assigning a buffer its own bytes keeps them intact.
    TmblBuffer self(4, "self", /*copy=*/true);
    // The source lies inside the buffer's own storage, so its bytes must be taken before that
    // storage is released or overwritten.
    self.assign(2, self.data() + 2);
    EXPECT_EQ(bytesOf(self), "lf");

    void* block = tmblAlloc(3);
    std::memcpy(block, "abc", 3);
    // The block comes from tmblAlloc and now belongs to the buffer, so the test does not free it.
    self.adopt(3, block, 0);
    EXPECT_EQ(self.data(), block);
    EXPECT_EQ(self.origin(), 0u);
    EXPECT_TRUE(self.owned());

    self.borrow(4, text);
    EXPECT_FALSE(self.owned());
    EXPECT_EQ(self.origin(), 1u);
}

} // namespace
