// A whole room as the screen shows it, headless: the server's records make the members and groups
// (three members and the local member standing, a tour of three, a game table with two of its
// three seats taken, a one-on-one pair), their real windows stand in a 600 x 400 view at a
// non-zero origin, and two members speak, one with a gesture read from its file. The picture is
// compared with the reference kept beside the tests.

#include "client/core/place/MemberRoles.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/gestures/CGesture.h"
#include "testing/support/TempFolder.h"
#include "tests/client/room/StripsTestSupport.h"
#include "tests/client/room/avatars/AvatarActionSceneKit.h"
#include "tools/roomassets/GestureFileWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using placetest::WireWriter;

// Element records as the server writes them: a point locator (kind 2), or a seat (kind 1), or
// none; the info with text attributes.
struct At
{
    uint16_t x = 0, y = 0, seat = 0;
};
using Attributes = std::vector<std::pair<uint16_t, std::string>>;

WireWriter& Head(WireWriter& w, uint32_t type, uint32_t id, At at, const std::string& name,
                 const Attributes& attributes)
{
    w.u16(uint16_t(type)).u32(id);
    if (at.seat)
        w.u8(1).u16(at.seat);
    else
        w.u8(2).u16(at.x).u16(at.y);
    w.u8(0).str(name).u8(0).u8(0).u16(uint16_t(attributes.size()));
    for (const auto& [key, text] : attributes)
        w.u8(0).u16(key).str(text);
    return w;
}

void Member(WireWriter& w, uint32_t id, At at, const std::string& name, const Attributes& attributes = {})
{
    Head(w, 0x100, id, at, name, attributes).str("").str("").str("").str("").u32(0xFFFFFFFF).u8(1).u16(0);
}

// A group of members at seats 1, 2, ...; the first is its owner.
void Group(WireWriter& w, uint32_t type, uint32_t id, At at, const std::string& name, uint16_t seats,
           const Attributes& attributes, const std::vector<std::pair<uint32_t, std::string>>& members)
{
    Head(w, type, id, at, name, attributes).u16(seats).u16(5).u16(uint16_t(members.size()));
    uint16_t seat = 0;
    for (const auto& [member, memberName] : members)
        Member(w, member, {0, 0, ++seat}, memberName, {{31, "481"}});
    w.u8(1).u32(members.front().first);
}

using RoomPictureTest = roomtest::AvatarActionScene;

TEST_F(RoomPictureTest, ARoomWithItsGroupsAndTwoBalloons)
{
    EnterRoom(); // the local member stands at (5000, 5000)
    // The others arrive one by one; the faces by attribute 31 (480 sad, 482 angry, 483 happy),
    // Bert's mirrored (attribute 30).
    const auto arrive = [this](const std::function<void(WireWriter&)>& record) {
        WireWriter w;
        record(w);
        feed(op(kRoom, 4, w.take()));
    };
    arrive([](WireWriter& w) { Member(w, 1001, {800, 6000}, "Ann", {{31, "483"}}); });
    arrive([](WireWriter& w) { Member(w, 1002, {2500, 6000}, "Bert", {{31, "482"}, {30, "YN"}}); });
    arrive([](WireWriter& w) { Member(w, 1003, {4000, 8000}, "Cleo", {{31, "480"}}); });
    arrive([](WireWriter& w) {
        Group(w, kTourGroupType, 2001, {600, 800}, "tour", 11, {},
              {{1011, "Guide"}, {1012, "Tina"}, {1013, "Theo"}});
    });
    arrive([](WireWriter& w) {
        Group(w, kGameTableGroupType, 2002, {6200, 900}, "table", 3,
              {{3, "8,8,40,48;64,8,40,48;120,8,40,48"}, {5, "200"}, {6, "100"}},
              {{1021, "Gus"}, {1022, "Gail"}});
    });
    arrive([](WireWriter& w) {
        Group(w, kPairGroupType, 2003, {7000, 6500}, "pair", 2, {}, {{1031, "Pia"}, {1032, "Per"}});
    });
    settle();

    for (uint32_t id :
         {1001u, 1002u, 1003u, 100u, 2001u, 1011u, 1012u, 1013u, 2002u, 1021u, 1022u, 2003u, 1031u, 1032u}) {
        CMemberWnd* wnd = windowOf(id);
        ASSERT_NE(wnd, nullptr) << id;
        EXPECT_TRUE(wnd->IsWindowVisible()) << id;
    }

    // The speakers' balloons, as the chat window's manager shows lines said in the place's view.
    win::test::TempFolder folder("zxroompicture");
    const roomassets::GestureFileFields fields = roomassets::SampleGesture(1);
    ASSERT_TRUE(roomassets::WriteAssetFile(folder.path("wave.zxa"), roomassets::GestureFileBytes(fields)));
    CGesture gesture;
    ASSERT_EQ(gesture.Load(folder.path(), "wave", "wave", CGesture::kAnimationBlock | CGesture::kSoundBlock),
              1);
    {
        CBalloonManager balloons(&chatWnd, stage.app);
        avatars.balloons = &balloons;
        balloons.AddBalloon(windowOf(1001), &stage.viewWnd, 1000, win::RGB(255, 255, 255), 8,
                            "Hello, everyone!", nullptr);
        balloons.AddBalloon(windowOf(1002), &stage.viewWnd, 1000, win::RGB(255, 255, 255), 8, "Look at this",
                            &gesture);
        win::test::Pump();
        EXPECT_EQ(balloons.Entries().size(), 2u);

        EXPECT_TRUE(strips::MatchesReference(strips::ScreenRectOf(stage.viewWnd), "room-scene"));

        avatars.balloons = nullptr;
    }
    win::test::Pump();
}

} // namespace
