#include "buddylist/im/ChatClientRoad.h"

#include "platform/base/Clock.h"
#include "platform/base/SuitePrograms.h"
#include "platform/profile/Profile.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/TempFolder.h"
#include "testing/support/UiThread.h"
#include "tests/client/core/app/RecordingProgramWindow.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr const char* kLobby = "Main Lobby&Community=x";
constexpr const char* kLobbyAddress = "zx:///?rep=3&place=Main+Lobby%26Community%3Dx";

class ChatClientRoadTest : public win::test::ProgramsFixture
{
protected:
    ChatClientRoadTest() : win::test::ProgramsFixture("imroad") { programs.SetFolder(folder.path()); }

    // A chat client stand-in that writes its arguments, one a line, and its working folder.
    void InstallStandIn()
    {
        const std::string path = folder.path() + "/kivrooms";
        std::ofstream(path) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.argv.tmp\"\n"
                               "mv \"$0.argv.tmp\" \"$0.argv\"\n";
        ::chmod(path.c_str(), 0700);
    }
    std::string StandInReport()
    {
        const std::string path = folder.path() + "/kivrooms.argv";
        const uint64_t deadline = win::clock::NowMs() + 10000;
        while (!std::filesystem::exists(path) && win::clock::NowMs() < deadline)
            win::Sleep(10);
        return win::test::ReadWholeFile(path);
    }

    win::test::TempFolder folder{"imroadprograms"};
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
    InstallStandIn();
    win::test::UiThread ui;
    std::unique_ptr<coretest::RecordingProgramWindow> chat;
    ui.call([&] { chat = std::make_unique<coretest::RecordingProgramWindow>("ZXFrame"); });
    ASSERT_TRUE(chat->Published());

    EXPECT_EQ(chatclient::GoToRoom(3, kLobby, nullptr, programs), chatclient::RoadResult::HandedOver);
    // The block is the text alone: the chat client takes its length.
    EXPECT_EQ(chat->records, std::vector<std::string>{std::string("1553 ") + kLobbyAddress});
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/kivrooms.argv"));
    ui.call([&] { chat.reset(); });
}

TEST_F(ChatClientRoadTest, WithoutOneTheChatClientBesideKestoStartsWithTheRoom)
{
    InstallStandIn();
    EXPECT_EQ(chatclient::GoToRoom(3, kLobby, nullptr, programs), chatclient::RoadResult::Started);
    EXPECT_EQ(StandInReport(), std::filesystem::canonical(folder.path()).string() + "\n" + kLobbyAddress + "\n");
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
    win::test::TempHome home{"imroadhome"};
    win::test::TempFolder registered{"imroadregistered"};
    for (const char* name : {"kivrooms", "rarozed.exe"}) {
        const std::string path = registered.path() + "/" + name;
        std::ofstream(path) << "#!/bin/sh\ntouch \"$0.ran\"\n";
        ::chmod(path.c_str(), 0700);
    }
    ASSERT_EQ(win::RegSetValue(win::HKEY_CLASSES_ROOT, "Software\\Vezivazod\\Rarozed\\Path", win::REG_SZ,
                               ("\"" + registered.path() + "\"").c_str(), 0),
              win::ERROR_SUCCESS);
    EXPECT_EQ(chatclient::GoToRoom(3, kLobby, nullptr, programs), chatclient::RoadResult::NotInstalled);
    EXPECT_EQ(chatclient::Launch(programs), chatclient::RoadResult::NotInstalled);
    win::Sleep(100);
    for (const char* name : {"kivrooms", "rarozed.exe"})
        EXPECT_FALSE(std::filesystem::exists(registered.path() + "/" + name + ".ran")) << name;
    // A file that is no program is not one either.
    std::ofstream(folder.path() + "/kivrooms") << "not a program";
    EXPECT_EQ(chatclient::Launch(programs), chatclient::RoadResult::NotInstalled);
}

} // namespace
