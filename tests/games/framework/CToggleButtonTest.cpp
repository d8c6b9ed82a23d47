/*
 * Drives a toggle button through scripted operations and checks, after each step, both its state
 * number and the picture it shows. Each table row gets a fresh button with one picture per state,
 * added in state order, so the state number doubles as the picture's index. Apply turns a step's
 * Op into the button call, and a step's expected state builds on the steps before it in the same
 * row. A second test covers state numbers that have no picture.
 */
#include "games/framework/CBoardPiece.h"
#include "games/framework/CToggleButton.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

enum Op { Press, Release, HoverOn, HoverOff, DisableOn, DisableOff, NormalHovered, Advance };

void Apply(CToggleButton& b, Op op)
{
    switch (op) {
    case Press: b.Press(); break;
    case Release: b.Release(); break;
    case HoverOn: b.Hover(true); break;
    case HoverOff: b.Hover(false); break;
    case DisableOn: b.SetDisabled(true); break;
    case DisableOff: b.SetDisabled(false); break;
    case NormalHovered: b.ShowNormalHovered(); break;
    case Advance: b.Advance(); break;
    }
}

TEST(CToggleButtonTest, StatesFollowTheButtonsTable)
{
    struct Step
    {
        Op op;
        int state;
    };
    struct Case
    {
        const char* name;
        bool twoState;
        std::vector<Step> steps;
    };
    // A plain button uses 0 to 3, with 3 for disabled. A two-state button pairs 0 and 1 for off, 2
    // and 3 for on, and 4 for disabled; the odd ones are hovered. Its Release lands on the hovered
    // state of the other pair (1 to 3, 3 to 1, 0 to 3), while enabling again keeps the pair but
    // drops the hover (3, then 4, then 2).
    const Case cases[] = {
        {"plain",
         false,
         {{HoverOn, 1}, {Press, 2}, {Release, 1}, {HoverOff, 0}, {Press, 2}, {HoverOff, 0}, {HoverOn, 1},
          {HoverOn, 1}, {NormalHovered, 1}, {Advance, 0}}},
        {"plain disabled ignores press, release and hover",
         false,
         {{DisableOn, 3}, {Press, 3}, {Release, 3}, {HoverOn, 3}, {HoverOff, 3}, {Advance, 3}, {DisableOff, 0},
          {Press, 2}}},
        {"two-state",
         true,
         {{HoverOn, 1}, {Press, 1}, {Release, 3}, {HoverOff, 2}, {HoverOn, 3}, {Release, 1}, {HoverOff, 0},
          {Advance, 2}, {NormalHovered, 3}, {Advance, 0}}},
        {"two-state disabled",
         true,
         {{Release, 3}, {DisableOn, 4}, {Release, 4}, {HoverOn, 4}, {HoverOff, 4}, {DisableOff, 2}, {HoverOn, 3}}},
    };
    std::array<CBoardPiece, 5> faces;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CToggleButton button(9, 0, 0, 10, 10, nullptr, c.twoState);
        for (int i = 0; i < (c.twoState ? 5 : 4); ++i)
            button.AddImage(&faces[size_t(i)]);
        button.SetState(0);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Apply(button, c.steps[i].op);
            EXPECT_EQ(button.GetState(), c.steps[i].state) << "step " << i;
            EXPECT_EQ(button.Current(), &faces[size_t(c.steps[i].state)]) << "step " << i;
        }
    }
}

TEST(CToggleButtonTest, AStateWithoutAPictureShowsNothing)
{
    CBoardPiece normal, hovered;
    CToggleButton button(9, 0, 0, 10, 10, nullptr, false);
    button.AddImage(&normal);
    button.AddImage(&hovered);
    // With two pictures, 2 is the first number past the end. The valid state set afterwards shows
    // that a bad number does no lasting harm.
    for (int state : {3, 2, -1, 1000}) {
        button.SetState(state);
        EXPECT_EQ(button.Current(), nullptr) << state;
    }
    button.SetState(1);
    EXPECT_EQ(button.Current(), &hovered);
}

} // namespace
