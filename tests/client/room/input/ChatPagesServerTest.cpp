// The chat client's place with the tab host and its real pages, against the loopback test server
// and beside a second client of the communication library in the same place: lines typed on the
// pages take their roads to the server (pinned as the server read them) and to the other client,
// and what comes back reaches the transcripts.

#include "tests/client/room/ChatPagesServerKit.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "server/wire/HexText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chatpagesserver {

TEST_F(ChatPagesServerTest, RoomLinesShowFromTheServerOwnInColourFiveOthersInBlack)
{
    Model()->definePlace("room.htm", 20);
    EnterWithAnn();
    CChatInputPage& room = RoomPage();

    TypeAndSend(room, "hello room");
    EXPECT_EQ(Lines(room), std::vector<std::string>{}) << "no echo of a room line";
    ASSERT_TRUE(Until([&] { return !room.transcript.Model().Lines().empty(); }));
    EXPECT_EQ(Lines(room), std::vector<std::string>{Shown("hello room", kOwnLineColour)});
    // The typing notices go round too: started toward the place, stopped by the send.
    EXPECT_EQ(AnnHeardUpTo("Rolf left"),
              "Rolf joinedTo room.htm | place said Rolf 5 'hello room' 0 | Rolf left");
    EXPECT_EQ(SentOperations(Place().myself()->id(), 17),
              std::vector<std::string>{SayBytes(Place().id(), "00 0a 'hello room'")});

    ASSERT_EQ(ann->place->say(5, "hi Rolf", TmblBuffer()), 0u);
    ASSERT_TRUE(Until([&] { return room.transcript.Model().Lines().size() == 2; }));
    EXPECT_EQ(Lines(room),
              (std::vector<std::string>{Shown("hello room", kOwnLineColour), Shown("hi Rolf", 0)}));
    EXPECT_EQ(chatWindow.roads,
              (std::vector<std::string>{"received Rolf 'hello room'", "received ann 'hi Rolf'"}));
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

TEST_F(ChatPagesServerTest, AGroupPageLineReachesOnlyTheGroupsMembers)
{
    Model()->definePlace("room.htm", 20);
    const uint32_t tour =
        Model()->addGroup("room.htm", 0, 0x201, "tour", 11, 0, zxserver::ModelLocator::pair(500, 600));
    const uint32_t bob = Model()->addMember("room.htm", tour, "bob");
    Model()->setOwner("room.htm", tour, bob);
    EnterWithAnn();
    ZxGroup* group = Place().findById(tour)->asGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(elements->Myself()->RequestJoinGroup(*group), kZxSent);
    ASSERT_TRUE(Until([&] { return Place().myself()->parent() == group; }));
    CChatTabPage* opened = host->OpenTourPage(tour);
    ASSERT_NE(opened, nullptr);
    CChatInputPage& tourPage = Page(opened);
    Effects();
    pump->settle();
    ann->log.take();

    // ann stands in the room, outside the tour.
    TypeAndSend(tourPage, "just us");
    ASSERT_TRUE(Until([&] { return !tourPage.transcript.Model().Lines().empty(); }));
    EXPECT_EQ(Lines(tourPage), std::vector<std::string>{Shown("just us", kOwnLineColour)});
    EXPECT_EQ(AnnHeardUpTo("Rolf left"), "Rolf left")
        << "only the end of typing, which every member who sees Rolf hears";
    EXPECT_EQ(Lines(RoomPage()), std::vector<std::string>{});

    // Once ann is in the tour, the next line reaches her.
    ASSERT_EQ(ann->place->myself()->requestEnter(tour, 4), 0u);
    ASSERT_TRUE(Until([&] { return Place().findById(annId) && Place().findById(annId)->parent() == group; }));
    Effects();
    ann->log.take();
    TypeAndSend(tourPage, "welcome ann");
    ASSERT_TRUE(Until([&] { return tourPage.transcript.Model().Lines().size() == 2; }));
    EXPECT_EQ(AnnHeardUpTo("Rolf left"), "Rolf joinedTo tour | tour said Rolf 5 'welcome ann' 0 | Rolf left");
    EXPECT_EQ(
        SentOperations(Place().myself()->id(), 17),
        (std::vector<std::string>{SayBytes(tour, "00 07 'just us'"), SayBytes(tour, "00 0b 'welcome ann'")}));
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

TEST_F(ChatPagesServerTest, AnInstantMessageEchoesAtOnceAndArrivesAsAWhisper)
{
    Model()->definePlace("room.htm", 20);
    EnterWithAnn();
    host->OpenImPage(ImSenderRecord{annId, "ann"}, "", nullptr, "", 0, "ann");
    CChatTabPage* opened = host->FindPageByMemberId(annId);
    ASSERT_NE(opened, nullptr);
    CChatInputPage& im = Page(opened);
    inputSite.take();

    TypeAndSend(im, "just for you");
    EXPECT_EQ(Lines(im), std::vector<std::string>{Shown("just for you", kOwnLineColour)}) << "echoed at once";
    EXPECT_EQ(chatWindow.roads, std::vector<std::string>{"echoed Rolf 'just for you'"});
    EXPECT_NE(inputSite.take().find("notify " + std::to_string(Place().myself()->id()) +
                                    " Rolf 'just for you' 0 4"),
              std::string::npos)
        << "the automation clients' copy, kind 4";
    EXPECT_EQ(AnnHeardUpTo("place whispered Rolf:100 'just for you' 0"),
              "place whispered Rolf:100 'just for you' 0")
        << "no typing notices from an instant-message page";
    pump->settle();
    EXPECT_EQ(Lines(im), std::vector<std::string>{Shown("just for you", kOwnLineColour)}) << "no second line";
    EXPECT_EQ(Lines(RoomPage()), std::vector<std::string>{});
    // Message 5: the header with its flag byte, Rolf's id, the text, an empty data block, ann's id.
    EXPECT_EQ(SentBy(Model()->connectionOf("Rolf"), "00 05"),
              std::vector<std::string>{"00 05 00 " + HexU32(Place().myself()->id()) + " " +
                                       zxserver::hexText(zxserver::hexBytes("00 0c 'just for you' 00 00 00 00")) +
                                       " " + HexU32(annId)});
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

} // namespace chatpagesserver
