#include "buddylist/im/ChatClientRoad.h"

#include "platform/base/SuitePrograms.h"
#include "testing/support/ProgramsFixture.h"
#include "tests/buddylist/im/ChatClientStandIn.h"

#include <fstream>

namespace {

constexpr const char* kLobby = "Main Lobby&Community=x";
constexpr const char* kLobbyAddress = "zx:///?rep=3&place=Main+Lobby%26Community%3Dx";

class ChatClientRoadTest : public win::test::ProgramsFixture
{
protected:
    ChatClientRoadTest() : win::test::ProgramsFixture("imroad") { programs.SetFolder(standIn.Folder()); }

    imtest::ChatClientStandIn standIn{"imroadprograms"};
    SuitePrograms programs;
};

TEST(ChatClientAddressTest, TheRoomCannotAddParameters)
{
    struct Case
    {
        int32_t replica;
        const char* room;
        const char* address;
    };
    const Case cases[] = {
        {3, kLobby, kLobbyAddress},
        {-1, "a?b#c d", "zx:///?rep=-1&place=a%3Fb%23c+d"},
        {0, "x-_.*y", "zx:///?rep=0&place=x-_.*y"},
        {7, "\xC3\xA9t\xC3\xA9", "zx:///?rep=7&place=%C3%A9t%C3%A9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chatclient::RoomAddress(c.replica, c.room), c.address) << c.room;
}

TEST_F(ChatClientRoadTest, ARunningChatClientGetsTheRoomAndNothingStarts)
{
    standIn.Install();
    imtest::RunningChatClient chat;
    ASSERT_TRUE(chat.Published());

    EXPECT_EQ(chatclient::GoToRoom(3, kLobby, nullptr, programs), chatclient::RoadResult::HandedOver);
    // The block is the text alone: the chat client takes its length.
    EXPECT_EQ(chat.Records(), std::vector<std::string>{std::string("1553 ") + kLobbyAddress});
    EXPECT_FALSE(standIn.Ran());
}

TEST_F(ChatClientRoadTest, WithoutOneTheChatClientBesideKestoStartsWithTheRoom)
{
    standIn.Install();
    EXPECT_EQ(chatclient::GoToRoom(3, kLobby, nullptr, programs), chatclient::RoadResult::Started);
    EXPECT_EQ(standIn.Report(), standIn.ReportOf(kLobbyAddress));
}

// A member who stands in the buddy-list service's place is signed on to the buddy list alone: the
// chat client, running or not, is not sent there.
TEST_F(ChatClientRoadTest, ABuddyListPlaceIsNoRoomForTheChatClient)
{
    standIn.Install();
    imtest::RunningChatClient chat;
    ASSERT_TRUE(chat.Published());
    for (const char* place : {"zxbuddy://razerer", "ZXBuddy://razerer/ad/", "zxbuddy:"})
        EXPECT_EQ(chatclient::GoToRoom(0, place, nullptr, programs), chatclient::RoadResult::BuddyListOnly) << place;
    EXPECT_TRUE(chat.Records().empty());
    EXPECT_FALSE(standIn.Ran());
    EXPECT_EQ(chatclient::BuddyListOnlyText("ann@buddy"),
              "User: ann@buddy is signed on to the buddy list only and is in no chat room.");
    // A room whose name merely holds the scheme is a room.
    EXPECT_EQ(chatclient::GoToRoom(0, "http://pages.example/zxbuddy:", nullptr, programs),
              chatclient::RoadResult::HandedOver);
}

TEST_F(ChatClientRoadTest, NoRoomOrNoChatClientStartsNothing)
{
    EXPECT_EQ(chatclient::GoToRoom(3, "", nullptr, programs), chatclient::RoadResult::NoRoom);
    EXPECT_EQ(chatclient::NoRoomText("bob"), "User: bob is either in a private room, or is not online.");
    EXPECT_EQ(chatclient::GoToRoom(3, kLobby, nullptr, programs), chatclient::RoadResult::NotInstalled);
    EXPECT_EQ(chatclient::Launch(programs), chatclient::RoadResult::NotInstalled);
    EXPECT_EQ(chatclient::NotInstalledText(), "The chat client is not installed on this computer. You can get it "
                                              "from http://www.rarozed.example/download/");
    // A folder the registry names is never looked in, even when it holds a chat client.
    imtest::RegisteredChatClient registered;
    ASSERT_TRUE(registered.Registered());
    EXPECT_EQ(chatclient::GoToRoom(3, kLobby, nullptr, programs), chatclient::RoadResult::NotInstalled);
    EXPECT_EQ(chatclient::Launch(programs), chatclient::RoadResult::NotInstalled);
    EXPECT_FALSE(registered.AnyRan());
    // A file that is no program is not one either.
    std::ofstream(standIn.Folder() + "/kivrooms") << "not a program";
    EXPECT_EQ(chatclient::Launch(programs), chatclient::RoadResult::NotInstalled);
}

} // namespace
