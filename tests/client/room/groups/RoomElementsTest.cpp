// The place's elements under the client place: the factories make the application's
// member and group objects, and the core's member and group calls reach them, with every window
// and neighbour a recording fake.

#include "client/core/place/MemberRoles.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/groups/CGameTableGroup.h"
#include "client/room/groups/CRoomGroup.h"
#include "client/room/groups/RoomElements.h"
#include "client/room/groups/RoomGroupCalls.h"
#include "client/room/members/CMember.h"
#include "client/room/members/CMyself.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RecordingGroupNeighbours.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <gtest/gtest.h>

namespace {

// A client place as CPlace makes it: the local member and the room container from the elements'
// factories, the second container a plain group, later elements from the place's factories.
class ElementsPlace : public placetest::TPlace
{
public:
    // The base is built before m_elements is bound, so the arguments go through the parameter.
    // CreateMember is called here for the first time, which is why its result is the local member
    // and not an ordinary one.
    ElementsPlace(placetest::Log* log, RoomElements& elements)
        : TPlace(log, elements.CreateMember(), elements.CreateGroup(GroupKind::Room), new ZxGroup()),
          m_elements(elements)
    {
    }
    // The same factory call that made the local member. As long as that one exists, the members
    // made here are ordinary CMember objects.
    ZxMember* createMember() override { return m_elements.CreateMember(); }
    // The place passes the type word of an arriving group; GroupKindOf turns it into the kind that
    // the factory takes.
    ZxGroup* createGroup(uint32_t type) override { return m_elements.CreateGroup(GroupKindOf(type)); }
    TmblBuffer* createBuffer() override { return m_elements.CreatePictureAttr(); }

private:
    // Held by reference, so the elements must stay alive for as long as the place can ask for new
    // ones.
    RoomElements& m_elements;
};

class RoomElementsTest : public placetest::PlaceFixture
{
public:
    placetest::TPlace* makePlace() override
    {
        // The lambda reads place when it is called, not now, because the place is still being made
        // at this point. It dereferences place, so it must not run once a test has set place to
        // null.
        memberPlace.myPlace = [this]() -> ZxElement* { return place->myself()->parent(); };
        return new ElementsPlace(&log, elements);
    }
    void TearDown() override
    {
        // The base tears down first, so the two counts below show only what is left afterwards; a
        // window that goes with its element during tear-down is not counted.
        PlaceFixture::TearDown();
        EXPECT_EQ(memberWindows.live(), 0u) << "member windows left alive";
        EXPECT_TRUE(groups.liveWindows.empty()) << "group windows left alive";
    }
    // In the standard room (a 11, b 12, game table 20 with c 13 and d 14), whose elements arrived
    // as the place's navigation has them arrive; nothing logged or sent.
    void enterRoom()
    {
        signOn();
        enterStandardRoom();
        // This loop reaches the direct children of the room container, so a, b and the table are
        // told. The members c and d sit one level down, inside the table.
        for (TmblListIter it = place->list0()->children().first(); !it.atEnd(); it.next())
            static_cast<ZxElement*>(it.item())->arrived();
        // Entering fills both records, so they are emptied here; the exact logs and counts in the
        // tests start from nothing.
        log.take();
        sent.clear();
    }

    // One ordered log for every neighbour.
    membertest::FakeMemberWindows memberWindows{log};
    membertest::FakeMemberChat memberChat{log};
    membertest::FakeMemberNotices memberNotices{log};
    membertest::FakeMemberPlace memberPlace{log};
    grouptest::RecordingGroupNeighbours groups{log};
    RoomGroupCalls groupCalls;
    // Declared last because it is built from the fakes above: members are constructed in the order
    // of declaration and destroyed in reverse. The notices fake and the chat fake each fill two
    // places in the list.
    RoomElements elements{MemberNeighbours{memberWindows, memberChat, memberNotices, memberNotices,
                                           memberPlace, groupCalls, memberChat},
                          groups.neighbours()};
};

TEST_F(RoomElementsTest, FactoriesMakeTheLocalMemberFirstThenMembersAndGroupsByKind)
{
    enterRoom();
    ASSERT_NE(elements.Myself(), nullptr);
    EXPECT_EQ(place->myself(), elements.Myself());
    EXPECT_NE(dynamic_cast<CRoomGroup*>(place->list0()), nullptr);
    // 13 and 14 are members inside the table, so the check covers nested members as well as those
    // directly in the room.
    for (uint32_t id : {11u, 12u, 13u, 14u}) {
        EXPECT_NE(dynamic_cast<CMember*>(find(id)), nullptr) << id;
        EXPECT_EQ(dynamic_cast<CMyself*>(find(id)), nullptr) << id;
    }
    EXPECT_NE(dynamic_cast<CGameTableGroup*>(find(20)), nullptr);
    // The factory returns a new object that the caller owns.
    std::unique_ptr<TmblBuffer> picture(elements.CreatePictureAttr());
    ASSERT_NE(dynamic_cast<CPictureAttr*>(picture.get()), nullptr);
    EXPECT_EQ(picture->length(), 0u);
}

TEST_F(RoomElementsTest, LocalMemberGoesWithItsPlaceAndTheNextOneIsMadeAgain)
{
    enterRoom();
    // The test deletes the place itself, so the pointer is cleared at once and nothing later
    // touches the deleted object.
    delete place;
    place = nullptr;
    EXPECT_EQ(elements.Myself(), nullptr);
    // With no local member the calls must still be harmless: the face reads 0, setting the speaker
    // does nothing, and a picture is refused.
    EXPECT_EQ(elements.GetFace(), 0);
    elements.SetSpeaker(1, 12);
    EXPECT_FALSE(elements.SetFacePicture(TmblBuffer()));
    // The local member's place is vacant again, so the next member made fills it, even though it
    // never joins a room. Deleting it empties the place once more.
    std::unique_ptr<ZxMember> next(elements.CreateMember());
    EXPECT_EQ(next.get(), elements.Myself());
    next.reset();
    EXPECT_EQ(elements.Myself(), nullptr);
}

TEST_F(RoomElementsTest, WindowCallsReachTheElementsWindowsAndSkipPlainGroups)
{
    enterRoom();
    elements.ShowInRoom(find(11), 0);
    elements.RefreshWindow(find(11));
    elements.PlaceChanged(find(11));
    elements.ShowInRoom(find(20), 1);
    elements.RefreshWindow(find(20));
    elements.PlaceChanged(find(20));
    elements.ShowInRoom(place->list1(), 1);
    elements.RefreshWindow(place->list1());
    // Eight calls give six entries: the last two go to the plain second container and leave no
    // trace.
    EXPECT_EQ(log.take(), "show a 0 | repaint a | place a 1 | win show table 1 | win repaint table | win place table 1");
}

TEST_F(RoomElementsTest, FaceValueAndSpeakerAreTheLocalMembersOwn)
{
    enterRoom();
    elements.SetFace(1);
    EXPECT_EQ(elements.GetFace(), 1);
    elements.SetFace(0);
    EXPECT_EQ(elements.GetFace(), 0);
    elements.SetSpeaker(1, 12);
    EXPECT_EQ(elements.Myself()->MaySpeak(), 1);
    EXPECT_EQ(elements.Myself()->HostId(), 12u);
    elements.SetSpeaker(0, 0);
    EXPECT_EQ(elements.Myself()->MaySpeak(), 0);
    // Granting the right to speak shows the invitation; taking it back with SetSpeaker(0, 0) adds
    // nothing to the log.
    EXPECT_EQ(log.take(), "savedPending me 1 | savedPending me 0 | "
                          "infoBox 'The host is inviting you to speak to the auditorium.'");
}

TEST_F(RoomElementsTest, FacePictureIsTakenOnlyWhenItDecodes)
{
    // A 1 x 1 GIF.
    static const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0,
                                  0,   0,   0x2c, 0,  0,  0,  0, 1, 0, 1, 0,    0, 2, 2,    0x44, 1,    0, 0x3b};
    static const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    enterRoom();
    EXPECT_FALSE(elements.SetFacePicture(TmblBuffer(sizeof junk, junk, false)));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(elements.LoadFaceFromFile("/nonexistent/face.gif"));
    EXPECT_TRUE(elements.SetFacePicture(TmblBuffer(sizeof gif, gif, false)));
    // The count runs over the whole test, so the file that could not be loaded sent nothing
    // either.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(RoomElementsTest, RoomChatLineIsTheRoomContainersToShow)
{
    enterRoom();
    elements.OnRoomChatLine(static_cast<ZxMember*>(find(11)), "hello", TmblBuffer());
    // One call shows the line twice: as a balloon on the speaker's view and as a line in the chat.
    EXPECT_EQ(log.take(), "balloon view a 23 'hello' '' | chat line #2 a 'hello'");
}

TEST_F(RoomElementsTest, RepositionAsksTheLocalMemberAndOthersGoToTheList)
{
    enterRoom();
    // Both the reposition and the move it makes reset the status picture, as each is written.
    elements.RepositionMyself();
    EXPECT_EQ(log.take(), "statusPicture 0 | statusPicture 0");
    ASSERT_EQ(sent.size(), 1u);
    sent.clear();
    // For the local member the call answers 0 and sends one operation, the same number that
    // RepositionMyself sent.
    EXPECT_EQ(elements.RequestReposition(place->myself()), 0u);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(RoomElementsTest, GroupCallsAnswerForRoomGroupsAndPlainContainers)
{
    enterRoom();
    ZxGroup& table = *find(20)->asGroup();
    // A game table answers yes to both questions: it is a game, and so also counts as a tour or
    // game.
    EXPECT_TRUE(groupCalls.IsTourOrGame(table));
    EXPECT_TRUE(groupCalls.IsGame(table));
    EXPECT_FALSE(groupCalls.IsOneOnOne(table));
    EXPECT_FALSE(groupCalls.IsRow(table));
    ZxGroup& plain = *place->list1();
    // The second container is a bare ZxGroup here, not one of the application's groups, so each
    // question must be answered with no instead of being cast blindly.
    EXPECT_FALSE(groupCalls.IsTourOrGame(plain) || groupCalls.IsGame(plain) || groupCalls.IsOneOnOne(plain) ||
                 groupCalls.IsRow(plain) || groupCalls.IsGameWindowShown(plain));
    EXPECT_EQ(groupCalls.CreateWindow(plain), 0);
    groupCalls.ReleaseGameWindow(plain);
    EXPECT_EQ(log.take(), "");
}

} // namespace
