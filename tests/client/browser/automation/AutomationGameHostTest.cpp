// The automation owner as the program makes it (MakeAutomation), hosting the sample game control:
// the control's Send goes out through the place as a line said to its target, and a data line the
// place hears reaches the control, both with their bytes unchanged.

#include "client/browser/automation/MakeAutomation.h"
#include "client/browser/messages/ZxChatMsgs.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "server/place/ModelNode.h"
#include "tests/client/core/games/SampleGameServerKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using coretest::HexU32;

const std::string kSampleClsid = win::GuidToString(samplegame::CLSID_SampleGame);

// The program's automation owner in the application's place of it, with the sample control
// registered and the local user's avatar standing in the place (requests run at once).
class AutomationGameHostTest : public coretest::SampleGameServerTest
{
protected:
    void SetUp() override
    {
        SampleGameServerTest::SetUp();
        commandUi.numbers["GetStatusState"] = 1;
        automation = MakeAutomation(*app);
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.automation = automation.get();
        app->SetNeighbours(neighbours);
    }
    void TearDown() override
    {
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.automation = &fakes;
        app->SetNeighbours(neighbours);
        automation.reset();
        SampleGameServerTest::TearDown();
    }

    CGameHost& Host() { return *automation->GetGameHost(); }

    std::unique_ptr<CAutomation> automation;
};

TEST_F(AutomationGameHostTest, GameLinesCrossThePlaceBothWaysUnchanged)
{
    ASSERT_TRUE(SignOnAndEnter());
    // Into the room, where the line is said.
    const uint32_t room = Place().list0()->id();
    ZxMember* me = Place().myself();
    ASSERT_EQ(me->requestMove(room, ZxLocator::ofPair(100, 100), 1), 0u);
    ASSERT_TRUE(Until([&] { return me->parent() == Place().list0(); }));
    pump->settle();
    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    samplegame::TakePluginLog();

    const std::string bytes("go\x00\xff\x80", 5);
    const size_t saidBefore = SentBy(1, "00 0f").size();
    samplegame::Ask(Host(), "echo", room, 0, bytes);
    ASSERT_TRUE(Until([&] { return SentBy(1, "00 0f").size() > saidBefore; }));
    // Operation 17 from the local user to the room: line kind 0, the text (up to its first zero
    // byte), then the data as a blob of all five bytes.
    const std::string say = SentBy(1, "00 0f").back();
    const std::string tail =
        HexU32(me->id()) + " 00 11 " + HexU32(room) + " 00 00 00 02 67 6f 00 00 00 05 67 6f 00 ff 80";
    ASSERT_GE(say.size(), tail.size());
    EXPECT_EQ(say.substr(say.size() - tail.size()), tail) << say;

    // A data line said to the place (as an outside program sends one) comes back from the server
    // to every member, the speaker included, and the control hears it unchanged.
    EXPECT_EQ(samplegame::TakePluginLog(), samplegame::Asked("echo", room, 0, bytes));
    automation->RunGameMessage(new ZxSendMsg("back", bytes.data(), uint32_t(bytes.size()), 1, 0, 0));
    std::string heard;
    ASSERT_TRUE(Until([&] {
        heard += samplegame::TakePluginLog();
        return heard.find("Send(" + std::to_string(me->id())) != std::string::npos;
    })) << heard;
    EXPECT_EQ(heard, "Send(" + std::to_string(me->id()) + ", Rolf, 0, 1, 0, back, " +
                         coretest::HexText(bytes) + ")");
}

// The table's events reach the control with the values the place holds: the local user's start
// at its own table (it leads, at seat 1), another member leaving; JoinGroup, which the sample
// control does not offer, is skipped. The control's own leave goes the automation's way.
TEST_F(AutomationGameHostTest, TheTablesEventsReachTheControlWithThePlacesValues)
{
    ASSERT_TRUE(SignOnAndEnter());
    ZxMember* me = Place().myself();
    ZxGroupInfo info;
    info.setName("Chess");
    info.setSeatCount(4);
    ASSERT_EQ(me->createGroup(info, 0x206, Place().list0(), ZxLocator::ofPair(50, 60), 1), 0u);
    ASSERT_TRUE(Until([&] { return me->parentIsGroup(); }));
    ZxGroup* table = me->parent();
    const uint32_t annId =
        places->model()->addMember("room.htm", table->id(), "ann", zxserver::ModelLocator::number(2));
    ASSERT_TRUE(Until([&] { return Place().findById(annId) != nullptr; }));
    auto* ann = static_cast<ZxMember*>(Place().findById(annId));
    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    samplegame::TakePluginLog();

    automation->NotifyJoinGroup(me, table);
    automation->NotifyJoinGroup(ann, table);
    automation->NotifyLeaveGroup(ann, table);
    const std::string id = std::to_string(me->id());
    const std::string tableId = std::to_string(table->id());
    EXPECT_EQ(samplegame::TakePluginLog(), "StartGame(" + id + ", Rolf, " + tableId + ", Chess, " + id +
                                               ", 4, " + std::to_string(me->locator().number()) +
                                               ") | LeaveGroup(" + std::to_string(annId) + ", ann, " +
                                               tableId + ", Chess)");

    // The control leaving the table is the automation's LeaveGroup: it waits while the local
    // user's avatar is not in the place, and the user is repositioned in the room once it is.
    commandUi.numbers["GetStatusState"] = 0;
    fakes.Take();
    samplegame::Ask(Host(), "leave");
    EXPECT_EQ(automation->QueueLength(), 1u);
    commandUi.numbers["GetStatusState"] = 2;
    automation->DrainQueue();
    EXPECT_EQ(automation->QueueLength(), 0u);
    EXPECT_NE(fakes.Take().find("RequestReposition(\"Rolf\")"), std::string::npos);
}

} // namespace
