// The client place against the loopback test server and its place model: signing on,
// entering a place, chat lines between two clients, group requests, whispers and services,
// hostile operations, and the end of a binding. The model's tree is the server's truth; each
// client must hold the same.

#include "lib/zx/place/ZxClnPlc.h"

#include "server/place/BroadcastRecord.h"
#include "server/place/DataBlock.h"
#include "tests/lib/zx/place/PlaceServerKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace placetest;
using zxserver::ModelLocator;

// Connection 1 is the first client to sign on, so sentBy(1, ...) gives those messages of Al's
// whose hex text starts with the given bytes. The steps follow the protocol: sign-on, the
// place-entered message and its answer, then the entry into the room.
TEST_F(ZxClnPlcServerTest, SignOnAndEnterGiveTheServersTree)
{
    Client& a = signOn("Al");
    // Place handle 0, the member key, the base member type, the sign-on text as a blob that
    // holds it as a protocol string.
    EXPECT_EQ(sentBy(1, "00 0b"),
              std::vector<std::string>{
                  hexText(hexBytes("00 0b 00 00 00 | 00 02 'Al' 01 | 01 00 | 00 00 00 07 00 05 'hello'"))});
    EXPECT_EQ(a.log.take(), "place connected");
    EXPECT_EQ(a.place->myself()->id(), model()->memberId("Al"));
    // The answer to the place-entered message: handle, the own info with values, the two values.
    ASSERT_TRUE(until([&] { return sentBy(1, "00 0d").size() == 1; }));
    EXPECT_EQ(sentBy(1, "00 0d")[0],
              hexText(hexBytes("00 0d 00 00 00 01 00 02 'Al' 00 00 00 00 00 00 00 00 00 00 "
                               "00 00 ff ff ff ff 00 00 00 01 00 00 00 02")));

    EXPECT_EQ(enter(a), "place navigated 1 0 'Welcome to room.htm'");
    EXPECT_EQ(a.view(), model()->view("Al"));
    // The literal pins the notation of the other views: name, # and id, a group's type in hex
    // after a colon, the locator after @ (p for a pair, n for a seat number), a star on the
    // group's owner, children in braces. So table#1005:206@p300,400 is group 1005 of type 0x206 at
    // 300,400.
    EXPECT_EQ(a.view(), "room#1002:400{ann#1003 bob#1004 table#1005:206@p300,400{cid#1006@n1* dan#1007@n2} "
                        "Al#100@p10,20} | ");
    EXPECT_EQ(a.place->name(), "room.htm");
    // The four are ann, bob, table and Al; cid and dan are children of table and do not count
    // here.
    EXPECT_TRUE(a.place->list0()->asGroup()->children().count() == 4);
}

TEST_F(ZxClnPlcServerTest, ChatLineOfASecondClientIsSaidOnTheFirst)
{
    Client& a = signOn("Al");
    enter(a);
    Client& b = signOn("Bo");
    enter(b);
    // The end of b's entry says nothing about a, which hears of Bo by a message of its own.
    // Reading a's log before its tree holds Bo could come too early.
    ASSERT_TRUE(until([&] { return a.place->findById(model()->memberId("Bo")) != nullptr; }));
    EXPECT_EQ(a.log.take(), "Bo arrived");
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));

    // The 5 comes back unchanged in both logs, and the last figure there is the size of this blob,
    // 2 bytes.
    ASSERT_EQ(b.place->list0()->say(5, "hi all", TmblBuffer(2, "\x01\x02", /*copy=*/true)), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty() && !b.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "room said Bo 5 'hi all' 2");
    EXPECT_EQ(b.log.take(), "room said Bo 5 'hi all' 2") << "the server says the speaker's own line back";
}

// The number given with a request (3, 4, 5) is a tag that returns in the notification, which ties
// a log line to the request behind it.
TEST_F(ZxClnPlcServerTest, OwnGroupIsCreatedAndDissolvesWhenItsOwnerLeaves)
{
    Client& a = signOn("Al");
    enter(a);
    // The helper also uses up a's line about Bo's arrival, so the log read after the creation
    // holds the creation alone.
    Client& b = enterSeenBy(a, "Bo");

    ZxGroupInfo info;
    info.setName("chess");
    info.setSeatCount(2);
    info.setDissolveWhenEmpty(true);
    // The last part of the test rests on this flag: without it nothing here would ask the group to
    // end while Bo is still in it.
    info.setDissolveWhenOwnerLeaves(true);
    ASSERT_EQ(a.place->myself()->createGroup(info, 0x206, a.place->list0(), ZxLocator::ofPair(50, 60), 3),
              0u);
    // 1008 is the next free id at the model, whose start room ends with dan at 1007. Both trees
    // are awaited because each client gets the creation separately.
    ASSERT_TRUE(until([&] { return a.place->myself()->parentIsGroup() && b.place->findById(1008); }));
    EXPECT_EQ(a.log.take(), "Al groupCreated 3");
    EXPECT_EQ(b.log.take(), "Al groupCreated 0") << "another member's request: no tag";
    ZxGroup* chess = a.place->myself()->parent();
    EXPECT_EQ(chess->name(), "chess");
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));

    // Bo enters without a seat number. That is why the old locator shows as "-" when Bo is moved
    // out later, while Al, who created the group, has n1.
    ASSERT_EQ(b.place->myself()->requestEnter(chess->id(), 4), 0u);
    ASSERT_TRUE(until([&] {
        return b.place->myself()->parentIsGroup() &&
               a.place->findById(1008)->asGroup()->children().count() == 2;
    }));
    // A move is logged with the old container and the old locator, here the room at 10,20. Unlike
    // the tag of the creation, the 4 is seen on the other client too.
    EXPECT_EQ(b.log.take(), "Bo moved room p10,20 4");
    EXPECT_EQ(a.log.take(), "Bo moved room p10,20 4");
    EXPECT_EQ(a.view(), model()->view("Al"));

    // The owner goes back to the room: the game group dissolves and Bo moves back with it.
    ASSERT_EQ(a.place->myself()->requestEnter(a.place->list0()->id(), 5), 0u);
    ASSERT_TRUE(
        until([&] { return !b.place->myself()->parentIsGroup() && !a.place->myself()->parentIsGroup(); }));
    // The order matters: Al leaves with its own tag 5, the group announces its end, and Bo is
    // moved out with tag 0 because no request of Bo's caused it.
    EXPECT_EQ(b.log.take(), "Al moved chess n1 5 | chess dissolving | Bo moved chess - 0");
    EXPECT_EQ(a.log.take(), "Al moved chess n1 5 | chess dissolving | Bo moved chess - 0");
    EXPECT_EQ(a.place->findById(1008), nullptr);
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));
}

TEST_F(ZxClnPlcServerTest, WhispersAndServicesGoRound)
{
    Client& a = signOn("Al");
    enter(a);
    Client& b = signOn("Bo");
    enter(b, false);
    uint32_t bo = model()->memberId("Bo");
    ASSERT_EQ(a.place->whisper(bo, "psst", TmblBuffer()), 0u);
    ASSERT_TRUE(until([&] { return !b.log.lines.empty(); }));
    // Al:100 is the sender's name and member type in hex (0x100), not the id, which happens to be
    // 100 as well; the host of a later test shows as host:111 for type 0x111. The final 0 is the
    // blob's size.
    EXPECT_EQ(b.log.take(), "place whispered Al:100 'psst' 0");

    model()->ignoreWhispers("Bo", "Al");
    // The call still returns 0, since the refusal is the server's and comes later as requestFailed
    // with the target's id and code 3. b's log is read after that answer.
    ASSERT_EQ(a.place->whisper(bo, "again", TmblBuffer()), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "place requestFailed " + std::to_string(bo) + " 3");
    EXPECT_EQ(b.log.take(), "");

    // The request goes to service 5 with tag 7 and code 4. The reply repeats tag and code but
    // names service 289.
    ASSERT_EQ(a.place->sendToService(7, 5, 4, "query", TmblBuffer(1, "d", /*copy=*/true)), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "place serviceReplied 7 289 4 're: query'");
    // A warning from an ordinary member reaches the service, which refuses it without an answer.
    ASSERT_EQ(a.place->locateByName(8, ZxMemberKey("bo", 1, false), "hush", ""), 0u)
        << "the search service is there";
    // This request leaves no line in the client's log, so the test has to wait on the model's own
    // record.
    ASSERT_TRUE(until([&] { return !model()->moderationRequests().empty(); }));
    const zxserver::ModerationRecord warning = model()->moderationRequests().front();
    EXPECT_EQ(warning.requester, "Al");
    // The record keeps the spelling of the key that was sent, "bo", and not the member's name
    // "Bo".
    EXPECT_EQ(warning.target, "bo");
    EXPECT_EQ(warning.action, zxserver::ModerationAction::Warn);
    EXPECT_EQ(warning.comment, "hush");
    EXPECT_EQ(warning.outcome, zxserver::ModerationOutcome::NotPrivileged);
    EXPECT_EQ(a.log.take(), "");

    // Place lists, whole and paged: the default of the paged answer hands it on, with the server's
    // total of places and its two people counts (both members stand in the start place's room).
    model()->definePlace("hall.htm", 30, 0x842);
    ASSERT_EQ(a.place->requestType24(0), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    // Two places are the start place and hall.htm. The whole list shows zeros where the paged
    // answer below has its total and a count.
    EXPECT_EQ(a.log.take(), "place placesReceived 2 0 0 0");
    ASSERT_EQ(a.place->requestType25(0, 10, 1), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "place placesReceived 2 2 2 0");

    // The receiver comes first in the call and the sender second: Bo gets request 9 and sees Al as
    // its source.
    model()->serviceRequest("Bo", "Al", 9, 1, "ping", "");
    ASSERT_TRUE(until([&] { return !b.log.lines.empty(); }));
    EXPECT_EQ(b.log.take(), "place serviceRequested 9 Al 1 'ping'");
}

// What an end-to-end test reads at the server after the client changes its own texts.
TEST_F(ZxClnPlcServerTest, OwnIdentityTextsAreKeptAtTheServer)
{
    Client& a = signOn("Al");
    enter(a);
    // identityOf gives an optional, so this also demands that the member is known: an absent
    // identity would not equal an empty one.
    EXPECT_EQ(model()->identityOf("Al"), zxserver::MemberIdentity{});
    const std::string location = "Haifa";
    // The message has room for three texts whatever the call leaves null; here real name and
    // e-mail go out as empty strings, 00 00.
    ASSERT_EQ(a.place->myself()->setIdentity(nullptr, &location, nullptr), 0u);
    ASSERT_TRUE(until(
        [&] { return model()->identityOf("Al").value_or(zxserver::MemberIdentity{}).location == "Haifa"; }));
    EXPECT_EQ(model()->identityOf("Al"), (zxserver::MemberIdentity{"", "Haifa", ""}));
    // Place operation 23 under handle 1 on Al's own element (100): real name, location, e-mail.
    EXPECT_EQ(sentBy(1, "00 0f 00 00 01 00 00 00 64 00 17"),
              std::vector<std::string>{
                  hexText(hexBytes("00 0f 00 00 01 00 00 00 64 00 17 00 00 00 05 'Haifa' 00 00"))});
}

TEST_F(ZxClnPlcServerTest, ServerMessagesOfItsOwnAccordAreReadByTheClient)
{
    Client& a = signOn("Al");
    enter(a);
    a.log.take();
    // A broadcast to every place, with the whole record.
    zxserver::BroadcastRecord news;
    news.text = "Hot";
    news.data = "0123456789";
    news.placement = 5;
    news.displayMode = 2;
    news.moreValues[3] = 60;
    // The length is passed because the block starts with zero bytes; built from the literal alone
    // the string would be empty.
    news.extraBlock = std::string("\x00\x00\x00\x2a", 4);
    model()->sendBroadcast(news);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    // After the text come placement 5, displayMode 2, moreValues[3] with 60 and the size of
    // extraBlock, 4. The ten bytes of data do not show in this line.
    EXPECT_EQ(a.log.take(), "place broadcast 'Hot' 5 2 60 4");

    // A control whisper from a staff member the model plays, with the second text.
    model()->addMember("room.htm", 0, "host", {}, 0x111);
    // The arrival has to be taken out of the log first, or the wait for the whisper would end at
    // once on the old line.
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "host arrived");
    EXPECT_EQ(a.view(), model()->view("Al"));
    ASSERT_TRUE(model()->whisperFrom("host", "Al", "go", zxserver::controlBlock(20), "Host"));
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "place whispered host:111 'go' 2 'Host'");

    // The member search: found, not found, refused.
    ASSERT_EQ(a.place->requestType10(12, "Ann", 0, 1, 0), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "place requestAnswered 12 'Ann' 1");
    ASSERT_EQ(a.place->requestType10(13, "nobody", 0, 1, 0), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "place requestAnswered 13 'nobody' 0");
    // Set after the first two searches, which need a normal answer (1 for found, 0 for not found).
    // Code 8 then comes back in requestFailed under tag 14.
    model()->refuseMemberSearch(8);
    ASSERT_EQ(a.place->requestType10(14, "Ann", 0, 1, 0), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "place requestFailed 14 8");
}

TEST_F(ZxClnPlcServerTest, ProofExchangeAnswersOnService289)
{
    model()->proofExchange().loginUserName = "login";
    model()->proofExchange().authenticationUrl = "http://auth/url";
    Client& a = signOn("Al");
    // Drops the line about the connection, which would satisfy the wait for the reply at once. Al
    // enters no room: the exchange needs the sign-on alone.
    a.log.take();
    // Token "TOKEN" and the proof of it with nickname "Al" under the key of "login".
    ASSERT_EQ(a.place->sendToService(0, 5, 28, "TOKEN:VjCuqhH2ruPA0MLuRJtmKg", TmblBuffer()), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "place serviceReplied 0 289 28 'gXqO6d2BEGAdUSwABgH49w'");
    // The reply does not tell whether the client's own proof was right; that is read from the
    // model's record.
    ASSERT_EQ(model()->proofRequests().size(), 1u);
    EXPECT_TRUE(model()->proofRequests()[0].clientProofHolds);
}

TEST_F(ZxClnPlcServerTest, ServerOrderedMoveTakesTheGroupToAnotherPlace)
{
    Client& a = signOn("Al");
    enter(a);
    Client& b = signOn("Bo");
    enter(b);
    ZxGroupInfo info;
    info.setName("chess");
    info.setSeatCount(2);
    ASSERT_EQ(a.place->myself()->createGroup(info, 0x206, a.place->list0(), ZxLocator::ofPair(50, 60), 3),
              0u);
    ASSERT_TRUE(until([&] { return a.place->myself()->parentIsGroup() && b.place->findById(1008); }));
    ASSERT_EQ(b.place->myself()->requestEnter(1008, 4), 0u);
    ASSERT_TRUE(until([&] {
        return b.place->myself()->parentIsGroup() &&
               a.place->findById(1008)->asGroup()->children().count() == 2;
    }));
    // The new place takes ids after chess's 1008: its room is 1011 and eve 1012. chess, Al and Bo
    // keep their ids through the move.
    model()->definePlace("hall.htm", 10);
    model()->addMember("hall.htm", 0, "eve");
    a.log.take();
    b.log.take();

    // The order names Bo, who does not own chess, yet the whole group goes, Al included. The pair
    // 5,6 is where the group lands in the new room; the places inside it stay as they were.
    ASSERT_TRUE(model()->orderMove("Bo", "hall.htm", ModelLocator::pair(5, 6)));
    ASSERT_TRUE(until([&] { return a.place->name() == "hall.htm" && b.place->name() == "hall.htm"; }));
    EXPECT_EQ(a.log.take(), "place moving chess 'hall.htm' | place navigated 1 0 'Welcome to hall.htm'");
    EXPECT_EQ(b.log.take(), "place moving chess 'hall.htm' | place navigated 1 0 'Welcome to hall.htm'");
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));
    EXPECT_EQ(a.view(), "room#1011:400{eve#1012 chess#1008:206@p5,6{Al#100@n1* Bo#101}} | ");
}

TEST_F(ZxClnPlcServerTest, HostileOperationsAreRefusedWithoutACrash)
{
    // pair is the module and code of the error the client must send, in hex; the client tests
    // write the same in decimal, so 07 34 is 7,52 there.
    struct Case
    {
        const char* what;
        std::function<void(ZxClnPlcServerTest&, const std::string&)> send;
        const char* pair;
    };
    // Builds one record of groups inside each other, with ids from 5000 up and a child count of 0
    // on the innermost. A group's end byte follows its children, so the heads are written first
    // and the end bytes together after them.
    auto nested = [](int levels) {
        WireWriter w;
        for (int i = 0; i < levels; ++i)
            groupHead(w.u16(0x201), 5000 + i, "g", 2, 0, i + 1 < levels ? 1 : 0);
        for (int i = 0; i < levels; ++i)
            w.u8(0);
        return w.take();
    };
    const Case cases[] = {
        {"moving the room",
         [](ZxClnPlcServerTest& t, const std::string& n) {
             // Container 1005, no locator, tag 1, no record: the body is complete, and the fault
             // is that 1002 is the room itself.
             t.model()->sendOperation(n, 1002, 6, WireWriter().u32(1005).u8(0).u16(1).u8(0).take());
         },
         "07 34"},
        {"removing list1",
         [](ZxClnPlcServerTest& t, const std::string& n) {
             t.model()->sendOperation(n, 1001, 5, WireWriter().str("").take());
         },
         "07 33"},
        {"moving the place away",
         [](ZxClnPlcServerTest& t, const std::string& n) {
             // Room 1002 lies below place 1000, so this move would make the tree a loop.
             t.model()->sendOperation(n, 1000, 6, WireWriter().u32(1002).u8(0).u16(1).u8(0).take());
         },
         "07 34"},
        {"a group into itself",
         [](ZxClnPlcServerTest& t, const std::string& n) {
             t.model()->sendOperation(n, 1005, 6, WireWriter().u32(1005).u8(0).u16(1).u8(0).take());
         },
         "07 35"},
        {"the room navigating",
         [](ZxClnPlcServerTest& t, const std::string& n) {
             t.model()->sendOperation(n, 1002, 1, WireWriter().str("x").u8(0).u8(1).u8(1).str("").take());
         },
         "07 32"},
        {"100-deep nesting",
         [nested](ZxClnPlcServerTest& t, const std::string& n) {
             t.model()->sendOperation(n, 1002, 4, nested(100));
         },
         "06 01"},
        {"33-deep nesting",
         [nested](ZxClnPlcServerTest& t, const std::string& n) {
             // 33 is the first depth refused, as the record of 32 at the end of the test is taken;
             // the two together hold the limit exactly.
             t.model()->sendOperation(n, 1002, 4, nested(33));
         },
         "06 01"},
    };
    // Counts in step with signOn, so H1 is connection 1. Another sign-on inside the loop would
    // make sentBy look at the wrong client.
    int connection = 0;
    for (const auto& c : cases) {
        std::string name = "H" + std::to_string(++connection);
        Client& h = signOn(name);
        enter(h);
        c.send(*this, name);
        ASSERT_TRUE(until([&] { return !h.connector->reasons.empty(); })) << c.what;
        // 222 is de in hex, the last byte of the prefix searched for below.
        EXPECT_EQ(h.connector->reasons[0], 222u) << c.what;
        // The client's end and the arrival of its error at the server are separate events, hence a
        // second wait.
        ASSERT_TRUE(until([&] { return !sentBy(connection, "00 03 00 00 de").empty(); })) << c.what;
        std::vector<std::string> errors = sentBy(connection, "00 03 00 00 de");
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // A byte takes three characters, so the five bytes of the prefix fill positions 0 to 14.
        // Position 15 starts the sixth byte, and five characters such as "07 34" are two bytes.
        EXPECT_EQ(errors[0].substr(15, 5), c.pair) << c.what;
        EXPECT_FALSE(h.place->signedOn()) << c.what;
        EXPECT_EQ(h.place->list0()->children().count(), 0u) << c.what;
    }
    // A deep record that is allowed arrives whole.
    Client& ok = signOn("Ok");
    enter(ok);
    model()->sendOperation("Ok", 1002, 4, nested(32));
    // 5031 is 5000 + 31, the innermost of the 32 groups, so finding it shows that the whole chain
    // was built.
    ASSERT_TRUE(until([&] { return ok.place->findById(5031) != nullptr; }));
    EXPECT_TRUE(ok.connector->reasons.empty());
}

TEST_F(ZxClnPlcServerTest, LeaveAndKickLeaveNoLiveElement)
{
    Client& a = signOn("Al");
    enter(a);
    Client& b = enterSeenBy(a, "Bo");
    b.place->leave();
    EXPECT_FALSE(b.place->signedOn());
    ASSERT_TRUE(until([&] { return a.place->findById(101) == nullptr; }));
    EXPECT_EQ(a.log.take(), "Bo leaving ''");
    EXPECT_EQ(liveElements(), 3 + 3 + 5)
        << "b keeps myself and its containers; a its own and the room's five";

    model()->kick("Al", 5);
    ASSERT_TRUE(until([&] { return !a.place->signedOn(); }));
    // 5 is the value given to kick, next to the reason 220. The place's ids already read 0 when
    // the notification comes.
    EXPECT_EQ(a.log.take(), "place disconnecting 220 5 ids 0/0");
    // Three for each client: a's copy of the room is gone as well, and b, which left earlier,
    // still keeps its own three.
    EXPECT_EQ(liveElements(), 6);
    EXPECT_EQ(a.place->myself()->channel(), nullptr);
}

} // namespace
