// A tour's window shows the tour's own picture: the leader's own tour arrives with the picture
// it asked for still as bytes, which its window decodes as it is made; its size stays the tour's.

#include "client/room/groups/CTourGroup.h"

#include "client/room/files/CPictureAttr.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "tests/client/room/RecordingGroupNeighbours.h"
#include "tests/client/room/TinyGif.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace grouptest {
namespace {

TEST(CTourGroupWindow, ThePictureThatCameWithTheTourIsDecodedForItsWindow)
{
    placetest::Log log;
    RecordingGroupNeighbours rec(log);
    struct Case
    {
        uint16_t limit;
        const char* expected;
    };
    constexpr Case cases[] = {
        {2, "win create #0 tour 50x40 1 | win show #0 1"},
        {11, "win create #0 tour 146x64 5 | win show #0 1"},
    };
    for (const Case& c : cases) {
        {
            CTourGroup tour(rec.neighbours());
            tour.setSeatCount(c.limit);
            tour.info()->setPicture(
                new CPictureAttr(uint32_t(roomtest::kTinyGif.size()), roomtest::kTinyGif.data()));
            ASSERT_EQ(tour.CreateWindow(), 1);
            const auto* picture = static_cast<const CPictureAttr*>(tour.info()->pictureData());
            ASSERT_NE(picture->GetPicture(), nullptr) << c.limit;
            EXPECT_EQ(picture->GetPicture()->GetWidth(), 1) << c.limit;
            EXPECT_EQ(picture->length(), 0u) << "the bytes go once decoded";
            EXPECT_EQ(log.take(), c.expected);
        }
        log.take();
    }
    EXPECT_TRUE(rec.liveWindows.empty());
}

} // namespace
} // namespace grouptest
