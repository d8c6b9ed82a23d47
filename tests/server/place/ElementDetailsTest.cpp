// Attributes and pictures in the place model: carried in every element's record and in the
// answer to a group request, kept from the clients' operations 19, 20 and 22 and from the face a
// client signs on with, told to those who see the element, and a picture's bytes handed out on
// operation 21.

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

using zxserver::ModelPicture;
using zxserver::NamedValue;

// The part of a message after its element id and opcode, under handle 1.
std::string detailsOp(const char* element, const char* opcode, const char* fields)
{
    return hexText(hexBytes(std::string("00 0f 00 00 01 ") + element + " " + opcode + " " + fields));
}

bool messageHolds(const std::string& message, const char* bytes)
{
    return message.find(hexText(hexBytes(bytes))) != std::string::npos;
}

TEST_F(PlaceModelTest, RecordsCarryTheAttributesAndPictureOfEveryElement)
{
    model.definePlace("r", 8);
    ASSERT_TRUE(model.setAttribute("r", 0, NamedValue::Text(22, " 12 ")));
    uint32_t chess =
        model.addGroup("r", 0, 0x206, "chess", 4, 5, ModelLocator::pair(1, 2),
                       {{NamedValue::Text(1, "{G}"), NamedValue::U16(5, 144)}, ModelPicture::of(1, "BOARD")});
    uint32_t cid = model.addMember("r", chess, "cid", ModelLocator::number(1), 0x100,
                                   {{NamedValue::Text(31, "481")}, ModelPicture::of(2, "FACE")});
    ASSERT_EQ(cid, 1004u);
    signOn(1, "Ann");
    to(1);
    open(1, "r", true);
    // The room with attribute 22; the table with its picture kind 1 (present, the bytes not
    // sent), attributes 1 and 5, seats and flags; cid with picture kind 2 and attribute 31.
    EXPECT_EQ(to(1), one("00 0f 00 00 01 00 00 00 64 00 03 | 00 00 03 e8 08 02 00 01 'r' 01 01 00 00 03 e9 |"
                         "00 00 03 ea 00 | 00 00 04 'room' 00 00 | 00 01 00 00 16 00 04 ' 12 ' | 00 08 00 00 "
                         "00 01 |"
                         "02 06 00 00 03 eb 02 00 01 00 02 | 00 00 05 'chess' 01 01 | "
                         "00 02 00 00 01 00 03 '{G}' 03 00 05 00 90 | 00 04 00 05 00 01 |"
                         "01 00 00 00 03 ec 01 00 01 | 00 00 03 'cid' 02 01 | 00 01 00 00 1f 00 03 '481' | "
                         "00 00 00 00 00 00 00 00 ff ff ff ff 01 00 00 | 00 | 00 |"
                         "00 00 | 00 0c 'Welcome to r'"));

    // Operation 21: the kind asked for, then the bytes of a picture that is there.
    struct Case
    {
        uint32_t element;
        uint16_t kind;
        const char* answer;
    };
    const Case cases[] = {
        {1004, 1, "00 00 03 ec 00 15 | 00 01 00 00 00 04 'FACE'"},
        {1003, 1, "00 00 03 eb 00 15 | 00 01 00 00 00 05 'BOARD'"},
        {1002, 2, "00 00 03 ea 00 15 | 00 02"},
    };
    for (const Case& c : cases) {
        placeOp(1, c.element, 21, WireWriter().u16(c.kind).take());
        EXPECT_EQ(to(1),
                  std::vector<std::string>{hexText(hexBytes(std::string("00 0f 00 00 01 ") + c.answer))})
            << c.element;
    }
    placeOp(1, 4711, 21, WireWriter().u16(1).take());
    EXPECT_TRUE(to(1).empty()) << "no such element";
}

TEST_F(PlaceModelTest, GroupRequestKeepsItsAttributesAndPicture)
{
    annAndBobIn();
    // Ann's request with full info: picture kind 3 with its bytes, attributes 1 and 5, then
    // four seats, flags 5, type 0x206 in the room at (1, 2), tag 3.
    placeOp(1, 100, 10,
            hexBytes(
                "01 00 01 'T' 03 01 00 00 00 03 'PIC' 00 02 00 00 01 00 03 '{G}' 03 00 05 00 90 00 04 00 05 |"
                "02 06 00 00 03 ea 00 03 00 02 00 01 00 02"));
    // Both hear the group's info without the picture's bytes, the attributes with their values.
    std::vector<std::string> created = {
        detailsOp("00 00 00 64", "00 0a",
                  "00 00 01 'T' 03 01 00 02 00 00 01 00 03 '{G}' 03 00 05 00 90 00 04 "
                  "00 05 | 02 06 00 00 03 eb 00 03 00 02 00 01 00 02")};
    EXPECT_EQ(to(1), created);
    EXPECT_EQ(to(2), created);
    placeOp(2, 1003, 21, WireWriter().u16(1).take());
    EXPECT_EQ(to(2), std::vector<std::string>{detailsOp("00 00 03 eb", "00 15", "00 01 00 00 00 03 'PIC'")});

    // A newcomer reads the same group from its record.
    signOn(3, "Cy");
    open(3, "r", true);
    std::vector<std::string> got = to(3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(messageHolds(
        got[1], "02 06 00 00 03 eb 02 00 01 00 02 | 00 00 01 'T' 03 01 00 02 00 00 01 00 03 '{G}' "
                "03 00 05 00 90 00 04 00 05 00 01"));
}

TEST_F(PlaceModelTest, ClientsAttributesAndFacesAreKeptAndTold)
{
    annAndBobIn();
    struct Case
    {
        const char* what;
        uint32_t element;
        uint16_t opcode;
        const char* fields;
        const char* told; // what the others hear, "" for nothing
        bool back;        // Ann hears it too
    };
    const Case cases[] = {
        {"own attribute", 100, 19, "00 00 1e 00 02 'YN'", "00 00 00 64 00 13 00 00 1e 00 02 'YN'", false},
        // Ann's client sent a value it marks as absent; the others could not read the mark.
        {"marked without value", 100, 19, "83 00 07 00 09", "00 00 00 64 00 13 03 00 07 00 09", false},
        {"the room's attribute", 1002, 19, "00 00 16 00 04 ' 12 '", "00 00 03 ea 00 13 00 00 16 00 04 ' 12 '",
         true},
        {"removed", 100, 20, "00 1e", "00 00 00 64 00 14 00 1e", false},
        {"removed again", 100, 20, "00 1e", "", false},
        {"face", 100, 22, "04 01 00 00 00 04 'FACE'", "00 00 00 64 00 16 04 01", false},
    };
    for (const Case& c : cases) {
        placeOp(1, c.element, c.opcode, hexBytes(c.fields));
        std::vector<std::string> told;
        if (*c.told)
            told.push_back(hexText(hexBytes(std::string("00 0f 00 00 01 ") + c.told)));
        EXPECT_EQ(to(2), told) << c.what;
        EXPECT_EQ(to(1), c.back ? told : std::vector<std::string>{}) << c.what;
    }
    placeOp(2, 100, 21, WireWriter().u16(1).take());
    EXPECT_EQ(to(2), std::vector<std::string>{detailsOp("00 00 00 64", "00 15", "00 01 00 00 00 04 'FACE'")});

    signOn(3, "Cy");
    open(3, "r", true);
    std::vector<std::string> got = to(3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(messageHolds(got[1], "00 00 04 'room' 00 00 | 00 01 00 00 16 00 04 ' 12 '"));
    EXPECT_TRUE(messageHolds(
        got[1], "01 00 00 00 00 64 02 00 0a 00 14 | 00 00 03 'Ann' 04 01 | 00 01 03 00 07 00 09 | "
                "00 00 00 00 00 00 00 00 ff ff ff ff 01 00 00"));
}

// The face a member signs on with (its info in the answer to PlaceEntered, message 13) and the
// face it sets (operation 22) are the member's own: the others see it in every place it enters,
// not only in the one it stood in then.
TEST_F(PlaceModelTest, AMembersFaceGoesWithItFromPlaceToPlace)
{
    model.definePlace("r", 8);
    model.definePlace("s", 8);
    signOn(1, "Ann");
    // Message 13: the place handle; the info written full: name, picture kind 2 present with its
    // bytes, no attribute; then the member's texts and address.
    model.receive(1, hexBytes("00 0d 00 00 00 01 00 03 'Ann' 02 01 00 00 00 04 'FACE' 00 00 "
                              "00 00 00 00 00 00 00 00 ff ff ff ff 00 00 00 00 00 00 00 00"));
    open(1, "r", true);
    signOn(2, "Bob");
    open(2, "r", true);
    std::vector<std::string> got = to(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(messageHolds(got[1], "00 00 03 'Ann' 02 01")) << got[1];
    placeOp(2, 100, 21, WireWriter().u16(2).take());
    EXPECT_EQ(to(2), std::vector<std::string>{detailsOp("00 00 00 64", "00 15", "00 02 00 00 00 04 'FACE'")});

    // A new face in r, then Ann walks over to s, where Cy sees the new one.
    placeOp(1, 100, 22, hexBytes("03 01 00 00 00 03 'NEW'"));
    signOn(3, "Cy");
    open(3, "s", true);
    open(1, "s", true);
    to(3);
    placeOp(3, 100, 21, WireWriter().u16(3).take());
    EXPECT_EQ(to(3), std::vector<std::string>{detailsOp("00 00 00 64", "00 15", "00 03 00 00 00 03 'NEW'")});
}

TEST_F(PlaceModelTest, ServersOwnChangesReachThoseWhoSeeTheElement)
{
    annAndBobIn(true, false);
    uint32_t cid = model.addMember("r", 0, "cid");
    uint32_t eve = model.addMember("r", 1001, "eve");
    to(1);
    to(2);
    ASSERT_TRUE(model.setAttribute("r", cid, NamedValue::Text(31, "480")));
    std::vector<std::string> told = {detailsOp("00 00 03 eb", "00 13", "00 00 1f 00 03 '480'")};
    EXPECT_EQ(to(1), told);
    EXPECT_EQ(to(2), told) << "everybody holds the room";
    ASSERT_TRUE(model.setPicture("r", cid, ModelPicture::of(2, "F")));
    told = {detailsOp("00 00 03 eb", "00 16", "02 01")};
    EXPECT_EQ(to(1), told);
    EXPECT_EQ(to(2), told);
    placeOp(1, cid, 21, WireWriter().u16(1).take());
    EXPECT_EQ(to(1), std::vector<std::string>{detailsOp("00 00 03 eb", "00 15", "00 01 00 00 00 01 'F'")});
    ASSERT_TRUE(model.removeAttribute("r", cid, 31));
    EXPECT_EQ(to(1), std::vector<std::string>{detailsOp("00 00 03 eb", "00 14", "00 1f")});
    to(2);

    EXPECT_FALSE(model.removeAttribute("r", cid, 31));
    EXPECT_FALSE(model.setPicture("r", 0, ModelPicture::of(1, "x"))) << "only members change faces";
    EXPECT_FALSE(model.setAttribute("r", 4711, NamedValue::Text(1, "x")));
    ASSERT_TRUE(model.setAttribute("r", eve, NamedValue::Text(31, "482")));
    EXPECT_TRUE(to(1).empty()) << "nobody holds eve, alone in list1";
    EXPECT_TRUE(to(2).empty());
}

} // namespace placemodeltest
