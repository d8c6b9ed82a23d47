// Refusals a test scripts: the next move of a named member (operation 9) and its next group
// request (operation 11) are refused with the chosen code and change nothing; the one after
// goes through.

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

TEST_F(PlaceModelTest, NextMoveOfANamedMemberIsRefusedWithTheScriptedCode)
{
    annAndBobIn(false);
    struct Case
    {
        uint16_t code;
        const char* bytes;
    };
    const Case cases[] = {{107, "00 6b"}, {301, "01 2d"}, {302, "01 2e"}, {305, "01 31"},
                          {307, "01 33"}, {308, "01 34"}, {310, "01 36"}, {311, "01 37"}};
    for (const Case& c : cases) {
        model.refuseNextMove("Ann", c.code);
        enterContainer(1, 1002, 4);
        // Ann's member, the code, the room she asked for, her tag.
        EXPECT_EQ(to(1), one((std::string("00 0f 00 00 01 00 00 00 64 00 09 | ") + c.bytes +
                              " | 00 00 03 ea | 00 04")
                                 .c_str()))
            << c.code;
        EXPECT_TRUE(to(2).empty()) << c.code;
        EXPECT_EQ(model.view("Ann"), "room#1002:400{Bob#101@p10,20} | Ann#100") << c.code;
    }
    model.refuseNextMove("Bob", 302);
    enterContainer(1, 1002, 4);
    EXPECT_EQ(model.view("Ann"), "room#1002:400{Bob#101@p10,20 Ann#100} | ") << "the next move is Ann's own";
    EXPECT_EQ(to(2).size(), 1u);
}

TEST_F(PlaceModelTest, NextGroupRequestIsRefusedWithTheScriptedCode)
{
    annAndBobIn();
    struct Case
    {
        uint16_t code;
        const char* bytes;
    };
    const Case cases[] = {{107, "00 6b"}, {401, "01 91"}, {402, "01 92"}, {403, "01 93"}, {404, "01 94"}};
    for (const Case& c : cases) {
        model.refuseNextGroupRequest("Ann", c.code);
        createGroup(1, 5);
        // Ann's member, the code, the group type and tag of her request.
        EXPECT_EQ(
            to(1),
            one((std::string("00 0f 00 00 01 00 00 00 64 00 0b | ") + c.bytes + " | 02 06 | 00 03").c_str()))
            << c.code;
        EXPECT_TRUE(to(2).empty()) << c.code;
        EXPECT_EQ(model.view("Ann"), "room#1002:400{Ann#100@p10,20 Bob#101@p10,20} | ") << c.code;
    }
    createGroup(1, 5);
    EXPECT_EQ(model.view("Ann"), "room#1002:400{Bob#101@p10,20 T#1003:206@p1,2{Ann#100@n1*}} | ");
}

} // namespace placemodeltest
