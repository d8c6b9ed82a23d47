// A found member's description as the Locate dialog reads it: the Location column, the result
// list's order, and Go to Place's steps and availability, each a table over the descriptions the
// test server sends.

#include "client/community/locate/GoToPlacePlan.h"
#include "client/community/locate/LocatedMember.h"
#include "tests/client/community/locate/LocateTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace locatetest {
namespace {

const LocationWords kWords{"Private Room", "Community lobby"};

MemberLocation InPlace(const std::string& name, const std::string& title, uint16_t type, uint8_t replica = 1)
{
    MemberLocation m = Member(2, "Mira", name);
    m.placeTitle = title;
    m.placeType = type;
    m.replica = replica;
    return m;
}

MemberLocation InRow(const std::string& place, uint32_t rowId, const std::string& row)
{
    MemberLocation m = InPlace(place, "The Hall", TypeWord::Auditorium);
    m.groupId = rowId;
    m.groupName = row;
    m.groupType = TypeWord::Row;
    m.inGroup = 1;
    return m;
}

TEST(LocatedMemberTest, TheLocationColumnSaysWhereTheMemberIs)
{
    const uint16_t replicated = TypeWord::OrdinaryPlace | TypeWord::ReplicaBit;
    struct Case { MemberLocation member; std::string text; };
    const Case cases[] = {
        {InPlace("http://chat.example/lobby.htm", "Lobby", TypeWord::OrdinaryPlace), "Lobby"},
        {InPlace("http://chat.example/lobby.htm", "", TypeWord::OrdinaryPlace), "http://chat.example/lobby.htm"},
        {InPlace("", "", TypeWord::OrdinaryPlace | TypeWord::PrivateBit), "Private Room"},
        {InPlace("", "", TypeWord::OrdinaryPlace), "Community lobby"},
        {InRow("http://chat.example/hall.htm", 0x403, "Row 3"), "The Hall : Row 3"},
        {InPlace("http://chat.example/lounge.htm", "Lounge", replicated, 3), "Lounge 3"},
        {InPlace("http://chat.example/lounge.htm", "Lounge", replicated, 1), "Lounge"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocationText(*Read(c.member), kWords), c.text) << c.text;
}

TEST(LocatedMemberTest, RowsSortByNameThenDisplayNameThenPlace)
{
    auto member = [](uint32_t id, const std::string& name, const std::string& real, const std::string& place) {
        MemberLocation m = Member(id, name, place);
        m.realName = real;
        return Read(m);
    };
    std::vector<std::unique_ptr<ZxMemberLocation>> rows;
    rows.push_back(member(5, "teo", "B", "http://b"));
    rows.push_back(member(6, "Teo", "a", "http://z"));
    rows.push_back(member(7, "Teo", "A", ""));
    rows.push_back(member(8, "mira", "x", "http://a"));
    // The own row (the local member's id) sorts by the own nickname "Runner", not "zz".
    rows.push_back(member(kOwnId, "zz", "x", "http://a"));
    struct Case { int column; std::vector<uint32_t> order; };
    const Case cases[] = {
        {0, {8, kOwnId, 7, 6, 5}}, // "A" with no place: "Community lobby" before "http://z"
        {1, {7, 6, 5, 8, kOwnId}},
        {2, {7, 8, kOwnId, 5, 6}},
    };
    for (const auto& c : cases) {
        std::vector<const ZxMemberLocation*> sorted;
        for (const auto& row : rows)
            sorted.push_back(row.get());
        std::stable_sort(sorted.begin(), sorted.end(), [&](const ZxMemberLocation* a, const ZxMemberLocation* b) {
            return CompareLocated(c.column, *a, *b, "Runner", "Community lobby") < 0;
        });
        std::vector<uint32_t> ids;
        for (const ZxMemberLocation* row : sorted)
            ids.push_back(row->id());
        EXPECT_EQ(ids, c.order) << c.column;
    }
    EXPECT_EQ(CompareLocated(3, *rows[0], *rows[1], "Runner", "Community lobby"), 0);
}

TEST(LocatedMemberTest, GoToPlaceTakesTheStepsTheCaseNeeds)
{
    const std::string here = "http://chat.example/hall.htm";
    const uint16_t replicated = TypeWord::OrdinaryPlace | TypeWord::ReplicaBit;
    struct Case
    {
        const char* what;
        MemberLocation member;
        OwnPlace own;
        std::string target;
        bool open, navigate;
        uint32_t moveIntoRow, rowOnArrival;
    };
    const Case cases[] = {
        {"a row of the own place", InRow(here, 0x403, "Row 3"), {here, false, ""}, here, false, false, 0x403, 0},
        {"a row of a place differing in case", InRow("http://chat.example/HALL.htm", 0x403, "Row 3"), {here, false, ""},
         "http://chat.example/HALL.htm", true, false, 0, 0x403},
        {"a replica elsewhere", InPlace("chat.example/lounge.htm", "Lounge", replicated, 3), {here, false, ""},
         "http://chat.example/lounge.htm", true, false, 0, 0},
        {"the own place from a private room", InPlace(here, "Hall", TypeWord::OrdinaryPlace),
         {"http://chat.example/private", true, "chat.example/hall.htm"}, here, false, true, 0, 0},
        {"the own place", InPlace(here, "Hall", TypeWord::OrdinaryPlace), {here, false, ""}, here, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        const GoToPlacePlan plan = PlanGoToPlace(*Read(c.member), c.own);
        EXPECT_EQ(plan.target, c.target) << c.what;
        EXPECT_EQ(plan.open, c.open) << c.what;
        EXPECT_EQ(plan.navigate, c.navigate) << c.what;
        EXPECT_EQ(plan.moveIntoRow, c.moveIntoRow) << c.what;
        EXPECT_EQ(plan.rowOnArrival, c.rowOnArrival) << c.what;
    }
    const GoToPlacePlan replica = PlanGoToPlace(*Read(cases[2].member), {here, false, ""});
    EXPECT_TRUE(replica.setReplica);
    EXPECT_EQ(replica.replica, 3);
}

TEST(LocatedMemberTest, GoToPlaceIsOfferedForWebPlacesOnly)
{
    struct Case { const char* place; bool offered; };
    const Case cases[] = {
        {"http://chat.example/lobby.htm", true}, {"HTTPS://chat.example/x", true}, {"chat.example/x", true},
        {"", false}, {"file:///etc/passwd", false}, {"zx://chat.example/x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanGoToPlace(*Read(Member(2, "Mira", c.place))), c.offered) << c.place;
}

} // namespace
} // namespace locatetest
