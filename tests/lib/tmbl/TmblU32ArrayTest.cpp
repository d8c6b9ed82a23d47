/*
 * Checks the wire form of the 32-bit array and its handling of duplicates. The form is a four-byte
 * count followed by the values, all in network byte order. The two helpers turn an array into
 * bytes or into a plain vector, so whole contents are compared at once.
 */
#include "lib/tmbl/TmblU32Array.h"

#include "lib/tmbl/TmblNdrStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Written(const TmblU32Array& array)
{
    TmblNdrStream stream;
    array.write(stream);
    // The two pointers select the range constructor, which copies the bytes before the stream is
    // destroyed.
    return {stream.data(), stream.data() + stream.size()};
}

std::vector<uint32_t> Values(const TmblU32Array& array)
{
    std::vector<uint32_t> values;
    for (uint32_t i = 0; i < array.count(); ++i)
        values.push_back(array.at(i));
    return values;
}

TEST(TmblU32Array, WritesCountThenValuesInNetworkOrder)
{
    // The 10 is not a count: the new array still writes zero entries.
    TmblU32Array array(10);
    EXPECT_EQ(Written(array), (std::vector<uint8_t>{0, 0, 0, 0}));
    array.append(0x01020304);
    array.append(7);
    EXPECT_EQ(Written(array), (std::vector<uint8_t>{0, 0, 0, 2, 1, 2, 3, 4, 0, 0, 0, 7}));
}

TEST(TmblU32Array, AppendsDuplicatesUnlessAskedNotTo)
{
    TmblU32Array array;
    EXPECT_TRUE(array.append(5));
    EXPECT_TRUE(array.append(5));
    EXPECT_FALSE(array.append(5, /*unique=*/true));
    EXPECT_TRUE(array.append(6, /*unique=*/true));
    EXPECT_EQ(Values(array), (std::vector<uint32_t>{5, 5, 6}));
    array.removeAll();
    EXPECT_EQ(array.count(), 0u);
}

TEST(TmblU32Array, ReadsTheListAndLeavesItAloneOnCutBytes)
{
    const uint8_t whole[] = {0, 0, 0, 2, 0xAA, 0xBB, 0xCC, 0xDD, 0, 0, 1, 0};
    TmblU32Array array;
    array.append(9);
    TmblNdrStream reader(sizeof whole, whole);
    ASSERT_TRUE(array.read(reader));
    // Reading replaces the contents, so the 9 appended earlier is gone.
    EXPECT_EQ(Values(array), (std::vector<uint32_t>{0xAABBCCDD, 256}));

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // In the second case the first value is complete, yet it must not reach the array.
    const Case cuts[] = {
        {"no count", {0, 0}},
        {"second value cut", {0, 0, 0, 2, 0, 0, 0, 1, 0, 0}},
        {"count far above the bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}},
    };
    for (const Case& c : cuts) {
        TmblNdrStream cut(static_cast<uint32_t>(c.bytes.size()), c.bytes.data());
        EXPECT_FALSE(array.read(cut)) << c.what;
        EXPECT_EQ(Values(array), (std::vector<uint32_t>{0xAABBCCDD, 256})) << c.what;
    }
}

} // namespace
