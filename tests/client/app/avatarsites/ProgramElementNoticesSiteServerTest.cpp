// The members' and groups' automation notices through the program's site to the automation owner
// the program makes, against the loopback test server: an automation client in another process
// (testing/ddeclient) hears the room's Enter and Say of a member of the server, and the hosted
// sample game hears StartGame for the table the local member opens. Without an owner the notices
// go nowhere.

#include "client/app/avatarsites/ProgramElementNoticesSite.h"
#include "client/app/elements/AppElementPlace.h"
#include "client/app/elements/ProgramAutomationSite.h"
#include "client/community/im/CPendingList.h"
#include "client/browser/automation/MakeAutomation.h"
#include "client/core/commands/PlaceCommand.h"
#include "client/core/place/CPlace.h"
#include "client/room/groups/RoomElements.h"
#include "client/room/groups/RoomGroupCalls.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/Dialogs.h"
#include "testing/member/ChatMember.h"
#include "tests/client/browser/DdeLayerTestSupport.h"
#include "tests/client/core/games/SampleGameServerKit.h"
#include "tests/client/community/im/PendingListTestSite.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RecordingGroupNeighbours.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A u32 as the automation messages carry it (little-endian), in the client's hex.
std::string LeHex(uint32_t v)
{
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff, v >> 24);
    return text;
}

// A text as the automation messages carry it: its u16 length, then its bytes.
std::string TextHex(const std::string& text)
{
    std::string out = LeHex(uint32_t(text.size())).substr(0, 4);
    char byte[3];
    for (unsigned char c : text) {
        std::snprintf(byte, sizeof byte, "%02x", c);
        out += byte;
    }
    return out;
}

class ProgramElementNoticesSiteServerTest : public coretest::SampleGameServerTest
{
protected:
    void SetUp() override
    {
        // Members' lines reach the client here, whenever the machine lets them come.
        serverProves = true;
        SampleGameServerTest::SetUp();
        elementPlace = std::make_unique<AppElementPlace>(*app, fakes, screen);
        site = std::make_unique<ProgramElementNoticesSite>(*app);
        elements = std::make_unique<RoomElements>(
            MemberNeighbours{room.windows, room.chat, room.notices, *site, *elementPlace, groupCalls,
                             room.chat},
            GroupNeighbours{groups, groups, groups, *site, *elementPlace, groups});
        UsePlaceElements(*elements);
        app->SetPlace(
            new CPlace(elements->CreateMember(), elements->CreateGroup(GroupKind::Room), new ZxGroup()));
        fakes.defaultPosition = ZxLocator::ofPair(300, 400);
    }

    void TearDown() override
    {
        // A client that heard nothing ends at its own timeout.
        for (win::HANDLE client : clients) {
            win::test::FinishProgram(client);
            win::CloseHandle(client);
        }
        ann.reset();
        UseOwner(nullptr);
        automation.reset();
        SampleGameServerTest::TearDown();
    }

    // The owner the program's maker makes, as start-up sets it.
    void MakeOwner()
    {
        automation = MakeAutomation(std::make_unique<ProgramAutomationSite>(*app, pending));
        ASSERT_TRUE(automation->ServiceRunning());
        UseOwner(automation.get());
    }
    void UseOwner(IAutomationOwner* owner)
    {
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.automation = owner;
        app->SetNeighbours(neighbours);
    }

    void EnterRoom()
    {
        ASSERT_TRUE(SignOnAndEnter());
        ZxMember& me = *Place().myself();
        ASSERT_EQ(me.requestMove(Place().list0()->id(), ZxLocator::ofPair(2000, 3000), 1), 0u);
        ASSERT_TRUE(Until([&] { return me.parent() == Place().list0(); }));
    }

    // A member of the server, a client of its own in this process, standing in the room.
    std::unique_ptr<zxmember::ChatMember> StartMember(const std::string& nickname)
    {
        zxmember::MemberOptions options;
        options.port = server->port();
        options.nickname = nickname;
        options.place = "room.htm";
        options.x = 5000;
        options.y = 5000;
        auto member = std::make_unique<zxmember::ChatMember>(options, [](const std::string&) {}, [](uint32_t) {});
        if (!member->start())
            return nullptr;
        return member;
    }
    uint32_t IdOf(const std::string& nickname) { return places->model()->memberId(nickname); }

    // An automation client advising one item until its first update.
    win::HANDLE StartClient(const std::string& out, const std::string& topic, const std::string& item)
    {
        win::HANDLE process = win::SpawnProcess(
            {ZX_DDECLIENT, "--timeout", "20000", "--hex", "--out", out, "Rarozed", topic, "advise", item, "1"});
        EXPECT_NE(process, nullptr);
        clients.push_back(process);
        return process;
    }
    static std::string FirstLine(const std::string& path)
    {
        const std::string text = win::test::ReadWholeFile(path);
        return text.substr(0, text.find('\n'));
    }
    // Repeats the event until the client wrote its update: the client's advise loop starts in its
    // own time, and an update before it goes to no one.
    bool RepeatUntilWritten(const std::string& out, const std::function<void()>& event)
    {
        for (int round = 0; round < 200; ++round) {
            event();
            pump->settle();
            if (pump->until([&] { return !win::test::ReadWholeFile(out).empty(); }, 200))
                return true;
        }
        return false;
    }

    membertest::FakeMemberNeighbours room;
    grouptest::RecordingGroupNeighbours groups{room.log};
    RoomGroupCalls groupCalls;
    std::unique_ptr<AppElementPlace> elementPlace;
    std::unique_ptr<ProgramElementNoticesSite> site;
    std::unique_ptr<RoomElements> elements;
    // The owner's private texts go through the pending list.
    imtest::RecordingPendingSite pendingSite;
    CPendingList pending{pendingSite, pendingSite, pendingSite};
    std::unique_ptr<CAutomation> automation;
    std::unique_ptr<zxmember::ChatMember> ann;
    std::vector<win::HANDLE> clients;
};

TEST_F(ProgramElementNoticesSiteServerTest, AnAutomationClientHearsAMemberEnterTheRoomAndSayALine)
{
    MakeOwner();
    EnterRoom();
    const std::string enterOut = runtime.path() + "/enter.txt";
    const std::string sayOut = runtime.path() + "/say.txt";
    win::HANDLE enterClient = StartClient(enterOut, "ZX_Movemant", "EnterRoom");
    win::HANDLE sayClient = StartClient(sayOut, "ZX_Message", "Say");

    // Members of the server enter until the client's loop has heard one: each is advised with its
    // id, element code 512 and its name.
    std::vector<std::unique_ptr<zxmember::ChatMember>> entered;
    std::vector<std::string> advised;
    ASSERT_TRUE(RepeatUntilWritten(enterOut, [&] {
        const std::string name = "ann" + std::to_string(entered.size() + 1);
        entered.push_back(StartMember(name));
        ASSERT_NE(entered.back(), nullptr);
        ASSERT_TRUE(Until([&] { return entered.back()->inRoom(); }));
        advised.push_back(LeHex(IdOf(name)) + "2c000200002c" + TextHex(name));
    }));
    EXPECT_EQ(win::test::FinishProgram(enterClient), 0u);
    EXPECT_NE(std::find(advised.begin(), advised.end(), FirstLine(enterOut)), advised.end()) << FirstLine(enterOut);

    // The last of them says one line to the room: the sender, its name, the text, no data,
    // target kind 2 (the room) and target id 0.
    zxmember::ChatMember& speaker = *entered.back();
    const std::string speakerName = "ann" + std::to_string(entered.size());
    const uint32_t speakerId = IdOf(speakerName);
    ASSERT_TRUE(RepeatUntilWritten(sayOut, [&] { ASSERT_TRUE(speaker.sayInRoom("hi all")); }));
    EXPECT_EQ(win::test::FinishProgram(sayClient), 0u);
    EXPECT_EQ(FirstLine(sayOut), LeHex(speakerId) + "2c" + TextHex(speakerName) +
                                     "2c0600686920616c6c2c00002c020000002c00000000");

    // One at a time: the test server's model does not survive members closing together.
    for (std::unique_ptr<zxmember::ChatMember>& member : entered) {
        member.reset();
        pump->settle();
    }
}

// The table the local member opens by a game address: its owner's StartGroup reaches the game
// host, which starts the sample control for the table. Before the owner exists, the notices of
// the same kind go nowhere.
TEST_F(ProgramElementNoticesSiteServerTest, TheGameHostStartsTheGameOfTheTableTheMemberOpens)
{
    EnterRoom();
    // Without an owner a member's line is advised nowhere and nothing breaks.
    ann = StartMember("ann");
    ASSERT_NE(ann, nullptr);
    ASSERT_TRUE(Until([&] { return ann->inRoom(); }));
    ASSERT_TRUE(ann->sayInRoom("nobody hears this"));
    pump->settle();

    MakeOwner();
    int dialogs = 0;
    win::SetDialogScript([&](const win::DialogShown& shown) {
        ++dialogs;
        shown.setText(764, "4");
        shown.click(win::IDOK);
    });
    samplegame::TakePluginLog();
    PlaceCommand game;
    game.gameName = samplegame::kGameName;
    app->RunUrlCommand(game, 0);
    ZxMember* me = Place().myself();
    ASSERT_TRUE(Until([&] { return me->parentIsGroup() && me->parent() != Place().list0(); }));
    win::SetDialogScript(nullptr);
    pump->settle();
    EXPECT_EQ(dialogs, 1);
    ZxGroup* table = me->parent();
    // The local member, the table, its leader (the member itself), 4 seats, the member's seat.
    EXPECT_THAT(samplegame::TakePluginLog(),
                testing::EndsWith("StartGame(" + std::to_string(me->id()) + ", Rolf, " + std::to_string(table->id()) +
                                  ", " + table->name() + ", " + std::to_string(me->id()) + ", 4, " +
                                  std::to_string(me->locator().number()) + ")"));
}

} // namespace
