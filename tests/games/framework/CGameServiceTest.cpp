/*
 * Tests how a game talks to its record service through the host. A game opens the service with a
 * request, the service answers with a record id and a status, and later reports carry that id.
 * Reports made before an answer are queued and follow it, after a request of type 6. The tests
 * play the service by feeding answers into the table's group, then compare the lines the host
 * noted. Requests empties that log, so the order of its calls decides which lines each check sees.
 */
#include "games/framework/CGame.h"

#include "tests/games/framework/GameTableKit.h"

#include <gtest/gtest.h>

namespace {

using namespace gametest;

// The service's answer: record id and status, big-endian.
std::string Answer(uint32_t recordId, uint32_t status)
{
    // Answer(0x01020304, 1) gives the bytes 01 02 03 04 00 00 00 01.
    const uint8_t bytes[] = {uint8_t(recordId >> 24), uint8_t(recordId >> 16), uint8_t(recordId >> 8),
                             uint8_t(recordId),       uint8_t(status >> 24),   uint8_t(status >> 16),
                             uint8_t(status >> 8),    uint8_t(status)};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Delivers the bytes as if the service had sent them. The send type decides whether a form of game
// reads them at all, which EachFormReadsOnlyItsAnswerTypes checks.
void Answer(GameTable& table, const std::string& bytes, int32_t srvSendType = 1)
{
    table.Group().SendFromService(7, 0, srvSendType, "", reinterpret_cast<const uint8_t*>(bytes.data()),
                                  uint32_t(bytes.size()), 1);
}

// Picks the service requests out of the host's log, then clears the whole log, other lines
// included. Each call therefore returns just what was sent since the last one, and a test may call
// it only to discard earlier requests.
std::vector<std::string> Requests(GameTable& table)
{
    std::vector<std::string> requests;
    for (const std::string& line : table.hostLog) {
        if (line.rfind("SendToService", 0) == 0)
            requests.push_back(line);
    }
    table.hostLog.clear();
    return requests;
}

TEST(CGameServiceTest, OpensWithEachGamesCodeAndBuild)
{
    struct Case
    {
        void (*open)(CGame&);
        const char* request;
    };
    // The code goes out as a big-endian 32-bit number: 33003 is 00 00 80 EB. A build adds four
    // more bytes, so 29 becomes 00 00 00 1D.
    const Case cases[] = {
        {[](CGame& g) { g.ServiceOpen(33003, "Lobby"); }, "SendToService 7 1 'Lobby' 00 00 80 EB 1"},
        {[](CGame& g) { g.ServiceOpenWithBuild(33006, "Lobby", 29); },
         "SendToService 7 1 'Lobby' 00 00 80 EE 00 00 00 1D 1"},
        {[](CGame& g) { g.ServiceOpenWithBuild(33002, "Lobby", 21); },
         "SendToService 7 1 'Lobby' 00 00 80 EA 00 00 00 15 1"},
        {[](CGame& g) { g.ServiceOpen(33004, "Lobby"); }, "SendToService 7 1 'Lobby' 00 00 80 EC 1"},
    };
    for (const Case& c : cases) {
        GameTable table(GameOptions{});
        table.Start(true);
        c.open(table.Game());
        // Read before Requests, which clears the log.
        EXPECT_EQ(table.hostLog.front(), "QueryService 0 328");
        EXPECT_EQ(Requests(table), std::vector<std::string>{c.request});
    }
}

TEST(CGameServiceTest, ReportsWaitForTheFirstAnswerAndGoOutAfterTheResumedRequest)
{
    GameTable table(GameOptions{});
    table.Start(true);
    table.Game().ServiceOpen(33003, table.Group().GetHostText());
    Requests(table);
    // No answer has come yet, so both reports are held back, in this order.
    table.Game().ServiceMemberJoined(2, "bob");
    table.Game().ServiceGameStarted();
    EXPECT_TRUE(Requests(table).empty());

    // Status 1 opens the record. The request of type 6 goes first, then the held reports in the
    // order they were made, each now with the id 01 02 03 04.
    Answer(table, Answer(0x01020304, 1));
    EXPECT_EQ(Requests(table), (std::vector<std::string>{
                                   "SendToService 7 6 '' 01 02 03 04 00 00 00 00 1",
                                   "SendToService 7 2 'bob' 01 02 03 04 00 00 00 02 1",
                                   "SendToService 7 3 '' 01 02 03 04 1",
                               }));

    // Open: at once. A result makes the next report wait for the answer to it.
    table.Game().ServiceSessionEnd(2);
    // The result is sent as the record id, the count 2 and the two values; 0xFFFFFFFF passes
    // unchanged as FF FF FF FF.
    const uint32_t two[] = {3, 0xFFFFFFFF};
    table.Game().ServiceGameResult(2, two);
    // Held back, since the result just sent is still unanswered. It is missing from the next check
    // and appears after the answer below.
    table.Game().ServiceGameStarted();
    EXPECT_EQ(Requests(table), (std::vector<std::string>{
                                   "SendToService 7 4 '' 01 02 03 04 00 00 00 02 1",
                                   "SendToService 7 5 '' 01 02 03 04 00 00 00 02 00 00 00 03 FF FF FF FF 1",
                               }));
    // The new answer also replaces the record id, so the held report goes out under 9 and no
    // longer under the id it was made under.
    Answer(table, Answer(9, 1));
    EXPECT_EQ(Requests(table), (std::vector<std::string>{
                                   "SendToService 7 6 '' 00 00 00 09 00 00 00 01 1",
                                   "SendToService 7 3 '' 00 00 00 09 1",
                               }));

    // Four values; statistics go out at once even while waiting.
    const uint32_t four[] = {1, 2, 3, 4};
    table.Game().ServiceGameResult(4, four);
    const uint32_t statistics[] = {33006, 2, 10, 11, 1, 2, 3, 4};
    // Unlike a result, statistics carry no count: the eight values follow the record id directly.
    table.Game().ServiceStatistics(statistics);
    EXPECT_EQ(
        Requests(table),
        (std::vector<std::string>{
            "SendToService 7 5 '' 00 00 00 09 00 00 00 04 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 1",
            "SendToService 7 7 '' 00 00 00 09 00 00 80 EE 00 00 00 02 00 00 00 0A 00 00 00 0B 00 00 00 01 00 "
            "00 "
            "00 02 00 00 00 03 00 00 00 04 1",
        }));
}

// Each case acts on a service that is opened but unanswered and has one report queued. Afterwards
// a new report and a second answer try to wake it. Only EndGame leaves it able to send.
TEST(CGameServiceTest, StatusZeroNoServiceAndEndGameSilenceIt)
{
    struct Case
    {
        const char* what;
        void (*act)(GameTable&);
    };
    const Case cases[] = {
        {"status 0", [](GameTable& t) { Answer(t, Answer(5, 0)); }},
        {"an answer of 4 bytes", [](GameTable& t) { Answer(t, Answer(5, 1).substr(0, 4)); }},
        {"no service",
         [](GameTable& t) {
             // Opening again with a service id of 0 also drops what the first opening had queued.
             t.sink.serviceId = 0;
             t.Game().ServiceOpen(33003, "Lobby");
         }},
        {"EndGame",
         [](GameTable& t) {
             t.Group().EndGame();
             Answer(t, Answer(5, 1));
         }},
    };
    for (const Case& c : cases) {
        GameTable table(GameOptions{});
        table.Start(true);
        table.Game().ServiceOpen(33003, "Lobby");
        table.Game().ServiceMemberJoined(2, "bob");
        Requests(table);
        c.act(table);
        const std::vector<std::string> during = Requests(table);
        table.Game().ServiceMemberJoined(3, "cy");
        // A good answer that comes too late must not reopen a silenced service.
        Answer(table, Answer(6, 1));
        const std::vector<std::string> after = Requests(table);
        if (std::string(c.what) == "EndGame") {
            // The queued report went unsent; the answer opens the record for later reports only.
            EXPECT_EQ(during, std::vector<std::string>{"SendToService 7 6 '' 00 00 00 05 00 00 00 00 1"});
            // The record is already open under 5, so this report goes at once. The second answer
            // then brings the usual request of type 6 under its own id, 6.
            EXPECT_EQ(after, (std::vector<std::string>{"SendToService 7 2 'cy' 00 00 00 05 00 00 00 03 1",
                                                       "SendToService 7 6 '' 00 00 00 06 00 00 00 01 1"}));
        } else {
            EXPECT_TRUE(after.empty()) << c.what;
        }
        EXPECT_EQ(table.Game().ServiceState(), c.what == std::string("EndGame") ? 1 : 0) << c.what;
    }
}

TEST(CGameServiceTest, EachFormReadsOnlyItsAnswerTypes)
{
    struct Case
    {
        GameOptions options;
        int32_t type;
        bool read;
    };
    // Where the options give an answer type as their third value, only that type is read: with 7,
    // an answer of type 7 counts and those of type 8 and 0 are ignored.
    const Case cases[] = {
        {GameOptions{}, 12, true},
        {GameOptions{33002, GroupForm::FiveDice, 7, false}, 7, true},
        {GameOptions{33002, GroupForm::FiveDice, 7, false}, 8, false},
        {GameOptions{33002, GroupForm::FiveDice, 7, false}, 0, false},
        {GameOptions{33005, GroupForm::Checked, 8, true}, 8, true},
        {GameOptions{33005, GroupForm::Checked, 8, true}, 9, false},
    };
    for (const Case& c : cases) {
        GameTable table(c.options);
        table.Start(true);
        table.Game().ServiceOpen(1, "");
        Requests(table);
        Answer(table, Answer(4, 1), c.type);
        // An answer that is not read leaves the record id at 0.
        EXPECT_EQ(table.Game().RecordId(), c.read ? 4u : 0u) << c.type;
    }
}

TEST(CGameServiceTest, ATextAnswerGoesToTheWholeTable)
{
    GameTable table(GameOptions{33005, GroupForm::Checked, 8, true});
    table.Start(true);
    table.Game().ServiceOpen(33006, "");
    Requests(table);
    // The stream's string: a big-endian 16-bit length and the bytes; one claiming more is not read.
    Answer(table, Answer(4, 1) + std::string("\x00\x02hi", 4), 8);
    // This one claims 9 bytes while 2 follow, so it adds no message and the count below stays at
    // 1.
    Answer(table, Answer(4, 1) + std::string("\x00\x09hi", 4), 8);
    ASSERT_EQ(table.sink.sent.size(), 1u);
    // The first 14 bytes, as 41 characters of hex. The message is little-endian, unlike the
    // service's stream: ED 80 00 00 is the 33005 of the options, 02 00 00 00 the text's length,
    // and 68 69 is "hi".
    EXPECT_EQ(Hex(table.sink.sent[0]).substr(0, 41), "ED 80 00 00 4C 04 00 00 02 00 00 00 68 69");
    EXPECT_EQ(table.hostLog.back().substr(0, 8), "Send 40 ");
}

} // namespace
