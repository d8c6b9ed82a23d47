// The test server's member search: numbered requests (message 10) answered with the members of
// that name wherever they stand, found by the request's case and exact-match flags, an empty
// list, or the refusal a test asks for; a member's face asked for by id (message 19); and the
// people of a container described on request (message 21), as the people list asks for those
// outside the room.

#include "server/services/MemberSearch.h"

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

class MemberSearchTest : public PlaceModelTest
{
public:
    MemberSearchTest()
    {
        model.definePlace("r", 8);
        model.definePlace("rep", 8, 0x842);
        model.setEntry("rep", {0, std::nullopt, 3, ""});
        signOn(1, "Ann");
        signOn(2, "Bob");
        // Bob gives his texts before he stands in a place, as the chat client does at sign-on.
        placeOp(2, 101, 23, WireWriter().str("Robert").str("Home").str("b@x").take());
        open(2, "r", true);
        table = model.addGroup("r", 0, 0x206, "table", 4, 0, ModelLocator::pair(1, 2));
        model.addMember("r", table, "Big Bob", ModelLocator::number(1), 0x111);
        model.addMember("rep", 0, "Cy");
        to(1);
        to(2);
    }
    // Ann asks, as request 12, for the members named name: not case-sensitive, exact match
    // unless told.
    void search(const std::string& name, uint8_t caseSensitive = 0, uint8_t exactMatch = 1)
    {
        WireWriter w(10);
        w.u32(100).u32(12).u32(0).str(name).u8(caseSensitive).u8(exactMatch);
        model.receive(1, w.take());
    }
    uint32_t table = 0;
};

TEST_F(MemberSearchTest, MembersFoundByNameAreListedWithWhereTheyStand)
{
    // Ann's id, the request's number, the text, the count; Bob: id, type, flag, name, network,
    // his real name, location and e-mail, his address 127.0.0.1, place "r" with no title and its
    // type, the room that holds him (id, name, type), not in a group, no attributes.
    search("bob");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 03 'bob' 00 00 00 01 | "
                         "00 00 00 65 01 00 00 00 03 'Bob' 01 00 06 'Robert' 00 04 'Home' 00 03 'b@x' "
                         "7f 00 00 01 | 00 01 'r' 00 00 08 02 | 00 00 03 ea 00 04 'room' 04 00 00 | 00 00"));
    // Names compare without blanks and case: the played staff member in the table's group.
    search(" BIG bob");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 08 ' BIG bob' 00 00 00 01 | "
                         "00 00 03 ef 01 11 00 00 07 'Big Bob' 01 00 00 00 00 00 00 7f 00 00 01 | "
                         "00 01 'r' 00 00 08 02 | 00 00 03 ee 00 05 'table' 02 06 01 | 00 00"));
    // A replica place carries its replica number after its type.
    search("cy");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 02 'cy' 00 00 00 01 | "
                         "00 00 03 f0 01 00 00 00 02 'Cy' 01 00 00 00 00 00 00 7f 00 00 01 | "
                         "00 03 'rep' 00 00 08 42 03 | 00 00 03 ed 00 04 'room' 04 00 00 | 00 00"));
    EXPECT_TRUE(to(2).empty());
}

TEST_F(MemberSearchTest, AMemberInNoPlaceOrInAPrivateRoomIsFoundWithoutThePlace)
{
    // Signed on in no place: no place name or title, an ordinary place's type, no container.
    search("ann");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 03 'ann' 00 00 00 01 | "
                         "00 00 00 64 01 00 00 00 03 'Ann' 01 00 00 00 00 00 00 7f 00 00 01 | "
                         "00 00 00 00 08 02 | 00 00 00 00 00 00 04 00 00 | 00 00"));
    // In a private room (an address without a scheme): its type, its name and title withheld.
    open(1, "den", true);
    to(1);
    search("ann");
    const std::vector<std::string> answer = to(1);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_NE(answer[0].find("00 00 00 00 08 22"), std::string::npos) << answer[0];
    EXPECT_EQ(answer[0].find("64 65 6e"), std::string::npos) << answer[0];
}

TEST_F(MemberSearchTest, NobodyFoundGivesAnEmptyListAndARefusalGoesAsMessageSix)
{
    search("nobody");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 06 'nobody' 00 00 00 00"));
    model.refuseMemberSearch(8);
    search("bob");
    EXPECT_EQ(to(1), one("00 06 00 00 00 00 64 00 00 00 0c 00 08"));
    model.refuseMemberSearch(0);
    search("nobody");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 06 'nobody' 00 00 00 00"));
    EXPECT_TRUE(model.problems().empty());
}

TEST_F(MemberSearchTest, TheFlagsComeInTheirOrderAndANewIdentityIsAnswered)
{
    // Case-sensitive, not exact: "Bob" is found in "Bob" and "Big Bob", and "bob" in neither.
    placeOp(2, 101, 23, WireWriter().str("Rob").str("").str("").take());
    search("Bob", 1, 0);
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 03 'Bob' 00 00 00 02 | "
                         "00 00 00 65 01 00 00 00 03 'Bob' 01 00 03 'Rob' 00 00 00 00 7f 00 00 01 | "
                         "00 01 'r' 00 00 08 02 | 00 00 03 ea 00 04 'room' 04 00 00 | 00 00 | "
                         "00 00 03 ef 01 11 00 00 07 'Big Bob' 01 00 00 00 00 00 00 7f 00 00 01 | "
                         "00 01 'r' 00 00 08 02 | 00 00 03 ee 00 05 'table' 02 06 01 | 00 00"));
    search("bob", 1, 0);
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 03 'bob' 00 00 00 00"));
    EXPECT_TRUE(model.problems().empty());
}

// Whether a name is found, by the two flags of the request.
TEST(MemberSearchFlagsTest, CaseAndExactMatchDecide)
{
    struct Case
    {
        const char* text;
        const char* name;
        bool caseInsensitiveExact, caseSensitiveExact, caseInsensitivePart, caseSensitivePart;
    };
    const Case cases[] = {
        {"Bob", "Bob", true, true, true, true},
        {"bob", "Bob", true, false, true, false},
        {"Bob", "Big Bob", false, false, true, true},
        {"big", "Big Bob", false, false, true, false},
        {" Big\tBob ", "BigBob", true, true, true, true},         // white space never counts
        {"BOBBY", "Bob", false, false, false, false},             // a longer text is no part
        {"\xc3\x89va", "\xc3\xa9va", false, false, false, false}, // only A-Z fold
    };
    for (const Case& c : cases) {
        const bool expected[2][2] = {{c.caseInsensitivePart, c.caseInsensitiveExact},
                                     {c.caseSensitivePart, c.caseSensitiveExact}};
        for (uint8_t caseSensitive : {0, 1}) {
            for (uint8_t exactMatch : {0, 1}) {
                zxserver::MemberSearchRequest q;
                q.text = c.text;
                q.caseSensitive = caseSensitive;
                q.exactMatch = exactMatch;
                EXPECT_EQ(q.finds(c.name), expected[caseSensitive][exactMatch])
                    << c.text << " in " << c.name << ", case-sensitive " << int(caseSensitive) << ", exact "
                    << int(exactMatch);
            }
        }
    }
}

TEST_F(MemberSearchTest, AFaceIsAnsweredByMemberIdWithItsBytesOrWithout)
{
    // Ann's own id, the id asked for, then present and the bytes, or not present.
    ASSERT_TRUE(model.setPicture("r", 101, zxserver::ModelPicture::of(2, "GIF89a")));
    to(1);
    const struct
    {
        uint32_t member;
        const char* answer;
    } cases[] = {
        {101, "00 13 00 00 00 00 64 00 00 00 65 01 00 00 00 06 'GIF89a'"},
        {1007, "00 13 00 00 00 00 64 00 00 03 ef 00"}, // Big Bob has no face
        {999, "00 13 00 00 00 00 64 00 00 03 e7 00"},  // nobody
        {1002, "00 13 00 00 00 00 64 00 00 03 ea 00"}, // a room is no member
    };
    for (const auto& c : cases) {
        model.receive(1, WireWriter(19).u32(100).u32(c.member).u8(0).take());
        EXPECT_EQ(to(1), one(c.answer)) << c.member;
    }
    EXPECT_TRUE(model.problems().empty());
}

TEST(MemberSearchNameTest, NamesAreNormalisedAsIdentities)
{
    EXPECT_EQ(zxserver::normalisedName(" Big Bob\t"), "bigbob");
    EXPECT_EQ(zxserver::normalisedName("A\r\n\v\fZ\xc4"), "az\xc4");
}

// Place r (1000, list1 1001, room 1002): Ann (100) in the room at (10, 20); outside it Bob (101,
// with his texts), the group "tour" (1003, four seats, attribute 5 "hi") holding Dee (1004) in
// seat 1, and Cy (1005).
class ObserversTest : public PlaceModelTest
{
public:
    ObserversTest()
    {
        annAndBobIn(/*annInRoom=*/true, /*bobInRoom=*/false);
        placeOp(2, 101, 23, WireWriter().str("Robert").str("Home").str("b@x").take());
        uint32_t tour =
            model.addGroup("r", 1001, 0x206, "tour", 4, 0, {}, {{zxserver::NamedValue::Text(5, "hi")}, {}});
        model.addMember("r", tour, "Dee", ModelLocator::number(1));
        model.addMember("r", 1001, "Cy");
        to(1);
        to(2);
    }
};

// Message 21 as the people list sends it for the second container: own id, kind 0, the place's
// id, 0 as a u16, 0, the container's id.
constexpr const char* kObserversRequest = "00 15 00 | 00 00 00 64 | 00 00 00 00 | 00 00 03 e8 | 00 00 | "
                                          "00 00 00 00 | 00 00 03 e9";

TEST_F(ObserversTest, TheSecondContainerIsDescribedWithItsPeopleAndTheChildrenOfItsGroups)
{
    model.receive(1, hexBytes(kObserversRequest));
    // The request's fields as asked; then list1: id, type, flag, name, no locator, no attributes,
    // seats, head count, extra count, child count. A member: id, type, flag, name, locator,
    // attributes, network, real name, location, e-mail, address 127.0.0.1. A group likewise up to
    // its attributes, then seats, counts and its children.
    const char* answer =
        "00 15 00 | 00 00 00 64 | 00 00 00 00 | 00 00 03 e8 | 00 00 | 00 00 00 00 | "
        "00 00 03 e9 04 01 00 00 05 'list1' 00 00 00 | 00 00 00 00 00 03 00 00 00 00 00 00 00 03 | "
        "00 00 00 65 01 00 00 00 03 'Bob' 00 00 00 | "
        "01 00 06 'Robert' 00 04 'Home' 00 03 'b@x' 7f 00 00 01 | "
        "00 00 03 eb 02 06 00 00 04 'tour' 00 00 01 00 00 05 00 02 'hi' | "
        "00 04 00 00 00 01 00 00 00 00 00 00 00 01 | "
        "00 00 03 ec 01 00 00 00 03 'Dee' 01 00 01 00 00 | 01 00 00 00 00 00 00 7f 00 00 01 | "
        "00 00 03 ed 01 00 00 00 02 'Cy' 00 00 00 | 01 00 00 00 00 00 00 7f 00 00 01";
    EXPECT_EQ(to(1), one(answer));
    EXPECT_TRUE(to(2).empty());

    // The client's own reader takes the description whole, counts and all.
    bool whole = false;
    const auto list1 = readDescription(answer, whole);
    EXPECT_TRUE(whole);
    EXPECT_EQ(list1->children().count(), 3u);
    EXPECT_TRUE(model.problems().empty());
}

TEST_F(ObserversTest, OtherElementsAreDescribedAndThePlaceOrNothingIsNotAnswered)
{
    const struct
    {
        const char* name;
        int from;
        const char* request; // after the message head
        const char* answer;  // null: none
    } cases[] = {
        {"the room to a member outside it, with kind, place and the two values as asked", 2,
         "00 00 00 65 | 00 00 00 15 | 00 00 00 00 | 00 02 | 00 00 00 07 | 00 00 03 ea",
         "00 15 00 | 00 00 00 65 | 00 00 00 15 | 00 00 00 00 | 00 02 | 00 00 00 07 | "
         "00 00 03 ea 04 00 00 00 04 'room' 00 00 00 | 00 08 00 00 00 01 00 00 00 00 00 00 00 01 | "
         "00 00 00 64 01 00 00 00 03 'Ann' 02 00 0a 00 14 00 00 | 01 00 00 00 00 00 00 7f 00 00 01"},
        {"a group alone", 1, "00 00 00 64 | 00 00 00 00 | 00 00 03 e8 | 00 00 | 00 00 00 00 | 00 00 03 eb",
         "00 15 00 | 00 00 00 64 | 00 00 00 00 | 00 00 03 e8 | 00 00 | 00 00 00 00 | "
         "00 00 03 eb 02 06 00 00 04 'tour' 00 00 01 00 00 05 00 02 'hi' | "
         "00 04 00 00 00 01 00 00 00 00 00 00 00 01 | "
         "00 00 03 ec 01 00 00 00 03 'Dee' 01 00 01 00 00 | 01 00 00 00 00 00 00 7f 00 00 01"},
        {"the place itself", 1, "00 00 00 64 | 00 00 00 00 | 00 00 03 e8 | 00 00 | 00 00 00 00 | 00 00 03 e8",
         nullptr},
        {"an id the place does not hold", 1,
         "00 00 00 64 | 00 00 00 00 | 00 00 03 e8 | 00 00 | 00 00 00 00 | 00 00 03 e7", nullptr},
    };
    for (const auto& c : cases) {
        model.receive(c.from, hexBytes(std::string("00 15 00 | ") + c.request));
        EXPECT_EQ(to(c.from), c.answer ? one(c.answer) : std::vector<std::string>{}) << c.name;
    }
    EXPECT_TRUE(to(1).empty());
    EXPECT_TRUE(to(2).empty());
    EXPECT_TRUE(model.problems().empty());
}

TEST_F(ObserversTest, ARequestOutsideAPlaceIsNotAnsweredAndACutOneIsAProblem)
{
    signOn(3, "Eve");
    to(3);
    model.receive(3, hexBytes("00 15 00 | 00 00 00 66 | 00 00 00 00 | 00 00 00 00 | 00 00 | 00 00 00 00 | "
                              "00 00 03 e9"));
    EXPECT_TRUE(to(3).empty()) << "in no place";
    EXPECT_TRUE(model.problems().empty());
    std::string request = hexBytes(kObserversRequest);
    request.pop_back();
    model.receive(1, request);
    EXPECT_TRUE(to(1).empty());
    EXPECT_EQ(model.problems().size(), 1u);
}

} // namespace placemodeltest
