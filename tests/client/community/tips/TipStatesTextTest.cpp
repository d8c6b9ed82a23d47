// The topic states' text as the settings keep it: read up to the first bad item, one state per
// topic (the first item of a topic counts), written back item for item; a topic that has shown
// no tip is left out.

#include "client/community/tips/TipStatesText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using States = std::vector<CTipState>;

TEST(TipStatesTextTest, ReadsUpToTheFirstBadItem)
{
    struct Case
    {
        const char* text;
        States states;
    };
    const Case cases[] = {
        {"", {}},
        {"1,Y5;2,N16;3,Y18;5,N21;", {{1, true, 5}, {2, false, 16}, {3, true, 18}, {5, false, 21}}},
        {"1,Y5;junk;2,N16;", {{1, true, 5}}},
        {"7,Y1;2,Y16;", {}},        // topic out of range
        {"2,Y22;1,Y0;", {}},        // last tip past the table
        {"2,Y-1;1,Y0;", {}},        // no tip yet
        {"1,Y;2,Y16;", {}},         // one character after the comma
        {"1,y3;", {{1, false, 3}}}, // only "Y" means wanted
        {"1,Yx;", {{1, true, 0}}},  // no number reads as tip 0
        {"1,Y5", {}},               // no closing semicolon
        {"2,N16;2,Y17;1,Y3;1,N4;", {{2, false, 16}, {1, true, 3}}},
        {"1,Y99999999999999999999;", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTipStates(c.text), c.states) << c.text;
}

TEST(TipStatesTextTest, WritesOneItemPerShownTopic)
{
    struct Case
    {
        States states;
        const char* text;
    };
    const Case cases[] = {
        {{{1, true, 5}, {2, false, 16}, {3, true, 18}, {5, false, 21}}, "1,Y5;2,N16;3,Y18;5,N21;"},
        {{{0, true, -1}, {2, true, 16}}, "2,Y16;"},
        {{{4, true, -1}}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteTipStates(c.states), c.text);
        EXPECT_EQ(WriteTipStates(ParseTipStates(c.text)), c.text);
    }
}

} // namespace
