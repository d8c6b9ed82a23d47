// What the server learns of a member's browser: the page each member last reported (message 23,
// "00 17": member id, address, title), and an attribute a client set on the room (the stage's
// background page, 21), read back from the model.

#include "server/place/PlaceOpcode.h"
#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

using zxserver::NamedValue;

TEST_F(PlaceModelTest, EachMembersLastReportedPageIsKept)
{
    annAndBobIn();
    EXPECT_EQ(model.pageOf("Ann"), std::nullopt);
    auto report = [&](int connection, const char* bytes) { model.receive(connection, hexBytes(bytes)); };
    report(1, "00 17 00 | 00 00 03 e9 | 00 0e 'http://h/a.htm' | 00 06 'Page A'");
    report(1, "00 17 00 | 00 00 03 e9 | 00 0e 'http://h/b.htm' | 00 06 'Page B'");
    report(2, "00 17 00 | 00 00 03 ea | 00 0e 'http://h/a.htm' | 00 00");
    report(2, "00 17 00 | 00 00 03 ea | 00 0e 'http://h/c.htm'"); // cut short: not taken
    EXPECT_EQ(model.pageOf("Ann"), std::make_pair(std::string("http://h/b.htm"), std::string("Page B")));
    EXPECT_EQ(model.pageOf("Bob"), std::make_pair(std::string("http://h/a.htm"), std::string()));
}

TEST_F(PlaceModelTest, AnAttributeAClientSetOnTheRoomIsReadBack)
{
    annAndBobIn();
    WireWriter fields;
    NamedValue::Text(21, "http://h/stage.htm").write(fields);
    placeOp(1, 1002, zxserver::PlaceOpcode::SetAttribute, fields.take());
    const std::optional<NamedValue> stage = model.attributeOf("r", 1002, 21);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->text, "http://h/stage.htm");
    EXPECT_EQ(model.attributeOf("r", 1002, 22), std::nullopt);
    EXPECT_EQ(model.attributeOf("nowhere", 1002, 21), std::nullopt);
}

} // namespace placemodeltest
