// The test server's place model on its own: what it answers, pinned by the bytes of the
// message tables, and how its tree changes.

#include "testing/server/place/PlaceModel.h"

#include "testing/server/HexText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace {

using zxtest::hexBytes;
using zxtest::hexText;
using zxtest::ModelLocator;
using zxtest::PlaceModel;
using zxtest::WireWriter;

class PlaceModelTest : public ::testing::Test
{
public:
    PlaceModelTest()
        : model([this](int connection, std::string message) {
              out.emplace_back(connection, std::move(message));
          })
    {
    }

    // A client signs on as name on connection (place handle 0), then opens url under handle 1.
    void signOn(int connection, const std::string& name)
    {
        WireWriter w(11);
        w.u16(0).str(name).u8(1).u16(0x100).blob(std::string("\x00\x00", 2));
        model.receive(connection, w.take());
    }
    void open(int connection, const std::string& url, bool inRoom)
    {
        WireWriter w(15);
        w.u16(0).u32(model.memberId(nameOf(connection))).u16(0).u16(1).str(url);
        if (inRoom)
            w.u8(1).u8(2).u16(10).u16(20);
        else
            w.u8(0);
        w.u8(1).u8(1).str("");
        model.receive(connection, w.take());
    }
    std::string nameOf(int connection) const
    {
        return connection == 1 ? "Ann" : connection == 2 ? "Bob" : "Cy";
    }
    // What went to a connection since the last look, as hex.
    std::vector<std::string> to(int connection)
    {
        std::vector<std::string> got;
        for (auto& [c, m] : out) {
            if (c == connection)
                got.push_back(hexText(m));
        }
        out.erase(
            std::remove_if(out.begin(), out.end(), [&](const auto& e) { return e.first == connection; }),
            out.end());
        return got;
    }

    std::vector<std::pair<int, std::string>> out;
    PlaceModel model;
};

TEST_F(PlaceModelTest, PlaceEnterIsAnsweredWithPlaceEntered)
{
    signOn(1, "Ann");
    // Handle 0, own id 100, name, type, entry place 1 with list1 2 and list0 3, peer level 7,
    // flags 0, no identity text.
    EXPECT_EQ(to(1),
              std::vector<std::string>{hexText(hexBytes("00 0c 00 00 00 00 00 00 64 00 03 'Ann' 01 00 "
                                                        "00 00 00 01 00 00 00 02 00 00 00 03 00 07 00 00 "
                                                        "00 00"))});
}

TEST_F(PlaceModelTest, OpeningAPlaceDescribesItsRoom)
{
    model.definePlace("r", 8);
    uint32_t a = model.addMember("r", 0, "a");
    EXPECT_EQ(a, 1003u);
    signOn(1, "Ann");
    to(1);
    open(1, "r", true);
    // Op 3 under the new handle 1 for member 100: place 1000 (0x802, "r", replica 1), list1
    // 1001, list0 1002 as a record ("room", 8 seats, one member "a"), status 0, text.
    const char* expected =
        "00 0f 00 00 01 00 00 00 64 00 03 | 00 00 03 e8 08 02 00 01 'r' 01 01 00 00 03 e9 |"
        "00 00 03 ea 00 00 00 04 'room' 00 00 00 00 00 08 00 00 00 01 |"
        "01 00 00 00 03 eb 00 00 00 01 'a' 00 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff 01 00 00 | 00 |"
        "00 00 00 0c 'Welcome to r'";
    EXPECT_EQ(to(1), std::vector<std::string>{hexText(hexBytes(expected))});
    EXPECT_EQ(model.view("Ann"), "room#1002:400{a#1003 Ann#100@p10,20} | ");

    // A second member in the room is announced to the first with operation 4 into the room.
    signOn(2, "Bob");
    open(2, "r", true);
    ASSERT_EQ(to(1).size(), 1u);
    signOn(3, "Cy");
    open(3, "r", false);
    EXPECT_TRUE(to(1).empty()) << "nobody sees who stays outside the room";
    EXPECT_EQ(model.view("Cy"), "room#1002:400{a#1003 Ann#100@p10,20 Bob#101@p10,20} | Cy#102");
}

TEST_F(PlaceModelTest, ChatLinesReachThoseInsideTheTarget)
{
    model.definePlace("r", 8);
    signOn(1, "Ann");
    signOn(2, "Bob");
    open(1, "r", true);
    open(2, "r", true);
    to(1);
    to(2);
    WireWriter say(15);
    say.u16(1).u32(101).u16(17).u32(1002).u16(5).str("hi").blob("m");
    model.receive(2, say.take());
    EXPECT_EQ(to(1),
              std::vector<std::string>{hexText(hexBytes("00 0f 00 00 01 00 00 00 65 00 11 00 00 03 ea 00 05 "
                                                        "00 02 'hi' 00 00 00 01 'm'"))});
    EXPECT_TRUE(to(2).empty()) << "the speaker shows its own line";
}

TEST_F(PlaceModelTest, WhispersAreRoutedOrRefused)
{
    signOn(1, "Ann");
    signOn(2, "Bob");
    to(1);
    to(2);
    WireWriter w(5);
    w.u32(100).str("psst").blob("").u32(101);
    model.receive(1, w.data());
    // To Bob: his own id, text, data, then Ann's reference (id, type, name, network, address).
    EXPECT_EQ(to(2),
              std::vector<std::string>{hexText(hexBytes("00 05 00 00 00 00 65 00 04 'psst' 00 00 00 00 "
                                                        "00 00 00 64 01 00 00 03 'Ann' 01 7f 00 00 01"))});
    model.ignoreWhispers("Bob", "Ann");
    model.receive(1, w.data());
    EXPECT_TRUE(to(2).empty());
    EXPECT_EQ(to(1), std::vector<std::string>{hexText(hexBytes("00 06 00 00 00 00 64 00 00 00 65 00 03"))});
}

TEST_F(PlaceModelTest, ServiceRequestsAreAnswered)
{
    model.setServices({5});
    signOn(1, "Ann");
    to(1);
    WireWriter w(28);
    w.u32(100).u32(9).u16(2).str("q").blob("d").u32(5);
    model.receive(1, w.take());
    EXPECT_EQ(to(1), std::vector<std::string>{
                         hexText(hexBytes("00 1d 00 00 00 00 64 00 00 00 09 00 02 00 05 're: q' "
                                          "00 00 00 01 'd' 00 00 00 05"))});
}

TEST_F(PlaceModelTest, GroupsFormAndDissolveByTheClientsRules)
{
    model.definePlace("r", 8);
    signOn(1, "Ann");
    signOn(2, "Bob");
    open(1, "r", true);
    open(2, "r", true);
    WireWriter request(15);
    request.u16(1).u32(100).u16(10).u8(1).str("T").u8(0).u8(0).u16(0).u16(4).u16(5);
    request.u16(0x206).u32(1002).u16(3).u8(0).u8(2).u16(1).u16(2);
    model.receive(1, request.take());
    EXPECT_EQ(model.view("Bob"), "room#1002:400{Bob#101@p10,20 T#1003:206@p1,2{Ann#100@n1*}} | ");
    WireWriter enter(15);
    enter.u16(1).u32(101).u16(8).u32(1003).u16(4);
    model.receive(2, enter.take());
    EXPECT_EQ(model.view("Ann"), "room#1002:400{T#1003:206@p1,2{Ann#100@n1* Bob#101}} | ");
    // The owner leaves the group: it dissolves and Bob goes back to the room.
    WireWriter back(15);
    back.u16(1).u32(100).u16(8).u32(1002).u16(5);
    model.receive(1, back.take());
    EXPECT_EQ(model.view("Bob"), "room#1002:400{Ann#100 Bob#101} | ");
    EXPECT_TRUE(model.problems().empty());
}

} // namespace
