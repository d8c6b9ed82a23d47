// The status picture's state as the stand-in keeps it: the states set in order, with the state
// kept and IsActive after each.

#include "client/community/seating/StatusPictureStandIn.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(StatusPictureStandInTest, KeepsTheStateAndIsActiveWhilePlaced)
{
    struct Step
    {
        uint32_t set;
        uint32_t state;
        bool active;
    };
    // From the start state 0 (waiting), in the order the session sets them.
    constexpr Step steps[] = {
        {1, 1, true},  {4, 1, true},  {0, 0, false},           {2, 2, true}, {4, 2, true}, {3, 3, false},
        {4, 3, false}, {7, 3, false}, {0xFFFFFFFFu, 3, false}, {1, 1, true},
    };
    StatusPictureStandIn picture;
    EXPECT_EQ(picture.GetState(), 0u);
    EXPECT_FALSE(picture.IsActive());
    for (const Step& s : steps) {
        picture.SetState(s.set);
        EXPECT_EQ(picture.GetState(), s.state) << s.set;
        EXPECT_EQ(picture.IsActive(), s.active) << s.set;
    }
}

} // namespace
