// Events the server causes of its own accord, against the test server: whispers with their
// blocks and the sender's member type, a stage staff member obeying an audience member's
// subtype-20 whisper, broadcasts, and the answers to a numbered request (the member search).

#include "server/place/BroadcastRecord.h"
#include "server/place/DataBlock.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreServerTest;

class ServerEventsTest : public CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        config.services.push_back({5, 289, 1, {}});
        StartServer(config);
        places->model()->definePlace("room.htm", 20);
        ann = places->model()->addMember("room.htm", 0, "ann");
        host = places->model()->addMember("room.htm", 0, "host", {}, 0x111);
        app->SetStoredNickname("Rolf");
        app->GetSettings().SetServerNickName("Rolf", "127.0.0.1");
        for (const char* name : {"IsIgnored", "VoiceCallRunning", "FileSessionRunning", "HasIdentityWindow"})
            fakes.quiet.push_back(name);
    }

    // Signs on (as the member type given) and enters the room at a position.
    void Enter(uint16_t memberType = 0x100)
    {
        places->model()->setMemberType("Rolf", memberType);
        ASSERT_TRUE(ConnectAndSignOn());
        ASSERT_TRUE(Until([&] { return app->m_serverAuthenticated != 0; }));
        app->GetSettings().AutoLanding = 1;
        fakes.defaultPosition = ZxLocator::ofPair(100, 100);
        Place().navigate("room.htm", "");
        ASSERT_TRUE(Until([&] { return Place().entered(); }));
        pump->settle();
        fakes.Take();
    }

    // What the client did once something reached it, after the chat window ran what was posted.
    std::string Effects(const std::function<bool()>& until)
    {
        EXPECT_TRUE(Until(until));
        pump->settle();
        RunPosted();
        return fakes.Take();
    }
    std::function<bool()> Logged(const std::string& prefix)
    {
        return [this, prefix] {
            for (const std::string& line : fakes.log)
                if (line.rfind(prefix, 0) == 0)
                    return true;
            return false;
        };
    }

    uint32_t ann = 0;
    uint32_t host = 0;
};

TEST_F(ServerEventsTest, WhispersCarryTheirBlocksAndTheSendersType)
{
    Enter();
    auto model = [this] { return places->model(); };
    // Staff may clear the local user's stage flags; an ordinary member may not: its whisper is
    // dropped, and the private text that follows it on the same connection is all that shows.
    // (Every control whisper meets the control timer first: the second comes a second later.)
    ASSERT_TRUE(model()->whisperFrom("host", "Rolf", "", zxserver::controlBlock(5)));
    EXPECT_EQ(Effects(Logged("SetSpeaker")), "SetSpeaker(0, 0)");
    win::clock::Advance(2000);
    ASSERT_TRUE(model()->whisperFrom("ann", "Rolf", "", zxserver::controlBlock(5)));
    ASSERT_TRUE(model()->whisperFrom("ann", "Rolf", "hi there", ""));
    EXPECT_EQ(Effects(Logged("NotifySay")), "OnPrivateMessage(" + std::to_string(ann) +
                                                ", \"ann\", \"hi there\", 0 bytes, \"ann\") | NotifySay(" +
                                                std::to_string(ann) + ", \"ann\", \"hi there\", 0 bytes, 4)");
}

TEST_F(ServerEventsTest, StageStaffSaysWhatTheAllowedAudienceMemberWhispers)
{
    Enter(0x112);
    ASSERT_TRUE(Place().myself()->isWithin(Place().list0()));
    fakes.answers["IsAllowedToChat"] = true;
    // The whisper's own text pretends another name: the line names the sender as the server knows it.
    ASSERT_TRUE(places->model()->whisperFrom("ann", "Rolf", "hello all", zxserver::controlBlock(20), "host"));
    EXPECT_EQ(Effects(Logged("NotifySay")), "IsAllowedToChat(" + std::to_string(ann) +
                                                ", \"ann\") | OnRoomChatLine(\"Rolf\", \"ann says: hello "
                                                "all\", 0 bytes) | NotifySay(" +
                                                std::to_string(Place().myself()->id()) +
                                                ", \"Rolf\", \"ann says: hello all\", 0 bytes, 1)");
    // Not on the host's allowance list: dropped.
    fakes.answers["IsAllowedToChat"] = false;
    win::clock::Advance(2000);
    ASSERT_TRUE(places->model()->whisperFrom("ann", "Rolf", "again", zxserver::controlBlock(20)));
    EXPECT_EQ(Effects(Logged("IsAllowedToChat")), "IsAllowedToChat(" + std::to_string(ann) + ", \"ann\")");
}

TEST_F(ServerEventsTest, BroadcastOfTheServer)
{
    Enter();
    zxserver::BroadcastRecord record;
    record.messageUrl = "http://127.0.0.1/news";
    record.text = "News";
    record.pictureUrl = "http://127.0.0.1/news.png";
    record.data = "123456789";
    record.placement = 1;
    record.moreValues[3] = 30;
    record.extraBlock = std::string("\0\0\1\2", 4);
    places->model()->sendBroadcast(record);
    EXPECT_EQ(Effects(Logged("ShowBroadcast")), "ShowBroadcast(\"http://127.0.0.1/news.png\", 9 bytes, "
                                                "\"http://127.0.0.1/news\", \"News\", 258, 30)");
}

TEST_F(ServerEventsTest, NumberedRequestsAnsweredByTheMemberSearch)
{
    Enter();
    uint32_t first = Place().SendRequest("ann", 0, 0, 0);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(
        Effects(Logged("NotifySend")),
        "CompleteRequest(1, \"ann\") | OfferSearchResult(1) | OnOffer(1) | OfferInviteeReply(1, \"ann\") | "
        "CompletePending(1, \"ann\") | OfferUrlReply(1, \"ann\") | NotifySend(" +
            std::to_string(Place().myself()->id()) + ", \"Rolf\", \"1 ann " + std::to_string(ann) +
            "\", 2 bytes, 4, 0)");
    EXPECT_EQ(Place().SendRequest("nobody", 0, 0, 0), 2u);
    std::string log = Effects(Logged("NotifySend"));
    EXPECT_NE(log.find("\"2 nobody ID NOT FOUND\""), std::string::npos) << log;
    places->model()->refuseMemberSearch(8);
    EXPECT_EQ(Place().SendRequest("ann", 0, 0, 0), 3u);
    EXPECT_EQ(Effects(Logged("ReportError")), "OnRequestDone(3, 8) | ReportError(3, 8)");
}

TEST_F(ServerEventsTest, ChatLinesGoToTheRoomOrToTheirGroup)
{
    auto model = [this] { return places->model(); };
    uint32_t table =
        model()->addGroup("room.htm", 0, 0x206, "table", 4, 0x05, zxserver::ModelLocator::pair(300, 400));
    uint32_t cid = model()->addMember("room.htm", table, "cid", zxserver::ModelLocator::number(1));
    model()->setOwner("room.htm", table, cid);
    Enter();
    ASSERT_EQ(Place().myself()->requestEnter(table, 4), 0u);
    ASSERT_TRUE(Until([&] { return Place().myself()->parent() && Place().myself()->parent()->id() == table; }));
    pump->settle();
    RunPosted();
    fakes.Take();

    const std::string annId = std::to_string(ann);
    struct Case
    {
        uint32_t speaker;
        uint32_t target; // 0: the place
        uint16_t kind;
        const char* text;
        std::string data;
        std::string effects;
    };
    const Case cases[] = {
        // Chat text to the place: the room shows it, the automation owner gets a say copy.
        {ann, 0, 5, "hello", "",
         "OnRoomChatLine(\"ann\", \"hello\", 0 bytes) | NotifySay(" + annId + ", \"ann\", \"hello\", 0 bytes, 1)"},
        // Data sent to the place: a send copy only, nothing shown.
        {ann, 0, 0, "1 2 3", "\x01\x02", "NotifySend(" + annId + ", \"ann\", \"1 2 3\", 2 bytes, 1, 0)"},
        // A line said to a group is the group's own: the place neither shows nor copies it.
        {cid, table, 5, "your move", "", "GroupSaid(\"table\", \"cid\", 5, \"your move\")"},
    };
    for (const Case& c : cases) {
        uint32_t target = c.target ? c.target : Place().id();
        model()->sendOperation("Rolf", c.speaker, 17,
                               zxserver::WireWriter().u32(target).u16(c.kind).str(c.text).blob(c.data).take());
        EXPECT_EQ(Effects([this] { return !fakes.log.empty(); }), c.effects) << c.text;
    }
}

TEST_F(ServerEventsTest, OwnRoomLineIsShownOnceWhenTheServerReflectsIt)
{
    Enter();
    ASSERT_TRUE(Place().myself()->isWithin(Place().list0()));
    {
        // Nothing is shown on saying: the line waits for the server, held here so that it cannot
        // reflect the line yet.
        auto held = places->model();
        ASSERT_EQ(Place().say(5, "hi all", TmblBuffer()), 0u);
        pump->settle();
        RunPosted();
        EXPECT_EQ(fakes.Take(), "");
    }
    const std::string me = std::to_string(Place().myself()->id());
    EXPECT_EQ(Effects(Logged("NotifySay")), "OnRoomChatLine(\"Rolf\", \"hi all\", 0 bytes) | NotifySay(" + me +
                                                ", \"Rolf\", \"hi all\", 0 bytes, 1)");
    // Once: ann's line after it is the next thing the client shows.
    places->model()->sendOperation(
        "Rolf", ann, 17, zxserver::WireWriter().u32(Place().id()).u16(5).str("welcome").blob("").take());
    std::string next = Effects(Logged("NotifySay"));
    EXPECT_EQ(next.rfind("OnRoomChatLine(\"ann\", \"welcome\"", 0), 0u) << next;
}

} // namespace

namespace {

using coretest::HexU32;

TEST_F(ServerEventsTest, ANicknameLookupOpensTheInstantMessageWindow)
{
    Enter();
    app->SendMessageUrl("ann");
    EXPECT_EQ(Effects(Logged("OpenImWindow")),
              "CompleteRequest(1, \"ann\") | OfferSearchResult(1) | OpenImWindow(" + std::to_string(ann) +
                  ", \"ann\")");
    EXPECT_EQ(app->m_pendingImName, "");
    app->SendMessageUrl("nobody");
    EXPECT_EQ(Effects(Logged("box:")),
              "CompleteRequest(2, \"nobody\") | OfferSearchResult(2) | box: Could not find user: nobody");
}

TEST_F(ServerEventsTest, UnInviteGuestsAnswersTheInvitationOfTheRoomForAllGuests)
{
    Enter();
    size_t before = SentBy(1, "00 0f").size();
    app->UnInviteGuests();
    ASSERT_TRUE(Until([&] { return SentBy(1, "00 0f").size() > before; }));
    // Place operation 29: the member's id in the header; u16 1, the room's id, an empty name
    // and network 1.
    std::string frame = SentBy(1, "00 0f").back();
    std::string tail =
        HexU32(Place().myself()->id()) + " 00 1d 00 01 " + HexU32(Place().list0()->id()) + " 00 00 01";
    ASSERT_GE(frame.size(), tail.size());
    EXPECT_EQ(frame.substr(frame.size() - tail.size()), tail) << frame;
}

} // namespace
