/*
 * Checks that the pointer array keeps duplicates, closes gaps on removal and ignores positions
 * outside its range.
 */
#include "lib/tmbl/TmblPtrArray.h"

#include <gtest/gtest.h>

namespace {

TEST(TmblPtrArray, IndexingAndRemoval)
{
    int v[4] = {};
    TmblPtrArray arr;
    for (int& x : v)
        arr.append(&x);
    arr.append(&v[1]);
    EXPECT_EQ(arr.count(), 5);
    EXPECT_EQ(arr.at(-1), nullptr);
    EXPECT_EQ(arr.at(5), nullptr);
    arr.remove(&v[1]); // first occurrence only
    EXPECT_EQ(arr.at(1), &v[2]);
    EXPECT_EQ(arr.at(3), &v[1]);
    arr.removeAt(0);
    EXPECT_EQ(arr.at(0), &v[2]);
    // Neither call matches an entry, so v[2], v[3] and the second v[1] remain.
    arr.removeAt(7);
    arr.remove(nullptr);
    EXPECT_EQ(arr.count(), 3);
    arr.clear();
    EXPECT_EQ(arr.count(), 0);
    EXPECT_EQ(arr.at(0), nullptr);
}

} // namespace
