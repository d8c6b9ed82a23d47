// The test server's member search: numbered requests (message 10) answered with the members of
// that name wherever they stand, an empty list, or the refusal a test asks for.

#include "testing/server/place/MemberSearch.h"

#include "tests/testing/server/place/PlaceModelFixture.h"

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
        open(2, "r", true);
        table = model.addGroup("r", 0, 0x206, "table", 4, 0, ModelLocator::pair(1, 2));
        model.addMember("r", table, "Big Bob", ModelLocator::number(1), 0x111);
        model.addMember("rep", 0, "Cy");
        to(1);
        to(2);
    }
    // Ann asks, as request 12, for the members named name.
    void search(const std::string& name)
    {
        WireWriter w(10);
        w.u32(100).u32(12).u32(0).str(name).u8(0).u8(1);
        model.receive(1, w.take());
    }
    uint32_t table = 0;
};

TEST_F(MemberSearchTest, MembersFoundByNameAreListedWithWhereTheyStand)
{
    // Ann's id, the request's number, the text, the count; Bob: id, type, flag, name, network,
    // three empty texts, the withheld address, place "r" with no title and its type, the room
    // that holds him (id, name, type), not in a group, no attributes.
    search("bob");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 03 'bob' 00 00 00 01 | "
                         "00 00 00 65 01 00 00 00 03 'Bob' 01 00 00 00 00 00 00 ff ff ff ff | "
                         "00 01 'r' 00 00 08 02 | 00 00 03 ea 00 04 'room' 04 00 00 | 00 00"));
    // Names compare without blanks and case: the played staff member in the table's group.
    search(" BIG bob");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 08 ' BIG bob' 00 00 00 01 | "
                         "00 00 03 ef 01 11 00 00 07 'Big Bob' 01 00 00 00 00 00 00 ff ff ff ff | "
                         "00 01 'r' 00 00 08 02 | 00 00 03 ee 00 05 'table' 02 06 01 | 00 00"));
    // A replica place carries its replica number after its type.
    search("cy");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 02 'cy' 00 00 00 01 | "
                         "00 00 03 f0 01 00 00 00 02 'Cy' 01 00 00 00 00 00 00 ff ff ff ff | "
                         "00 03 'rep' 00 00 08 42 03 | 00 00 03 ed 00 04 'room' 04 00 00 | 00 00"));
    EXPECT_TRUE(to(2).empty());
}

TEST_F(MemberSearchTest, NobodyFoundGivesAnEmptyListAndARefusalGoesAsMessageSix)
{
    search("nobody");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 06 'nobody' 00 00 00 00"));
    search("ann");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 03 'ann' 00 00 00 00"))
        << "signed on but in no place";
    model.refuseMemberSearch(8);
    search("bob");
    EXPECT_EQ(to(1), one("00 06 00 00 00 00 64 00 00 00 0c 00 08"));
    model.refuseMemberSearch(0);
    search("nobody");
    EXPECT_EQ(to(1), one("00 0a 00 00 00 00 64 00 00 00 0c 00 06 'nobody' 00 00 00 00"));
    EXPECT_TRUE(model.problems().empty());
}

TEST(MemberSearchNameTest, NamesAreNormalisedAsIdentities)
{
    EXPECT_EQ(zxtest::normalisedName(" Big Bob\t"), "bigbob");
    EXPECT_EQ(zxtest::normalisedName("A\r\n\v\fZ\xc4"), "az\xc4");
}

} // namespace placemodeltest
