// The model finds members by name and id, and a place's members, through indexes kept as members
// sign on, sign on again, move and go: each finding must stay what a walk over every client gave.

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {
namespace {

TEST_F(PlaceModelTest, NamesAndIdsFollowSignOnsAgainAndConnectionsThatGo)
{
    signOn(1, "Ann");
    signOn(2, "Bob");
    signOn(3, "Ann");
    EXPECT_EQ(model.connectionOf("Ann"), 1) << "the first under a name, by connection";
    const uint32_t bob = model.memberId("Bob");
    // Bob signs on again over his connection under another name.
    signOn(2, "Rob");
    EXPECT_EQ(model.connectionOf("Bob"), 0);
    EXPECT_EQ(model.connectionOf("Rob"), 2);
    EXPECT_NE(model.memberId("Rob"), bob);
    model.closed(1);
    EXPECT_EQ(model.connectionOf("Ann"), 3) << "the other Ann, once the first goes";
    model.closed(3);
    EXPECT_EQ(model.connectionOf("Ann"), 0);
    EXPECT_EQ(model.memberId("Ann"), 0u);
}

TEST_F(PlaceModelTest, ALineReachesThePlaceAsItIsNowAfterMembersComeAndGo)
{
    model.definePlace("r", 8);
    model.definePlace("s", 8);
    signOn(1, "Ann");
    signOn(2, "Bob");
    signOn(3, "Cy");
    open(1, "r", true);
    open(2, "r", true);
    open(3, "s", true);
    model.closed(1);
    // Cy leaves s for r; Ann's connection comes back as Dee, in s.
    open(3, "r", true);
    signOn(1, "Dee");
    open(1, "s", true);
    to(1);
    to(2);
    to(3);
    WireWriter say(15);
    say.u16(1).u32(model.memberId("Bob")).u16(17).u32(1002).u16(5).str("hi").blob("m");
    model.receive(2, say.take());
    EXPECT_EQ(to(2).size(), 1u);
    EXPECT_EQ(to(3).size(), 1u) << "Cy, now in r";
    EXPECT_TRUE(to(1).empty()) << "Dee is in s";
}

TEST_F(PlaceModelTest, AMemberSaysNoMoreLinesThanTheLimitIn10Seconds)
{
    uint64_t now = 50000;
    model.setClock([&] { return now; });
    model.setLineLimit(3);
    annAndBobIn();
    auto say = [&](int connection, const char* text) {
        to(1);
        to(2);
        WireWriter w(15);
        w.u16(1).u32(model.memberId(names[connection])).u16(17).u32(1002).u16(5).str(text).blob("");
        model.receive(connection, w.take());
        return to(2 + 1 - connection).size(); // what the other one heard
    };
    EXPECT_EQ(say(1, "a"), 1u);
    now += 4000;
    EXPECT_EQ(say(1, "b"), 1u);
    EXPECT_EQ(say(1, "c"), 1u);
    EXPECT_EQ(say(1, "d"), 0u) << "a fourth within 10 s goes nowhere";
    EXPECT_EQ(say(2, "e"), 1u) << "Bob's count is his own";
    now += 6000;
    EXPECT_EQ(say(1, "f"), 1u) << "the first line is 10 s old";
    EXPECT_EQ(say(1, "g"), 0u);
}

} // namespace
} // namespace placemodeltest
