// Two zxmember programs against the test server in this process, with a client of the test's own
// in the same room that watches them: the model must hold them at their locators, and relay the
// lines the server hands them, and their lines of their own, to the room; their instant messages
// and profile answers travel as the chat client's do; each broadcast they receive they report as
// its record's bytes. Given a row, a member sits in the lowest free seat of that row of an
// auditorium.

#include "client/core/place/CMsgBlock.h"
#include "lib/zx/ZxBroadcastData.h"
#include "testing/member/ChatMember.h"
#include "testing/member/MemberLines.h"
#include "server/wire/HexText.h"
#include "server/place/BroadcastRecord.h"
#include "tests/lib/zx/place/PlaceServerKit.h"
#include "tests/testing/server/app/ServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace placetest;

constexpr const char* kPlace = "room.htm";

class ZxMemberProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The members are other processes on the real clock: so is this test.
        pump = std::make_unique<MessagePump>();
        ASSERT_EQ(ZxClnPlc::startProtocol(16, "ZxMemberProgramTest", 0), 0u);
        server = std::make_unique<zxtest::TestServer>(zxserver::ServerConfig{});
        ASSERT_TRUE(server->start());
        places = std::make_unique<zxtest::PlaceServer>(*server);
        model()->definePlace(kPlace, 20);

        ASSERT_NO_FATAL_FAILURE(signOn(watcher, "Watcher", 0x100));
        ZxLocator position = ZxLocator::ofPair(1000, 1000);
        ASSERT_EQ(watcher.place->navigate(kPlace, "", &position, ZxLocator::ofNumber(1)), 0u);
        ASSERT_TRUE(pump->until([&] { return watcher.place->entered(); }));
        watcher.log.take();
    }

    void TearDown() override
    {
        members.clear();
        delete staff.place;
        staff.connector.reset();
        delete watcher.place;
        watcher.connector.reset();
        ZxClnPlc::stopProtocol();
        TmblSockManager::instance().reset();
        server->stop();
        EXPECT_TRUE(model()->problems().empty()) << model()->problems()[0];
        places.reset();
        pump.reset();
    }

    zxtest::PlaceServer::HeldModel model() { return places->model(); }

    // A client of the test's own, signed on with the member type word.
    void signOn(Client& client, const std::string& name, uint16_t type)
    {
        ASSERT_EQ(client.connector->connect("127.0.0.1", ZxConnParams(server->port())), 0u);
        ASSERT_TRUE(pump->until([&] { return client.connector->connectedCount > 0; }));
        client.place = new TPlace(&client.log);
        ASSERT_EQ(client.place->signOn(client.connector.get(), ZxMemberKey(name, 1, false), "w", type, 0, 0),
                  0u);
        ASSERT_TRUE(pump->until([&] { return client.place->signedOn(); }));
    }

    // Starts a member that enters the place; once it has signed on.
    ServerProcess& launchMember(const std::string& name, const std::string& place,
                                std::vector<std::string> extra)
    {
        members.push_back(std::make_unique<ServerProcess>());
        ServerProcess& member = *members.back();
        std::vector<std::string> args = {"--address",  "127.0.0.1", "--port",  std::to_string(server->port()),
                                         "--nickname", name,        "--place", place};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_TRUE(member.start(ZX_MEMBER_PROGRAM, args, folder.path() + "/" + name + ".err"));
        const std::string prefix = "zxmember: " + name + " ";
        EXPECT_EQ(member.firstLine(), prefix + "connecting to 127.0.0.1:" + std::to_string(server->port()));
        EXPECT_EQ(member.firstLine(), prefix + "signed on as " + name);
        return member;
    }

    // Starts a member at x,y; once it reports standing in the room, and the watcher sees it.
    ServerProcess& startMember(const std::string& name, const std::string& locator,
                               std::vector<std::string> extra = {})
    {
        extra.insert(extra.begin(), {"--locator", locator});
        ServerProcess& member = launchMember(name, kPlace, extra);
        EXPECT_EQ(member.firstLine(), "zxmember: " + name + " entered " + kPlace + " at " + locator)
            << member.errorOutput();
        EXPECT_TRUE(pump->until([&] { return watcher.place->findById(model()->memberId(name)) != nullptr; }));
        return member;
    }

    std::unique_ptr<MessagePump> pump;
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
    win::test::TempFolder folder{"zxmember"};
    Client watcher;
    Client staff; // signed on only by the tests that need a broadcaster
    std::vector<std::unique_ptr<ServerProcess>> members;
    std::vector<std::string> said;

    // Collects the room's lines from the watcher's log as they come.
    void collect()
    {
        for (const std::string& line : watcher.log.lines) {
            const auto at = line.find(" said ");
            if (at != std::string::npos)
                said.push_back(line.substr(at + 6));
        }
        watcher.log.lines.clear();
    }
    // Waits until the watcher notes a line holding " what"; the line from what on, taken out of
    // the log; "" when none comes.
    std::string watcherLine(const std::string& what)
    {
        std::string got;
        pump->until(
            [&] {
                for (auto it = watcher.log.lines.begin(); it != watcher.log.lines.end(); ++it) {
                    const auto at = it->find(" " + what);
                    if (at != std::string::npos) {
                        got = it->substr(at + 1);
                        watcher.log.lines.erase(it);
                        return true;
                    }
                }
                return false;
            },
            30000);
        return got;
    }
    std::string whisperFrom(const std::string& name) { return watcherLine("whispered " + name + ":"); }
    // The last whisper (message 5) the member sent, as hex.
    std::string lastWhisperOf(const std::string& name)
    {
        const auto sent = zxtest::sentFramesBeginningWith(*server, model()->connectionOf(name), "00 05");
        return sent.empty() ? std::string() : sent.back();
    }
    static std::string hex(const char* bytes) { return zxserver::hexText(zxserver::hexBytes(bytes)); }

    bool hear(size_t count, int guardMs = 30000)
    {
        return pump->until(
            [&] {
                collect();
                return said.size() >= count;
            },
            guardMs);
    }
};

TEST_F(ZxMemberProgramTest, MembersStandAtTheirLocatorsAndSayWhatTheServerHandsThem)
{
    ServerProcess& ann = startMember("Ann", "3000,5000");
    ServerProcess& bea = startMember("Bea", "7000,5000");

    // The watcher's tree is the model's, with both members standing where they asked to.
    EXPECT_EQ(watcher.view(), model()->view("Watcher"));
    const std::string view = watcher.view();
    EXPECT_NE(view.find("Ann#" + std::to_string(model()->memberId("Ann")) + "@p3000,5000"), std::string::npos)
        << view;
    EXPECT_NE(view.find("Bea#" + std::to_string(model()->memberId("Bea")) + "@p7000,5000"), std::string::npos)
        << view;

    // Signed on as the chat client signs on a guest: handle 0, the name on network 1 (not
    // normalised), a plain member's type 0x100, the 22-byte token as the sign-on blob.
    const auto signOn = zxtest::sentFramesBeginningWith(*server, model()->connectionOf("Ann"), "00 0b");
    ASSERT_EQ(signOn.size(), 1u);
    EXPECT_EQ(signOn[0], zxserver::hexText(zxserver::hexBytes("00 0b 00 00 00 | 00 03 'Ann' 01 | 01 00 | "
                                                          "00 00 00 18 00 16 'zxmemberGuestSignOnTkn'")));

    watcher.log.take();
    model()->serviceRequest("Ann", "Watcher", 1, 1, "Hello from Ann", "");
    ASSERT_TRUE(hear(1));
    model()->serviceRequest("Bea", "Watcher", 2, 1, "And from Bea", "");
    ASSERT_TRUE(hear(2));
    EXPECT_EQ(said, (std::vector<std::string>{"Ann 5 'Hello from Ann' 0", "Bea 5 'And from Bea' 0"}));
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann said Hello from Ann");
    EXPECT_EQ(bea.firstLine(), "zxmember: Bea said And from Bea");

    // Stopped, each leaves the room and ends normally.
    EXPECT_EQ(ann.stop(), 0) << ann.errorOutput();
    EXPECT_EQ(bea.stop(), 0) << bea.errorOutput();
    EXPECT_TRUE(pump->until([&] { return watcher.place->list0()->asGroup()->children().count() == 1; }))
        << watcher.view();
}

TEST_F(ZxMemberProgramTest, ChatterSaysItsOwnLinesNowAndThen)
{
    startMember("Ann", "3000,5000");
    startMember("Bea", "7000,5000", {"--chatter", "1"});
    ASSERT_TRUE(hear(2));
    const auto lines = zxmember::memberLines();
    for (const std::string& line : said) {
        ASSERT_EQ(line.rfind("Bea 5 '", 0), 0u) << "only the chatty member speaks: " << line;
        const std::string text = line.substr(7, line.size() - 7 - 3);
        EXPECT_NE(std::find(lines.begin(), lines.end(), text), lines.end()) << line;
    }
}

// Each vote is a line with a two-byte block (4/6) and a reference of its own; the host asks its
// questions in turn, so a question just answered does not come straight back.
TEST_F(ZxMemberProgramTest, VotesPutItsQuestionsUpInTurn)
{
    startMember("Bea", "7000,5000", {"--votes", "1"});
    ASSERT_TRUE(hear(4));
    EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + 4),
              (std::vector<std::string>{
                  "Bea 5 'VOTE:: v1 Lunch,2 1 Soup hot,Salad cold,What shall we eat?' 2",
                  "Bea 5 'VOTE:: v2 Music,3 2 Jazz live,Folk acoustic,Rock loud,Which music for tonight?' 2",
                  "Bea 5 'VOTE:: v3 Next,2 1 Quiz Friday,Film Saturday,When do we meet again?' 2",
                  "Bea 5 'VOTE:: v4 Lunch,2 1 Soup hot,Salad cold,What shall we eat?' 2",
              }));
}

TEST_F(ZxMemberProgramTest, ReportsEveryBroadcastItReceivesAsTheRecordsBytes)
{
    ServerProcess& ann = startMember("Ann", "3000,5000");
    ASSERT_NO_FATAL_FAILURE(signOn(staff, "Staff", 0x112));
    ZxBroadcastData news;
    news.messageUrl = "http://m";
    news.text = "Hot";
    news.pictureUrl = "p.gif";
    news.data = TmblBuffer(3, "GIF", /*copy=*/true);
    news.placement = 6;
    news.values1[1] = 1;
    news.displayMode = 1;
    news.values2[3] = 10;
    // Message URL, text, graphic URL, the picture's bytes, placement 6, reserved, non-rectangular,
    // blink, display mode 1, the second block, reserved, reserved, blink time, the permanent
    // display time, the extra block.
    const std::string reported =
        "zxmember: Ann broadcast " + hex("00 08 'http://m' 00 03 'Hot' 00 05 'p.gif' 00 00 00 03 'GIF' | "
                                         "00 06 | 00 00 00 01 00 00 | 00 01 | 00 00 00 00 | "
                                         "00 00 00 00 00 00 00 0a | 00 00 00 00");

    // The ordinary watcher's broadcast is refused by the server; the staff's, sent after the
    // refusal, is the first that Ann hears, relayed by the server.
    ZxBroadcastData refused;
    refused.text = "Not staff";
    ASSERT_EQ(watcher.place->setMyPosition(refused, 0), 0u);
    ASSERT_TRUE(pump->until([&] { return model()->refusedBroadcasts().size() == 1; }));
    ASSERT_EQ(staff.place->setMyPosition(news, 0), 0u);
    // This process's socket writes it while its messages are pumped.
    ASSERT_TRUE(pump->until([&] {
        return !zxtest::sentFramesBeginningWith(*server, model()->connectionOf("Staff"), "00 07").empty();
    }));
    EXPECT_EQ(ann.firstLine(), reported);

    // One the server sends of its own accord, to Ann alone, with an extra block.
    zxserver::BroadcastRecord own;
    own.text = "Hi";
    own.placement = 1;
    own.extraBlock = std::string("\x00\x00\x00\x2a", 4);
    model()->sendBroadcast(own, "Ann");
    EXPECT_EQ(ann.firstLine(),
              "zxmember: Ann broadcast " +
                  hex("00 00 00 02 'Hi' 00 00 00 00 00 00 | 00 01 | 00 00 00 00 00 00 | "
                      "00 00 | 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 00 04 00 00 00 2a"));
}

TEST_F(ZxMemberProgramTest, EndsWhenTheServerEndsItsSession)
{
    ServerProcess& ann = startMember("Ann", "3000,5000");
    model()->kick("Ann", 0);
    EXPECT_EQ(ann.exitCode(), 1) << ann.errorOutput();
}

TEST_F(ZxMemberProgramTest, SendsItsInstantMessageAndAnswersMessagesAndProfileRequests)
{
    // The watcher is member 100, Ann 101.
    ServerProcess& ann = startMember("Ann", "3000,5000",
                                     {"--im", "watcher=Hello Watcher", "--profile", "f", "--profile", "chess",
                                      "--profile", "tester", "--profile", "Be kind"});
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann looking up watcher");
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann sent watcher an instant message: Hello Watcher");
    EXPECT_EQ(whisperFrom("Ann"), "whispered Ann:100 'Hello Watcher' 0");
    // The lookup as the chat client's: Ann's id, request 1, 0, the name, not case-sensitive,
    // exact; then the whisper: Ann's id, the text, an empty block, the watcher's id.
    const auto lookups = zxtest::sentFramesBeginningWith(*server, model()->connectionOf("Ann"), "00 0a");
    EXPECT_EQ(lookups, std::vector<std::string>{hex("00 0a 00 | 00 00 00 65 | 00 00 00 01 | 00 00 00 00 | "
                                                    "00 07 'watcher' | 00 01")});
    EXPECT_EQ(lastWhisperOf("Ann"),
              hex("00 05 00 | 00 00 00 65 | 00 0d 'Hello Watcher' | 00 00 00 00 | 00 00 00 64"));

    const uint32_t annId = model()->memberId("Ann");
    // An instant message with a gesture is answered once.
    ASSERT_EQ(watcher.place->whisper(annId, "Hi Ann", *MakeTextBlock("wave")), 0u);
    EXPECT_EQ(whisperFrom("Ann"), "whispered Ann:100 'Thanks for your message, Watcher.' 0");
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann instant message from Watcher: Hi Ann");
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann answered Watcher: Thanks for your message, Watcher.");

    // An answer is not answered: the next thing Ann does is answer the profile request, with an
    // empty text and the four texts in a block of type 3.
    ASSERT_EQ(watcher.place->whisper(annId, "Thanks for your message, Ann.", CMsgBlock()), 0u);
    ASSERT_EQ(watcher.place->whisper(annId, "", CMsgBlock(2, 0, 0, nullptr)), 0u);
    EXPECT_EQ(whisperFrom("Ann"), "whispered Ann:100 '' 25");
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann instant message from Watcher: Thanks for your message, Ann.");
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann answered Watcher's profile request");
    EXPECT_EQ(lastWhisperOf("Ann"),
              hex("00 05 00 | 00 00 00 65 | 00 00 | 00 00 00 19 03 00 'f' 00 'chess' 00 "
                  "'tester' 00 'Be kind' 00 | 00 00 00 64"));

    // Her face, asked for by id, reaches the watcher's place with its bytes; without one, none.
    ASSERT_EQ(watcher.place->requestType19(annId), 0u);
    EXPECT_EQ(watcherLine("pictureReceived"), "pictureReceived 101 none");
    ASSERT_TRUE(model()->setPicture(kPlace, annId, zxserver::ModelPicture::of(2, "GIF89a")));
    ASSERT_EQ(watcher.place->requestType19(annId), 0u);
    EXPECT_EQ(watcherLine("pictureReceived"), "pictureReceived 101 'GIF89a'");
}

// With --row each member enters the auditorium outside the room and asks for row k without a
// seat: the server gives it the row's lowest free seat. A row the auditorium lacks is refused.
TEST_F(ZxMemberProgramTest, WithARowItSitsInTheLowestFreeSeatOfThatRow)
{
    constexpr const char* kHall = "hall.htm";
    model()->defineAuditorium(kHall, 8, {3, 4, "Row"});
    const std::pair<const char*, const char*> seated[] = {{"Ann", "2"}, {"Bea", "2"}, {"Cy", "3"}};
    std::vector<ServerProcess*> started;
    for (const auto& [name, row] : seated) {
        ServerProcess& member = launchMember(name, kHall, {"--row", row});
        const std::string prefix = std::string("zxmember: ") + name + " ";
        EXPECT_EQ(member.firstLine(), prefix + "entered " + kHall) << member.errorOutput();
        EXPECT_EQ(member.firstLine(), prefix + "asked for a seat in row " + row);
        started.push_back(&member);
    }
    EXPECT_EQ(started[0]->firstLine(), "zxmember: Ann seated in row 2 at seat 1");
    EXPECT_EQ(started[1]->firstLine(), "zxmember: Bea seated in row 2 at seat 2");
    EXPECT_EQ(started[2]->firstLine(), "zxmember: Cy seated in row 3 at seat 1");
    // Each sits in its row at that seat, as the server's model holds it.
    const std::tuple<const char*, const char*, const char*> places[] = {
        {"Ann", "2", "1"}, {"Bea", "2", "2"}, {"Cy", "3", "1"}};
    for (const auto& [name, row, seat] : places) {
        const std::string view = model()->view(name);
        const size_t rowAt = view.find(std::string("Row ") + row + "#");
        const size_t memberAt =
            view.find(std::string(name) + "#" + std::to_string(model()->memberId(name)) + "@n" + seat);
        EXPECT_NE(rowAt, std::string::npos) << name << ": " << view;
        EXPECT_NE(memberAt, std::string::npos) << name << ": " << view;
        EXPECT_LT(rowAt, memberAt) << name << ": " << view;
        EXPECT_EQ(view.find('}', rowAt) > memberAt, true) << name << ": " << view;
    }

    ServerProcess& nobody = launchMember("Di", kHall, {"--row", "1000"});
    EXPECT_EQ(nobody.firstLine(), "zxmember: Di entered hall.htm");
    EXPECT_EQ(nobody.firstLine(), "zxmember: Di asked for a seat in row 1000");
    EXPECT_EQ(nobody.firstLine().rfind("zxmember: Di move refused ", 0), 0u);
}

TEST_F(ZxMemberProgramTest, LooksAgainUntilTheRecipientIsThereAndAnswersWithoutEnd)
{
    // Bea's recipient comes later; Ann, without profile texts, answers with four empty ones.
    ServerProcess& bea = startMember("Bea", "7000,5000", {"--im", "Ann=Hello Ann"});
    EXPECT_EQ(bea.firstLine(), "zxmember: Bea looking up Ann");
    EXPECT_EQ(bea.firstLine(), "zxmember: Bea Ann is not there yet");
    ServerProcess& ann = startMember("Ann", "3000,5000");
    EXPECT_EQ(bea.firstLine(), "zxmember: Bea looking up Ann");
    EXPECT_EQ(bea.firstLine(), "zxmember: Bea sent Ann an instant message: Hello Ann");
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann instant message from Bea: Hello Ann");
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann answered Bea: Thanks for your message, Bea.");
    EXPECT_EQ(bea.firstLine(), "zxmember: Bea instant message from Ann: Thanks for your message, Bea.");

    ASSERT_EQ(watcher.place->whisper(model()->memberId("Ann"), "", CMsgBlock(2, 0, 0, nullptr)), 0u);
    EXPECT_EQ(whisperFrom("Ann"), "whispered Ann:100 '' 6");
    EXPECT_EQ(ann.firstLine(), "zxmember: Ann answered Watcher's profile request");
    EXPECT_EQ(lastWhisperOf("Ann"),
              hex("00 05 00 | 00 00 00 66 | 00 00 | 00 00 00 06 03 00 00 00 00 00 | 00 00 00 64"));
    // Neither answered the other's answer.
    EXPECT_EQ(zxtest::sentFramesBeginningWith(*server, model()->connectionOf("Bea"), "00 05").size(), 1u);
    EXPECT_EQ(zxtest::sentFramesBeginningWith(*server, model()->connectionOf("Ann"), "00 05").size(), 2u);
}

} // namespace
