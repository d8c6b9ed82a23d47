/*
 * Tests the service link from both ends: some tests sign on to the in-process server, others raise
 * the front end's events by hand and need no server. The receivers turn what the link passes on
 * into lines, and boxes collects the texts it would show, so that a test compares strings. Each
 * test calls Init on the link first, and Attach before the events it wants recorded. Server
 * answers and boxes arrive while messages are pumped, so they are waited for; events raised by
 * hand reach the receivers within the call.
 */
#include "buddylist/service/CServiceLink.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "tests/buddylist/service/BuddyServerKit.h"
#include "tests/buddylist/service/RecordingReceivers.h"
#include "testing/support/UiThread.h"
#include "tests/testing/server/SentFrames.h"

using namespace buddytest;

namespace {

// The link is new for each test and shows its boxes through a function that merely stores the
// text, so no test waits for a user.
class CServiceLinkTest : public BuddyServerTest
{
protected:
    void SetUp() override
    {
        BuddyServerTest::SetUp();
        link = std::make_unique<CServiceLink>();
        link->SetBoxShower([this](const std::string& text) { boxes.push_back(text); });
    }
    void TearDown() override
    {
        // A test may already have destroyed the link itself.
        if (link)
            link->Shutdown();
        // The link goes before the base fixture closes the API and stops the server beneath it.
        link.reset();
        BuddyServerTest::TearDown();
        // The limits are static, and kesto's larger ones would otherwise stay in force for the
        // next test.
        TmblNdrStream::setDefaultLimits(TmblNdrLimits::chatClient());
    }
    void Attach()
    {
        // The link is handed plain pointers here. The receivers outlive it because TearDown
        // destroys the link while the fixture's members still exist.
        link->SetMessageReceiver(&receivers);
        receivers.RouteServices(*link);
        link->SetBroadcastReceiver(&receivers);
    }
    // The events the front end raises, as the library's notifications would raise them.
    ZxApiSession& Events() { return ZxApiCallbackSession::Instance(); }

    std::unique_ptr<CServiceLink> link;
    RecordingReceivers receivers;
    std::vector<std::string> boxes;
};

// A data block of the given bytes.
std::string Bytes(std::initializer_list<uint8_t> bytes)
{
    // The length comes from the list, so zero bytes stay in the string; a plain text literal would
    // end at the first one.
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(CServiceLinkTest, SignOnEntersTheBuddyPlaceAndLooksUpItsService)
{
    zxserver::ServerConfig config;
    // The record 0x5001 is what receivers see as 20481, and 327 is the service's number. With this
    // entry the sign-on answers 0.
    config.services.push_back({0x5001, 327, 0, {}});
    StartServer(config);
    ASSERT_TRUE(link->Init(0));
    ASSERT_EQ(link->SignOn("127.0.0.1", "Joe Smith", "secret", CServiceLink::kBuddyPlace), 0u);
    EXPECT_NE(link->GetMyMember(), 0u);
    EXPECT_EQ(link->GetMemberPlaceName(0), "Joe Smith") << "the identity's third text";
    EXPECT_EQ(link->CurrentServer(), "127.0.0.1");
    EXPECT_NE(link->GetMyPlace(), 0u) << "entered";
    // The frames come from what the server received, so this also shows that the link signed on
    // exactly once.
    const auto signOns = zxtest::sentFramesBeginningWith(*server, 1, "00 0b");
    ASSERT_EQ(signOns.size(), 1u);
    EXPECT_NE(signOns[0].find(zxserver::hexText("\x00\x08joesmith" + std::string(1, '\x02'))),
              std::string::npos)
        << signOns[0];
}

TEST_F(CServiceLinkTest, AServerWithoutTheBuddyListServiceAnswers703AfterAGoodConnection)
{
    // The default configuration lists no services, so the lookup after the sign-on finds nothing,
    // while the member's number is already set.
    StartServer();
    ASSERT_TRUE(link->Init(0));
    EXPECT_EQ(link->SignOn("127.0.0.1", "joe", "secret", CServiceLink::kBuddyPlace),
              zxapi::kServiceNotListed);
    EXPECT_NE(link->GetMyMember(), 0u);
}

TEST_F(CServiceLinkTest, AFailedSignOnRestoresTheIdentityText)
{
    StartServer();
    ASSERT_TRUE(link->Init(0));
    // A sign-on puts the member's name into this text, so a known value beforehand shows whether a
    // failure puts it back.
    zxApiSetMyInfo("", "", "before");
    // The port is read while the server runs and used after it has stopped, so that nothing
    // answers there.
    uint16_t port = server->port();
    server->stop();
    link->UsePort(port);
    EXPECT_NE(link->SignOn("127.0.0.1", "joe", "secret", CServiceLink::kBuddyPlace), 0u);
    EXPECT_EQ(link->GetMemberPlaceName(0), "before");
}

TEST_F(CServiceLinkTest, ASignOnStartedDuringASignOnAnswersEight)
{
    StartServer();
    ASSERT_TRUE(link->Init(0));
    uint32_t inner = 0;
    // A message posted before the sign-on is dispatched by its first wait.
    win::test::MessageFn reenter = [&](win::HWND hwnd, win::UINT message, win::WPARAM w, win::LPARAM l) {
        // The window gets other messages too, and one of those must not start the inner sign-on.
        if (message != win::WM_APP)
            return win::DefWindowProc(hwnd, message, w, l);
        inner = link->SignOn("127.0.0.1", "ann", "secret", CServiceLink::kBuddyPlace);
        return win::LRESULT(0);
    };
    win::HWND window = win::test::MakeTopWindow("ServiceLinkReentry", "", &reenter);
    // Posting leaves the message in the queue until the sign-on below waits; sending it would run
    // the handler at once, before there is a sign-on to interrupt.
    win::PostMessage(window, win::WM_APP, 0, 0);
    link->SignOn("127.0.0.1", "joe", "secret", CServiceLink::kBuddyPlace);
    // inner starts at 0, so a handler that never ran fails here as well.
    EXPECT_EQ(inner, zxapi::kEndedByNewerCall);
    // The window was given the address of reenter and has to go before that local variable does.
    win::DestroyWindow(window);
}

TEST_F(CServiceLinkTest, KestosConnectionCarriesLongTextsWhereTheChatClientsRefuses)
{
    StartServer();
    // 513 bytes are one more than the chat client's 512.
    const std::string chatLimitPlusOne(513, 'c');
    {
        // The chat client's limits, as every program has them until it says otherwise.
        ASSERT_EQ(zxApiInit(0), 0u);
        ASSERT_EQ(zxApiOpen("", "", "", nullptr, 0, nullptr), 0u);
        ASSERT_EQ(SignOn("joe"), 0u);
        EXPECT_EQ(zxApiSendToMember(12345, 5, chatLimitPlusOne, nullptr, 0), 1u);
        // The first session ends here, so that the link's Init below starts afresh with kesto's
        // limits.
        zxApiCloseAll();
    }
    ASSERT_TRUE(link->Init(0));
    Attach();
    ASSERT_EQ(link->SignOn("127.0.0.1", "joe", "secret", CServiceLink::kBuddyPlace),
              zxapi::kServiceNotListed);
    // The number is read while joe is the only one signed on through the link, so it cannot be
    // ann's.
    uint32_t joe = link->GetMyMember();
    ASSERT_EQ(zxApiOpen("", "", "", nullptr, 0, nullptr), 0u);
    // Ann comes in through the second place under another name for the same machine, and joe stays
    // signed on to receive her message.
    ASSERT_EQ(SignOn("ann", "localhost"), 0u);
    const std::string text(20000, 't');
    const uint8_t block[] = {0};
    ASSERT_EQ(link->SendToMember(joe, 5, text, block, 1), 0u);
    ASSERT_TRUE(Until([&] { return !receivers.lines.empty(); }));
    // The quoted line is the expected one with an empty text, 31 characters long, so with the text
    // it has 20031. Comparing sizes keeps a failure from printing the whole text.
    EXPECT_EQ(receivers.lines.front().size(),
              std::string("message 101 ann 258 100 5  [00]").size() + text.size());
}

TEST_F(CServiceLinkTest, TheBuddyListServiceGreetsAndAnswersThroughTheLink)
{
    zxserver::ServerConfig config;
    config.services.push_back({0x5001, 327, 0, {}});
    StartServer(config);
    places->model()->setBuddyListService(0x5001);
    // Carol is at play with the value 40, which returns as the bytes 00 00 00 28 after her name in
    // the answer below. Dave is not, and his name comes in the second list.
    places->model()->buddyList().play("carol", 40);
    ASSERT_TRUE(link->Init(0));
    Attach();
    ASSERT_EQ(link->SignOn("127.0.0.1", "joe", "secret", CServiceLink::kBuddyPlace), 0u);
    ASSERT_TRUE(Until([&] { return !receivers.lines.empty(); }));
    EXPECT_EQ(receivers.lines.front(), "service data 20481 327 104  [] 0");
    // The greeting is removed, or the next wait would end on it.
    receivers.lines.clear();
    // Full state: visible, watching carol and dave, blocking nobody.
    const std::string state =
        Bytes({0, 0, 0, 1, 1, 0, 2, 0, 5}) + "carol" + Bytes({0, 4}) + "dave" + Bytes({1, 0, 0});
    // The state holds zero bytes, so its size goes along. Each name follows its length in two
    // bytes: 0, 5 for carol and 0, 4 for dave.
    ASSERT_EQ(link->SendToService(0x5001, 'S', "", reinterpret_cast<const uint8_t*>(state.data()),
                                  static_cast<uint32_t>(state.size()), 0),
              0u);
    ASSERT_TRUE(Until([&] { return !receivers.lines.empty(); }));
    EXPECT_EQ(
        receivers.lines.front(),
        "service data 20481 327 117  [00 01 00 05 63 61 72 6f 6c 00 00 00 28 00 01 00 04 64 61 76 65] 0");
}

TEST_F(CServiceLinkTest, TheListStoreAsksStoresAndSendsBackALongList)
{
    zxserver::ServerConfig config;
    config.services.push_back({0x5005, 335, 0, {}});
    StartServer(config);
    places->model()->setListStoreService(0x5005);
    ASSERT_TRUE(link->Init(0));
    Attach();
    // This server lists service 335 but not 327, so the sign-on's answer is not checked; the
    // connection serves the list store all the same.
    link->SignOn("127.0.0.1", "joe", "secret", CServiceLink::kBuddyPlace);
    ASSERT_EQ(link->SendToService(0x5005, 1, "", nullptr, 0, 0), 0u);
    ASSERT_TRUE(Until([&] { return !receivers.lines.empty(); }));
    // The last number, 7, is the extra value of the answer, and the list goes back with the same
    // 7.
    EXPECT_EQ(receivers.lines.front(), "service data 20485 335 3  [] 7");
    std::string list = "0\n[List]\n";
    while (list.size() < 20000)
        list += "P Joe;Smith joesmith 0\n";
    ASSERT_EQ(link->SendToService(0x5005, 2, list, nullptr, 0, 7), 0u);
    // Storing is watched in the model itself, since the list must be there before it can be sent
    // back.
    ASSERT_TRUE(Until([&] { return places->model()->listStore().stored("joe") != nullptr; }));
    receivers.lines.clear();
    places->model()->listStore().sendStored("joe");
    ASSERT_TRUE(Until([&] { return !receivers.lines.empty(); }));
    EXPECT_EQ(receivers.lines.front(), "service data 20485 335 4 " + list + " [] 0");
}

TEST_F(CServiceLinkTest, MemberMessagesGoByTheirBlockHead)
{
    ASSERT_TRUE(link->Init(0));
    Attach();
    // The key is written with its length in two bytes, 0 and 3, before its three characters.
    const std::string key = Bytes({0x00, 0x03}) + "k;1";
    struct Case
    {
        // The first byte decides: 0, 1 or no block at all gives an ordinary message, 5 an old
        // version's reply, and 254 leaves the choice to the second byte, with 30 an invitation and
        // 31 an answer. The other heads here, 254 with 29 and 7 with 30, are dropped.
        std::string block;
        std::string line; // empty: dropped
    } cases[] = {
        {Bytes({0}), "message 7 ann 256 9 5 hi [00]"},
        {Bytes({1, 4}), "message 7 ann 256 9 5 hi [01 04]"},
        {Bytes({5, 77}), "old version 7 ann"},
        {Bytes({5}), "old version 7 ann"},
        {Bytes({254, 30}) + key, "invitation 0 7 ann k;1 hi"},
        {Bytes({254, 31}) + key + Bytes({9}), "answer 7 ann k;1 hi 9"},
        {Bytes({254, 31}) + key, "answer 7 ann k;1 hi end"},
        {Bytes({254, 29}) + key, ""},
        {Bytes({7, 30}), ""},
        {"", "message 7 ann 256 9 5 hi []"},
    };
    for (const Case& c : cases) {
        receivers.lines.clear();
        Events().Message(7, "ann", 256, 9, 5, "hi", reinterpret_cast<const uint8_t*>(c.block.data()),
                         static_cast<uint32_t>(c.block.size()));
        // A dropped block expects an empty list, so a stray line fails the case as well as a
        // missing one.
        std::vector<std::string> want;
        if (!c.line.empty())
            want.push_back(c.line);
        EXPECT_EQ(receivers.lines, want)
            << Hex(reinterpret_cast<const uint8_t*>(c.block.data()), c.block.size());
    }
}

TEST_F(CServiceLinkTest, ASearchMatchesIgnoringCaseAndBlanksOrEndsWithOneNotFoundBox)
{
    ASSERT_TRUE(link->Init(0));
    Attach();
    link->SendWithText(40, "Joe Smith", 0, 1, 0);
    Events().LocateResult({2, 1, 0, 0, "ann", "", "", 5, "", 0});
    // Entry 1 of 2 has another name and leaves the search open. Entry 2 matches, because "Joe
    // Smith" without case and blanks is "joesmith".
    Events().LocateResult({2, 2, 0, 0, "joesmith", "", "", 6, "", 0});
    EXPECT_EQ(receivers.lines, std::vector<std::string>{"member info 2 2 0 joesmith 6"});
    Events().LocateResult({2, 2, 0, 0, "joesmith", "", "", 6, "", 0});
    EXPECT_EQ(receivers.lines.size(), 1u) << "answered once";

    link->SendWithText(1, "Nobody Here", 0, 1, 77);
    // A count of 0 ends the search without a match; the repeat finds no search open and must not
    // bring a second box.
    Events().LocateResult({0, 0, 77, 0, "", "", "", 0, "", 0});
    Events().LocateResult({0, 0, 77, 0, "", "", "", 0, "", 0});
    EXPECT_TRUE(boxes.empty()) << "not inside the notification";
    ASSERT_TRUE(Until([&] { return !boxes.empty(); }));
    // Messages still waiting are handled first, so that a second box would have shown by now.
    pump->settle();
    EXPECT_EQ(boxes, std::vector<std::string>{"Could not find: nobody here\nUser is not on line!"});
}

// Searches carry a tag (shown or gone to, a message window's lookup); the place echoes it. An
// answer still on the way for an earlier search must not pass for the current one's.
TEST_F(CServiceLinkTest, AnEarlierSearchsAnswerNeitherAnswersNorEndsTheCurrentSearch)
{
    ASSERT_TRUE(link->Init(0));
    Attach();
    link->SendWithText(40, "Joe Smith", 0, 1, 1);
    link->SendWithText(40, "Joe Smith", 0, 1, 0);
    // The name matches but the tag is 1, and the second search, with tag 0, has replaced that one.
    Events().LocateResult({1, 1, 1, 0, "joesmith", "", "", 6, "", 0});
    EXPECT_TRUE(receivers.lines.empty()) << "the member gone to, though asked to be shown";
    Events().LocateResult({1, 1, 0, 0, "joesmith", "", "", 6, "", 0});
    EXPECT_EQ(receivers.lines, std::vector<std::string>{"member info 1 1 0 joesmith 6"});

    link->SendWithText(40, "Bob", 0, 1, 5);
    link->SendWithText(40, "Ann", 0, 1, 0);
    // This is the last entry of Bob's search. Taken for Ann's, it would end her search with a
    // not-found box.
    Events().LocateResult({1, 1, 5, 0, "bob", "", "", 7, "", 0});
    Events().LocateResult({1, 1, 0, 0, "ann", "", "", 8, "", 0});
    pump->settle();
    EXPECT_TRUE(boxes.empty()) << "Ann not found, by Bob's search";
    EXPECT_EQ(receivers.lines.back(), "member info 1 1 0 ann 8");
}

TEST_F(CServiceLinkTest, ServiceEventsReachTheirReceiversWithEveryValue)
{
    ASSERT_TRUE(link->Init(0));
    Attach();
    const uint8_t data[] = {1, 2, 3};
    // The receiver is chosen by the low 16 bits of the number: 0x10147 becomes 0x0147, which is
    // 327. The code 'o' is recorded as 111.
    Events().ServiceData(0x5001, 0x10147, 'o', "text", data, 3, 99);
    Events().ServiceUp(0x5002, 335);
    Events().ServiceDown(0x5002, 335);
    // The reason is cut to 16 bits in the same way, so 0x100e0 arrives as 224. The lost connection
    // after it adds no line.
    Events().Disconnected("server.test", 0x100e0, 4);
    Events().ConnectionLost("server.test", 244);
    Events().RequestDone(12, 3);
    const uint8_t b1[] = {0xa1}, b2[] = {0xb2, 0xb3}, b3[] = {0xc4};
    Events().Broadcast({{"one", "two", "three"}, b1, 1, {4, 5, 6, 7, 8}, b2, 2, {9, 10, 11, 12}, b3, 1});
    EXPECT_EQ(receivers.lines, (std::vector<std::string>{
                                   "service data 20481 327 111 text [01 02 03] 99",
                                   "service ready 20482 335",
                                   "service lost 20482 335",
                                   "service error server.test 224",
                                   "not delivered 12 3",
                                   "broadcast one|two|three|a1 4 5 6 7 8|b2 b3 9 10 11 12|c4",
                               }));
}

TEST_F(CServiceLinkTest, AServerNoticeIsShownCutAt1023BytesAfterTheNotificationReturned)
{
    ASSERT_TRUE(link->Init(0));
    std::string notice(1021, 'n');
    notice += "\xc3\xa9\xc3\xa9"; // the cut would fall inside the second character
    notice += std::string(475, 'm');
    Events().Notice(notice.c_str());
    Events().Notice("second");
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(Until([&] { return boxes.size() == 2; }));
    // 1021 letters and one two-byte character make exactly 1023 bytes, so the text ends on a whole
    // character.
    EXPECT_EQ(boxes[0], std::string(1021, 'n') + "\xc3\xa9");
    EXPECT_EQ(boxes[1], "second");
}

TEST_F(CServiceLinkTest, CallbacksAfterTheLinkIsGoneDoNothing)
{
    ASSERT_TRUE(link->Init(0));
    Attach();
    // The link is destroyed without Shutdown while the front end's session stays open, so the
    // events below are raised with no link behind them.
    link.reset();
    Events().ServiceUp(1, 327);
    Events().Notice("late");
    EXPECT_TRUE(receivers.lines.empty());
    zxApiCloseAll();
}

} // namespace
