// Auditorium rows in the place model: the place description tells the row count, seats per row
// and row label; row k is a group of type 519 in list1 with list1's id plus k; members sit in
// it by number, and a client that takes a seat gets the row with its move.

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

class AuditoriumRowsTest : public PlaceModelTest
{
public:
    // Thirty rows of three seats: list1 1001, row k 1001 + k, the stage 1032 with eight seats;
    // sue (1033) sits on seat 2 of row 12 (1013).
    void SetUp() override
    {
        model.defineAuditorium("aud", 8, {30, 3, "Row"});
        ASSERT_EQ(model.addMember("aud", 1013, "sue", ModelLocator::number(2)), 1033u);
    }
    // Operation 6 to the member (its id's bytes) that takes the seat (its bytes) of row 12 with
    // tag 1, with the row as it stood: its child count and their records.
    static std::vector<std::string> seatedInRow12(const char* member, const char* seat, const char* count,
                                                  const std::string& children)
    {
        std::string bytes =
            std::string("00 0f 00 00 01 ") + member + " 00 06 | 00 00 03 f5 | 01 " + seat +
            " | 00 01 | 01 | 02 07 00 00 03 f5 00 | 00 00 06 'Row 12' 00 00 00 00 | 00 03 00 00 | " + count +
            " | " + children + " | 00";
        return one(bytes.c_str());
    }
    // The client's member asks for a seat of a row (operation 7), tag 1.
    void takeSeat(int connection, uint32_t row, uint16_t seat)
    {
        placeOp(connection, model.memberId(names[connection]), 7,
                WireWriter().u32(row).u16(seat).u16(1).take());
    }
};

TEST_F(AuditoriumRowsTest, DescriptionTellsTheRows)
{
    signOn(1, "Ann");
    to(1);
    open(1, "aud", false);
    // Place 1000 (0x801), list1 1001, the empty stage 1032, status 0, 30 rows of 3 seats
    // labelled "Row", the text.
    EXPECT_EQ(to(1),
              one("00 0f 00 00 01 00 00 00 64 00 03 | 00 00 03 e8 08 01 00 03 'aud' 01 01 00 00 03 e9 | "
                  "00 00 04 08 00 | 00 00 04 'room' 00 00 00 00 | 00 08 00 00 00 00 | 00 | 00 00 | "
                  "00 1e 00 03 00 03 'Row' | 00 0e 'Welcome to aud'"));
    EXPECT_EQ(model.view("Ann"), "room#1032:400{} | Ann#100");
}

TEST_F(AuditoriumRowsTest, MembersTakeSeatsByNumber)
{
    signOn(1, "Ann");
    signOn(2, "Bob");
    signOn(3, "Cy");
    open(1, "aud", false);
    open(2, "aud", false);
    open(3, "aud", false);
    to(1);
    to(2);
    to(3);
    struct Refusal
    {
        uint16_t seat;
        const char* code;
    };
    // sue's seat is taken (310); row 12 has no seat 4 (302).
    for (const Refusal& r : {Refusal{2, "01 36"}, Refusal{4, "01 2e"}}) {
        takeSeat(1, 1013, r.seat);
        EXPECT_EQ(to(1),
                  one((std::string("00 0f 00 00 01 00 00 00 64 00 09 | ") + r.code + " | 00 00 03 f5 | 00 01")
                          .c_str()))
            << r.seat;
    }

    // Seat 0 of operation 6 is any seat: the lowest free one. Ann gets the row as it stood.
    placeOp(1, 100, 6, WireWriter().u32(1013).u8(1).u16(0).u16(1).u8(0).take());
    const char* sue =
        "01 00 00 00 04 09 01 00 02 | 00 00 03 'sue' 00 00 00 00 | 00 00 00 00 00 00 00 00 ff ff ff ff "
        "01 00 00";
    EXPECT_EQ(to(1), seatedInRow12("00 00 00 64", "00 01", "00 01", sue));
    EXPECT_TRUE(to(2).empty()) << "Bob, alone in list1, holds no row";
    EXPECT_EQ(model.view("Ann"), "room#1032:400{} | Row 12#1013:207{sue#1033@n2 Ann#100@n1}");

    takeSeat(2, 1013, 3);
    const char* ann =
        "01 00 00 00 00 64 01 00 01 | 00 00 03 'Ann' 00 00 00 00 | 00 00 00 00 00 00 00 00 ff ff ff ff "
        "01 00 00";
    EXPECT_EQ(to(2), seatedInRow12("00 00 00 65", "00 03", "00 02", std::string(sue) + " | " + ann));
    EXPECT_EQ(
        to(1),
        one("00 0f 00 00 01 00 00 03 f5 00 04 | 01 00 00 00 00 65 01 00 03 | 00 00 03 'Bob' 00 00 00 00 | "
            "00 00 00 00 00 00 00 00 ff ff ff ff 01 00 00"));

    // The row is full; Cy's request for any seat in it is refused.
    enterContainer(3, 1013, 1);
    EXPECT_EQ(to(3), one("00 0f 00 00 01 00 00 00 66 00 09 | 01 2e | 00 00 03 f5 | 00 01"));

    // Ann goes back to list1: Bob sees her go there and lets her go.
    enterContainer(1, 1001, 2);
    EXPECT_EQ(to(2), one("00 0f 00 00 01 00 00 00 64 00 06 | 00 00 03 e9 | 00 | 00 02 | 00"));
    EXPECT_EQ(model.view("Ann"), "room#1032:400{} | Ann#100");
    EXPECT_EQ(model.view("Bob"), "room#1032:400{} | Row 12#1013:207{sue#1033@n2 Bob#101@n3}");
    enterContainer(3, 1013, 1);
    EXPECT_EQ(model.view("Cy"), "room#1032:400{} | Row 12#1013:207{sue#1033@n2 Bob#101@n3 Cy#102@n1}");
    EXPECT_TRUE(model.problems().empty());
}

// The seat map asks for each row's occupants (message 21, kind 21, the place's id, 2 and 0 as
// asked, the row's id); the answer is the row's description: its seats as its capacity, its
// members with their seat numbers. The client's own reader takes it whole.
TEST_F(AuditoriumRowsTest, ARowIsDescribedWithItsSeatsAndItsMembersSeatNumbers)
{
    signOn(1, "Ann");
    open(1, "aud", false);
    to(1);
    model.receive(1, hexBytes("00 15 00 | 00 00 00 64 | 00 00 00 15 | 00 00 03 e8 | 00 02 | 00 00 00 00 | "
                              "00 00 03 f5"));
    const char* answer = "00 15 00 | 00 00 00 64 | 00 00 00 15 | 00 00 03 e8 | 00 02 | 00 00 00 00 | "
                         "00 00 03 f5 02 07 00 00 06 'Row 12' 00 00 00 | "
                         "00 03 00 00 00 01 00 00 00 00 00 00 00 01 | "
                         "00 00 04 09 01 00 00 00 03 'sue' 01 00 02 00 00 | 01 00 00 00 00 00 00 7f 00 00 01";
    EXPECT_EQ(to(1), one(answer));

    bool whole = false;
    const auto row = readDescription(answer, whole);
    ASSERT_TRUE(whole);
    EXPECT_EQ(row->type(), 0x207u);
    EXPECT_EQ(row->capacity(), 3u);
    ASSERT_EQ(row->children().count(), 1u);
    EXPECT_EQ(static_cast<const ZxElementData*>(row->children().first().item())->locator().number(), 2u);
    EXPECT_TRUE(model.problems().empty());
}

} // namespace placemodeltest
