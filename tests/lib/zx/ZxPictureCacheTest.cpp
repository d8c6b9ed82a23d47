/*
 * Checks how the picture cache shares bodies by id and which entries pruning may drop.
 * cachePicture either stores the caller's picture or switches the caller's handle to the cached
 * body, and it returns false when the two can't be matched. Both replacing and pruning depend on
 * whether a handle outside the cache still refers to the body.
 */
#include "lib/zx/ZxPictureCache.h"

#include "lib/tmbl/TmblBuffer.h"

#include <gtest/gtest.h>

namespace {

ZxPictureRef picture(uint8_t kind, bool withData)
{
    ZxPictureRef ref;
    ref.body()->kind = kind;
    if (withData)
        ref.body()->setData(new TmblBuffer(1, "x", /*copy=*/true));
    return ref;
}

TEST(ZxPictureCache, ArrivalsShareTheCachedPictureOfTheirKind)
{
    ZxPictureCache cache;
    ZxPictureRef first = picture(3, true);
    ASSERT_TRUE(cache.cachePicture(11, first));
    ZxPictureRef back = picture(3, false);
    // The picture is marked present but carries no data; kind and presence now match the cached
    // one, so the handle is switched to its body.
    back.body()->present = 1;
    ASSERT_TRUE(cache.cachePicture(11, back));
    EXPECT_EQ(back.body(), first.body()) << "the element that comes back shares the fetched picture";

    ZxPictureRef absent = picture(3, false);
    EXPECT_FALSE(cache.cachePicture(11, absent)) << "same kind, other presence";
    ZxPictureRef newer = picture(4, false);
    EXPECT_FALSE(cache.cachePicture(11, newer)) << "another kind while the cached one is in use";
    // Both handles share the cached body, so both must be released before the entry can be
    // replaced.
    first = ZxPictureRef();
    back = ZxPictureRef();
    EXPECT_TRUE(cache.cachePicture(11, newer)) << "held only by the cache: the entry takes the new one";
    EXPECT_EQ(cache.size(), 1u);
}

TEST(ZxPictureCache, PruneDropsEmptyEntriesThenTheOldestIdle)
{
    ZxPictureCache cache;
    ZxPictureRef inUse = picture(1, true);
    for (uint32_t id = 1; id <= 3; ++id) {
        // The handle ends with each turn, which leaves the cache as the sole holder and makes the
        // entry idle.
        ZxPictureRef idle = picture(1, true);
        cache.cachePicture(id, idle);
    }
    ZxPictureRef empty = picture(1, false);
    cache.cachePicture(4, empty);
    empty = ZxPictureRef();
    // Of four entries, number 4 goes first because it has no data, then number 1 as the oldest
    // idle one, leaving two.
    cache.prunePictures(2);
    EXPECT_EQ(cache.size(), 2u) << "the empty entry and the oldest idle one went";
    ZxPictureRef probe = picture(1, true);
    EXPECT_TRUE(cache.cachePicture(1, probe));
    // Had entry 1 survived, caching under its id would have left the size at 2.
    EXPECT_EQ(cache.size(), 3u) << "entry 1 was the one dropped";

    ZxPictureCache used;
    used.cachePicture(9, inUse);
    // Even a limit of 0 doesn't remove an entry whose picture has a handle outside the cache.
    used.prunePictures(0);
    EXPECT_EQ(used.size(), 1u) << "a picture in use elsewhere stays";
}

} // namespace
