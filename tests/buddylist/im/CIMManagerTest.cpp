/*
 * Drives CIMManager through its public calls with fakes around it and checks what reaches them.
 * Incoming messages, invitations, lookup answers and delivery failures go into the manager; its
 * effects are read from the link's sent lists, from one journal per window, and from the lists of
 * notices, boxes and conferences kept by the surroundings. Notices and some boxes are posted
 * rather than opened at once, so a test has to call RunPosted before it looks for them. Time moves
 * when a test changes env.now. Tests that need a clean manager for each table row build their own
 * ManagerKit instead of using the fixture's.
 */
#include "tests/buddylist/im/IMFakes.h"

#include "buddylist/im/InstantMessageBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace imtest {
namespace {

// The expected journals spell these numbers out, as in "create 200 Bobby", so a changed value has
// to be changed in those strings too.
constexpr uint32_t kBob = 200;
constexpr uint32_t kCarl = 300;

// Takes ints so that character literals and plain numbers can be mixed in one list without
// narrowing errors. Each value is cut to its low eight bits.
Bytes B(std::initializer_list<int> bytes)
{
    Bytes out;
    for (int b : bytes)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

// GoogleTest builds a new fixture for each test, so windows, pending records and settings do not
// carry over from one test to the next. Inheriting the kit lets tests name manager, link, env and
// windows directly.
class CIMManagerTest : public ::testing::Test, protected ManagerKit
{
protected:
    CIMManagerTest()
    {
        // The away message and email show up again in the automatic answers and their blocks. A
        // ManagerKit that a test builds itself does not get these settings.
        env.settings.SetLastName("ann");
        env.settings.SetAwayMessage("out to lunch");
        env.settings.SetAwayEmail("ann@mail.example");
    }
    // Delivers a message to the signed-on member. The defaults stand for an ordinary message: type
    // 0x101 and an empty block, which is passed with size 0.
    void Receive(uint32_t sender, const std::string& name, const std::string& text, const Bytes& block = {},
                 uint32_t type = 0x101)
    {
        manager.OnMessage(sender, name, type, FakeLink::kMe, 5, text, block.data(),
                          static_cast<uint32_t>(block.size()));
    }
    // Uses the manager's window index as a journal index. That holds only while no window has been
    // closed and no send window has been opened, because journals stay after their windows go and
    // send windows get journals too. Later checks use journals.back() for this reason.
    const Journal& WindowOf(uint32_t member)
    {
        const int index = manager.FindMessageWindow(member);
        // This check does not stop the test; for an index of -1 the at() below throws, since the
        // cast makes it a huge number.
        EXPECT_GE(index, 0) << member;
        return windows.journals.at(static_cast<size_t>(index));
    }
};

TEST_F(CIMManagerTest, MessagesOpenOneConversationPerSenderWithTheFirstLineAbove)
{
    // Gives the member name "bob" a display name. Carl has no entry, so his window shows his
    // member name.
    env.buddies["bob"] = "Bobby";
    // A first message from a Send Message window waits for Bob's answer.
    manager.SendAndRemember(kBob, 5, "hello bob", nullptr, 0, true);
    // FindPending returns the record's index, 0 for the first one, or -1 when the member has none.
    EXPECT_EQ(manager.FindPending(kBob), 0);
    Receive(kBob, "bob", "hi ann");
    Receive(kBob, "bob", "how are you");
    Receive(kCarl, "carl", "hey");
    EXPECT_EQ(manager.GetMessageWindowCount(), 2u);
    // The remembered line is written before Bob's reply, and his second message adds to the same
    // window. Opening the conversation uses up the pending record, which is why FindPending gives
    // -1 below.
    EXPECT_EQ(WindowOf(kBob), (Journal{"create 200 Bobby", "out ann: hello bob", "in Bobby: hi ann",
                                       "in Bobby: how are you"}));
    EXPECT_EQ(WindowOf(kCarl), (Journal{"create 300 carl", "in carl: hey"}));
    EXPECT_EQ(manager.FindPending(kBob), -1);
    // The second conversation window cascades off the first.
    EXPECT_NE(windows.made[1]->x, windows.made[0]->x);
}

TEST_F(CIMManagerTest, AwayAndHiddenAnswerWithTheAutoReplyBlock)
{
    // The expected block is 0, 0, 0, 1, then two strings, each after a two-byte length with the
    // high byte first: the sender's own text "yo" (0, 2) and the away email (0, 16).
    const Bytes block = B({0, 0, 0, 1, 0, 2, 'y', 'o', 0, 16, 'a', 'n', 'n', '@', 'm', 'a', 'i', 'l', '.', 'e', 'x',
                           'a', 'm', 'p', 'l', 'e'});
    struct Case
    {
        // 1 is away and 2 is hidden; 0, used in later tests, is active.
        int presence;
        uint32_t type;
        const char* answer; // null: shown
    };
    // While hidden, type 0x101 gets the automatic answer, but 0x102 and 0x182 open a window as if
    // the member were active.
    const Case cases[] = {
        {1, 0x101, "out to lunch"},
        {2, 0x101, "Sorry, this person is not available"},
        {2, 0x102, nullptr},
        {2, 0x182, nullptr},
    };
    for (const Case& c : cases) {
        manager.CloseAll();
        link.sent.clear();
        // Bob writes in both of the first two rows. Going from 1 to 2 counts as a new absence, so
        // he is answered a second time.
        env.settings.SetInvisible(c.presence);
        Receive(kBob, "bob", "yo", {}, c.type);
        if (c.answer) {
            ASSERT_EQ(link.sent.size(), 1u) << c.presence;
            EXPECT_EQ(link.sent[0].member, kBob);
            EXPECT_EQ(link.sent[0].kind, 5);
            EXPECT_EQ(link.sent[0].text, c.answer);
            EXPECT_EQ(link.sent[0].block, block);
            EXPECT_EQ(manager.GetMessageWindowCount(), 0u);
            // The automatic answer leaves no pending record behind.
            EXPECT_EQ(manager.FindPending(kBob), -1);
        } else {
            EXPECT_TRUE(link.sent.empty()) << std::hex << c.type;
            EXPECT_EQ(windows.journals.back().back(), "in bob: yo");
        }
    }
    // An urgent message is shown although away.
    manager.CloseAll();
    env.settings.SetInvisible(1);
    link.sent.clear();
    Receive(kBob, "bob", "really urgent", imblock::Urgent());
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(windows.journals.back().back(), "in bob: really urgent");
}

// A sender who writes ten times while the member is away hears the away answer once; another
// sender his own once; the same sender again after five minutes, or when the member's absence
// changes.
TEST_F(CIMManagerTest, EachSenderHearsTheAutomaticAnswerOnceAnAbsence)
{
    env.settings.SetInvisible(1);
    // Ten messages from Bob give one answer; with Carl's that makes the two expected below.
    for (int i = 0; i < 10; ++i)
        Receive(kBob, "bob", "are you there " + std::to_string(i));
    Receive(kCarl, "carl", "hey");
    ASSERT_EQ(link.sent.size(), 2u);
    EXPECT_EQ(link.sent[0].member, kBob);
    EXPECT_EQ(link.sent[0].text, "out to lunch");
    EXPECT_EQ(link.sent[1].member, kCarl);

    // env.now counts milliseconds, and the limit is 300000. At 299999 Bob still gets nothing; one
    // more millisecond brings the answer, so the limit itself is included. The unanswered message
    // at 299999 does not restart the count.
    env.now += 5 * 60 * 1000 - 1;
    Receive(kBob, "bob", "still?");
    EXPECT_EQ(link.sent.size(), 2u);
    env.now += 1;
    Receive(kBob, "bob", "still??");
    ASSERT_EQ(link.sent.size(), 3u);
    EXPECT_EQ(link.sent[2].member, kBob);

    // A new away message is a new absence.
    env.settings.SetAwayMessage("in a meeting");
    // The clock has not moved since the third answer, so the changed away message alone accounts
    // for the fourth.
    Receive(kBob, "bob", "and now?");
    ASSERT_EQ(link.sent.size(), 4u);
    EXPECT_EQ(link.sent[3].text, "in a meeting");
    EXPECT_EQ(manager.GetMessageWindowCount(), 0u) << "nothing of it shows";
}

// What comes while away or hidden is answered, not shown, and kept: every line shows, in its
// sender's window and in the order it came, once the member is active again; another member
// signing on here meanwhile never sees them.
TEST_F(CIMManagerTest, LinesAnsweredWhileAwayOrHiddenShowOnceActive)
{
    env.settings.SetInvisible(1);
    Receive(kBob, "bob", "one");
    Receive(kBob, "bob", "two");
    Receive(kCarl, "carl", "hey");
    env.settings.SetInvisible(2);
    Receive(kBob, "bob", "three");
    EXPECT_EQ(link.sent.size(), 3u) << "bob once away, carl once, bob once hidden";
    EXPECT_EQ(manager.GetMessageWindowCount(), 0u);

    env.settings.SetInvisible(0);
    // Lines are sorted to their senders: Bob's "three" came after Carl's "hey" but joins Bob's
    // window.
    manager.ShowHeldMessages();
    ASSERT_EQ(manager.GetMessageWindowCount(), 2u);
    EXPECT_EQ(WindowOf(kBob), (Journal{"create 200 bob", "in bob: one", "in bob: two", "in bob: three"}));
    EXPECT_EQ(WindowOf(kCarl), (Journal{"create 300 carl", "in carl: hey"}));
    manager.ShowHeldMessages();
    // Four entries are the "create" line and the three messages; a repeated showing would add to
    // them.
    EXPECT_EQ(WindowOf(kBob).size(), 4u) << "each line shows once";

    // Active again while signed off: they wait for the connection, which shows them.
    manager.CloseAll();
    env.settings.SetInvisible(1);
    Receive(kBob, "bob", "four");
    manager.SetSignedOn(false);
    env.settings.SetInvisible(0);
    manager.ShowHeldMessages();
    EXPECT_EQ(manager.GetMessageWindowCount(), 0u);
    // Signing on shows the held line by itself, with no further call to ShowHeldMessages, because
    // the presence is already 0.
    manager.SetSignedOn(true);
    ASSERT_EQ(manager.GetMessageWindowCount(), 1u);
    EXPECT_EQ(windows.journals.back(), (Journal{"create 200 bob", "in bob: four"}));

    manager.CloseAll();
    env.settings.SetInvisible(1);
    Receive(kBob, "bob", "for ann only");
    // The name has to change before SetSignedOn, which is where the manager notices another member
    // and drops what it held for the first. The presence goes back to 0 afterwards so that a line
    // still held would show.
    link.ownName = "zoe";
    manager.SetSignedOn(true);
    env.settings.SetInvisible(0);
    manager.ShowHeldMessages();
    EXPECT_EQ(manager.GetMessageWindowCount(), 0u);
}

TEST_F(CIMManagerTest, BlockedSendersAndTheSignedOffStateDropEverything)
{
    struct Case
    {
        const char* what;
        // Mode 1 lets through only names on the allowed list, mode 2 stops names on the
        // not-allowed list, and mode 0 looks at neither. Names match regardless of case and
        // spaces: "B o B" allows "bob".
        int visibility;
        std::vector<std::string> allowed;
        std::vector<std::string> notAllowed;
        bool signedOn;
        bool dropped;
    };
    const Case cases[] = {
        {"mode 1, not allowed", 1, {"carl"}, {}, true, true},
        {"mode 1, allowed (listed in another form)", 1, {"B o B"}, {}, true, false},
        {"mode 1, allowed after someone else", 1, {"carl", "bob"}, {}, true, false},
        {"mode 2, not allowed", 2, {}, {"BOB"}, true, true},
        {"mode 2, not allowed after someone else", 2, {}, {"carl", "bob"}, true, true},
        {"mode 2, someone else not allowed", 2, {}, {"carl"}, true, false},
        {"mode 0 ignores the lists", 0, {}, {"bob"}, true, false},
        {"signed off", 0, {}, {}, false, true},
    };
    // A plain message, an urgent one and an automatic reply take different paths in the manager,
    // and a blocked sender must be stopped on each of them.
    const Bytes forms[] = {{}, imblock::Urgent(), imblock::AutoReply("x", "")};
    for (const Case& c : cases) {
        for (int presence = 0; presence <= 2; ++presence) {
            for (const Bytes& form : forms) {
                // A new kit for every combination, 8 rows by 3 presences by 3 forms, keeps a
                // window or pending record of one from counting as a trace in the next.
                ManagerKit kit;
                kit.manager.SetSignedOn(c.signedOn);
                kit.env.settings.SetInvisible(presence);
                kit.env.visibility = c.visibility;
                for (const std::string& name : c.allowed)
                    kit.env.allowed.Append(name, 0);
                for (const std::string& name : c.notAllowed)
                    kit.env.notAllowed.Append(name, 0);
                // Leaves a pending record for Bob, so that a message which gets through can use it
                // up and an automatic reply has something to answer. The probe itself is cleared
                // from the sent list, or it would look like an answer.
                kit.manager.SendAndRemember(kBob, 5, "probe", nullptr, 0, true);
                kit.link.sent.clear();
                kit.manager.OnMessage(kBob, "bob", 0x101, FakeLink::kMe, 5, "m", form.data(),
                                      static_cast<uint32_t>(form.size()));
                kit.env.RunPosted();
                // Any one trace means the message got through: an answer sent, a window opened, a
                // notice shown or the pending record gone. A dropped message has to leave the
                // record in place as well.
                const bool touched = !kit.link.sent.empty() || kit.manager.GetMessageWindowCount() ||
                                     !kit.env.notices.empty() || kit.manager.FindPending(kBob) < 0;
                EXPECT_EQ(!touched, c.dropped) << c.what << ", presence " << presence << ", block "
                                               << form.size();
            }
        }
    }
}

TEST_F(CIMManagerTest, AwayRepliesOpenTheNoticeOnceASecondAndItsAnswersGoOut)
{
    // With Bob's window open every reply of his is taken; only the spacing holds the second back.
    manager.OpenMessageWindow(kBob, "bob", true, false);
    manager.SendAndRemember(kBob, 5, "are you there", nullptr, 0, true);
    link.sent.clear();
    const Bytes reply = imblock::AutoReply("are you there", "bob@mail.example");
    // The flag picks the reply from the notice: false leaves a message on screen, true sends an
    // email. The text is what the member typed.
    env.awayAnswer = IIMSurroundings::AwayNoticeAnswer{false, "call me"};
    Receive(kBob, "bob", "gone fishing", reply);
    // The second reply comes 400 ms after the first, inside the one-second spacing, so it adds no
    // notice.
    env.now += 400;
    Receive(kBob, "bob", "gone fishing", reply);
    // Nothing opens inside the library's notification.
    EXPECT_TRUE(env.notices.empty());
    // The reply uses up the record at once, before the posted notice runs. The text for the notice
    // has therefore been kept elsewhere by then.
    EXPECT_EQ(manager.FindPending(kBob), -1);
    env.RunPosted();
    // The parts are the sender, his away message and the line of ours that he was answering.
    EXPECT_EQ(env.notices, (std::vector<std::string>{"bob | gone fishing | are you there"}));
    // "Leave message on screen": the urgent form, remembered for the answer.
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].text, "call me");
    EXPECT_EQ(link.sent[0].block, B({0, 0, 0, 2}));
    // The message left on screen makes a new pending record, which the next reply answers.
    EXPECT_EQ(manager.FindPending(kBob), 0);

    // A second later the notice opens again; "Send email" goes to the away address.
    env.now += 1000;
    env.awayAnswer = IIMSurroundings::AwayNoticeAnswer{true, "mail me"};
    Receive(kBob, "bob", "gone fishing", reply);
    env.RunPosted();
    EXPECT_EQ(env.notices.size(), 2u);
    ASSERT_EQ(link.services.size(), 1u);
    EXPECT_EQ(link.services[0].handle, 7330u);
    EXPECT_EQ(link.services[0].code, 2);
    EXPECT_EQ(link.services[0].text, "ann");
    // The body holds two strings with two-byte lengths: the 16 bytes of the away address taken
    // from the reply's block, then the 7 bytes of "mail me".
    EXPECT_EQ(link.services[0].body,
              B({0, 16, 'b', 'o', 'b', '@', 'm', 'a', 'i', 'l', '.', 'e', 'x', 'a', 'm', 'p', 'l', 'e', 0, 7, 'm', 'a',
                 'i', 'l', ' ', 'm', 'e'}));
}

TEST_F(CIMManagerTest, EmailGoesToTheMemberNameWithoutAwayAddressAndNeedsTheService)
{
    manager.SendAndRemember(kBob, 5, "x", nullptr, 0, true);
    env.awayAnswer = IIMSurroundings::AwayNoticeAnswer{true, "hi"};
    // The block's address is empty, so the email body names the member instead: length 3 and
    // "bob", then length 2 and "hi".
    Receive(kBob, "bob", "away", imblock::AutoReply("x", ""));
    env.RunPosted();
    ASSERT_EQ(link.services.size(), 1u);
    EXPECT_EQ(link.services[0].body, B({0, 3, 'b', 'o', 'b', 0, 2, 'h', 'i'}));

    link.emailService = false;
    // With the service off the request is not sent, and the box appears without RunPosted.
    manager.SendEmail("hi", kBob, "bob");
    EXPECT_EQ(link.services.size(), 1u);
    EXPECT_EQ(env.boxes, (std::vector<std::string>{"Email service is currently not active."}));
}

TEST_F(CIMManagerTest, DeliveryFailuresDropThePendingRecord)
{
    // Reason 8 is dropped silently while 3 tells the member in a posted box. The pending record
    // goes in both cases, before any posted work runs.
    for (uint32_t reason : {8u, 3u}) {
        env.boxes.clear();
        manager.SendAndRemember(kBob, 5, "x", nullptr, 0, true);
        manager.OnNotDelivered(kBob, reason);
        EXPECT_EQ(manager.FindPending(kBob), -1);
        env.RunPosted();
        EXPECT_EQ(env.boxes, reason == 8 ? std::vector<std::string>{}
                                         : std::vector<std::string>{"This person is not online right now."});
    }
}

TEST_F(CIMManagerTest, SigningOnUnderAnotherNameClosesEverything)
{
    Receive(kBob, "bob", "hi");
    manager.OpenSendWindow(kCarl, "Carl", "carl");
    manager.SendAndRemember(kCarl, 5, "x", nullptr, 0, true);
    // Signing off and on again under the same name keeps both windows; only the changed name below
    // closes them.
    manager.SetSignedOn(false);
    manager.SetSignedOn(true);
    EXPECT_EQ(manager.GetMessageWindowCount(), 1u);
    EXPECT_EQ(manager.GetSendWindowCount(), 1u);
    link.ownName = "zoe";
    manager.SetSignedOn(true);
    EXPECT_EQ(manager.GetMessageWindowCount(), 0u);
    EXPECT_EQ(manager.GetSendWindowCount(), 0u);
    EXPECT_EQ(manager.FindPending(kCarl), -1);
    // The first journal is Bob's conversation. Its last entry shows that the manager deleted the
    // window rather than just forgetting it.
    EXPECT_EQ(windows.journals[0].back(), "deleted");
}

TEST_F(CIMManagerTest, WindowsThatCloseThemselvesAreNotDeletedHere)
{
    IMessageWindow* window = manager.OpenMessageWindow(kBob, "bob", true, false);
    // With true as the second argument, CloseMessageWindow drops its entry but leaves the object
    // to the caller. The test takes ownership here; a delete by the manager would then free the
    // window twice.
    std::unique_ptr<IMessageWindow> owned(window);
    EXPECT_EQ(manager.CloseMessageWindow(window, true), 0);
    EXPECT_EQ(manager.GetMessageWindowCount(), 0u);
    EXPECT_EQ(windows.journals[0].back(), "close");
    // The window is no longer listed, so a second close finds nothing and returns -1.
    EXPECT_EQ(manager.CloseMessageWindow(window, true), -1);
    // Indexes outside the list, too high or negative, are ignored.
    manager.RemoveMessageWindow(5, false);
    manager.RemoveSendWindow(-1, false);
}

TEST_F(CIMManagerTest, SendingNeedsTheLinkAndTheService)
{
    // This manager was given no link. The error is in the low 16 bits of the result, hence the
    // mask.
    CIMManager idle;
    EXPECT_EQ(idle.Send(kBob, 5, "x") & 0xFFFF, CIMManager::kSendFailed);
    EXPECT_EQ(idle.SendAndRemember(kBob, 5, "x", nullptr, 0, true) & 0xFFFF, CIMManager::kSendFailed);
    EXPECT_EQ(idle.SendFromWindow(kBob, 5, "x") & 0xFFFF, CIMManager::kSendFailed);
    EXPECT_FALSE(idle.SendIM(kBob, "Bob", "bob"));

    // Without a window nothing goes; with one, to the member now signed on under its name.
    EXPECT_EQ(manager.SendFromWindow(kBob, 5, "x"), 0u);
    manager.OpenMessageWindow(kBob, "bob", true, false);
    // The name "bob" now belongs to member 201. The window was opened for 200, but the line goes
    // to 201 and is still written in that window.
    env.current["bob"] = 201;
    EXPECT_EQ(manager.SendFromWindow(kBob, 5, "typed"), 0u);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].member, 201u);
    EXPECT_EQ(windows.journals[0].back(), "out ann: typed");

    env.serviceUp = false;
    // The failure is reported in a box at once, and the sent count stays at 1.
    EXPECT_EQ(manager.SendFromWindow(kBob, 5, "x") & 0xFFFF, CIMManager::kSendFailed);
    EXPECT_EQ(env.boxes, (std::vector<std::string>{"You were disconnected. Please reconnect."}));
    EXPECT_EQ(link.sent.size(), 1u);
}

TEST_F(CIMManagerTest, SendIMActivatesWhatIsOpenElseOpensASendWindow)
{
    EXPECT_TRUE(manager.SendIM(kBob, "Bob", "bob"));
    EXPECT_TRUE(manager.SendIM(kBob, "Bob", "bob"));
    EXPECT_EQ(manager.GetSendWindowCount(), 1u);
    // The first call opens the send window and activates it; the second finds it and only
    // activates it.
    EXPECT_EQ(windows.journals[0], (Journal{"send activate", "send activate"}));
    manager.OpenMessageWindow(kCarl, "carl", true, false);
    // Carl already has a conversation, so that window is activated.
    EXPECT_TRUE(manager.SendIM(kCarl, "Carl", "carl"));
    EXPECT_EQ(windows.journals[1].back(), "activate");
    // Signed off, the call is refused even though Carl's window is still open.
    manager.SetSignedOn(false);
    EXPECT_FALSE(manager.SendIM(kCarl, "Carl", "carl"));
}

TEST_F(CIMManagerTest, LookupAnswersFindTheirSendWindow)
{
    env.buddies["bob"] = "Bobby";
    ISendWindow* first = manager.OpenSendWindow(0, "", "");
    ISendWindow* second = manager.OpenSendWindow(0, "", "");
    // The display name is turned into the member name before the search, so the link is asked for
    // "bob".
    ASSERT_EQ(manager.LookupMember("Bobby", *first), 0u);
    ASSERT_EQ(manager.LookupMember("nobody", *second), 0u);
    ASSERT_EQ(link.searches.size(), 2u);
    EXPECT_EQ(link.searches[0].first, "bob");
    const uint32_t tag1 = link.searches[0].second;
    const uint32_t tag2 = link.searches[1].second;
    // Numbers 0 and 1 belong to the profile and room lookups. OnLookupAnswer returns false for
    // them, leaving them to other code.
    EXPECT_GE(tag1, 2u);
    EXPECT_GE(tag2, 2u);
    EXPECT_NE(tag1, tag2);

    EXPECT_FALSE(manager.OnLookupAnswer(0, 5, "profile"));
    EXPECT_FALSE(manager.OnLookupAnswer(1, 5, "room"));
    // The answers come in reverse order to show that the number, not the order, finds the window.
    // Member 0 with an empty name reports that nobody was found.
    EXPECT_TRUE(manager.OnLookupAnswer(static_cast<uint16_t>(tag2), 0, ""));
    EXPECT_TRUE(manager.OnLookupAnswer(static_cast<uint16_t>(tag1), kBob, "bob"));
    EXPECT_EQ(windows.journals[0], (Journal{"lookup 200 bob"}));
    EXPECT_EQ(windows.journals[1], (Journal{"lookup 0 "}));
    // A successful answer also fills in the member on the manager's entry, which was opened with
    // 0.
    EXPECT_EQ(manager.GetSendWindowEntry(0)->member, kBob);
    // An answer goes once.
    EXPECT_FALSE(manager.OnLookupAnswer(static_cast<uint16_t>(tag1), kBob, "bob"));

    // A search that could not be sent leaves no number an answer could match.
    link.searchResult = 2;
    // The link's error code is passed back unchanged.
    EXPECT_EQ(manager.LookupMember("bob", *first), 2u);
    EXPECT_FALSE(manager.OnLookupAnswer(static_cast<uint16_t>(link.searches.back().second), kBob, "bob"));

    // This window was not opened through the manager, so it has no entry to hold a lookup number
    // and the call fails.
    RecordingSendWindow stranger(windows.journals[0]);
    EXPECT_EQ(manager.LookupMember("x", stranger) & 0xFFFF, CIMManager::kSendFailed);
}

TEST_F(CIMManagerTest, TheAdPlaceOpensOnlyWithExactlyOneWindowUnlessForced)
{
    manager.SetAdBaseUrl("zxbuddy://razerer");
    struct Case
    {
        int windows;
        bool force;
        bool opens;
    };
    const Case cases[] = {{0, false, false}, {1, false, true}, {2, false, false},
                          {0, true, false},  {1, true, true},  {2, true, true}};
    for (const Case& c : cases) {
        manager.CloseAll();
        env.places.clear();
        // Each window needs its own member number, since a second open for the same member could
        // reuse the first window.
        for (int i = 0; i < c.windows; ++i)
            manager.OpenMessageWindow(kBob + i, "m", true, false);
        manager.OpenAdPage(c.force);
        // The page is the base address with "/ad/" added.
        EXPECT_EQ(env.places, c.opens ? std::vector<std::string>{"zxbuddy://razerer/ad/"} : std::vector<std::string>{})
            << c.windows << " " << c.force;
    }
}

TEST_F(CIMManagerTest, InvitationsAreAnsweredByPresenceAndDroppedWhenBlocked)
{
    struct Case
    {
        const char* what;
        int presence;
        // Mode 1 with an empty allowed list, as in the last row, blocks Bob.
        int visibility;
        Bytes answer; // empty: no answer
        const char* conference;
    };
    // An answer starts with 254, 31 and the conference key after its two-byte length. When away,
    // an automatic-reply block follows, holding the away message (length 12) and email (length
    // 16). An ordinary reply instead puts the sender's text in that first place and sends the away
    // message as its text.
    const Case cases[] = {
        {"active", 0, 0, B({254, 31, 0, 2, 'K', '1'}), "invitation K1 join us 200 bob"},
        {"away", 1, 0,
         B({254, 31, 0, 2, 'K', '1', 0, 0, 0, 1, 0, 12, 'o', 'u', 't', ' ', 't', 'o', ' ', 'l', 'u', 'n', 'c', 'h', 0,
            16, 'a', 'n', 'n', '@', 'm', 'a', 'i', 'l', '.', 'e', 'x', 'a', 'm', 'p', 'l', 'e'}),
         "invitation K1 join us 200 bob"},
        {"hidden: shown, not answered", 2, 0, {}, "invitation K1 join us 200 bob"},
        {"blocked", 0, 1, {}, nullptr},
    };
    for (const Case& c : cases) {
        ManagerKit kit;
        kit.env.settings.SetAwayMessage("out to lunch");
        kit.env.settings.SetAwayEmail("ann@mail.example");
        kit.env.settings.SetInvisible(c.presence);
        kit.env.visibility = c.visibility;
        kit.manager.OnInvitation(kBob, "bob", "K1", "join us");
        if (c.answer.empty()) {
            // A hidden member's invitation still reaches the conference list; only the answer is
            // held back.
            EXPECT_TRUE(kit.link.sent.empty()) << c.what;
        } else {
            ASSERT_EQ(kit.link.sent.size(), 1u) << c.what;
            EXPECT_EQ(kit.link.sent[0].text, "") << c.what;
            EXPECT_EQ(kit.link.sent[0].block, c.answer) << c.what;
        }
        EXPECT_EQ(kit.env.conferences,
                  c.conference ? std::vector<std::string>{c.conference} : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(CIMManagerTest, InvitationAnswersWithAndWithoutTheAwayPart)
{
    // With a conversation open the conference takes its place and its lines.
    manager.OpenMessageWindow(kBob, "bob", true, false);
    const Bytes bare = {};
    // An answer with no block accepts the invitation, so there is no notice. The conference joins
    // at Bob's window, index 0, which hands over its lines.
    manager.OnInvitationAnswer(kBob, "bob", "K1", "", bare.data(), 0);
    env.RunPosted();
    EXPECT_TRUE(env.notices.empty());
    EXPECT_EQ(env.conferences, (std::vector<std::string>{"join K1 200 at 0"}));
    EXPECT_EQ(windows.journals[0].back(), "hand over");

    const Bytes away = B({0, 0, 0, 1, 0, 4, 'g', 'o', 'n', 'e', 0, 3, 'b', '@', 'x'});
    // An empty optional stands for a notice closed without a reply. The conference is joined all
    // the same, with "nowhere" because Carl has no window to replace.
    env.awayAnswer.reset();
    manager.OnInvitationAnswer(kCarl, "carl", "K2", "", away.data(), static_cast<uint32_t>(away.size()));
    env.RunPosted();
    // The last part is empty because no line to Carl was remembered.
    EXPECT_EQ(env.notices, (std::vector<std::string>{"carl | gone | "}));
    EXPECT_EQ(env.conferences.back(), "join K2 300 nowhere");
}

TEST_F(CIMManagerTest, TheConferenceStartShowsTheQueuedLinesAndTheInitiator)
{
    struct Case
    {
        const char* initiator;
        const char* notice;
    };
    // Names longer than eight characters are cut to eight and get two dots: "Johnathan1" becomes
    // "Johnatha..", while "Johnatha" fits as it is.
    const Case cases[] = {
        {"Johnathan1", "notice Johnatha.. initiated a conference"},
        {"Johnatha", "notice Johnatha initiated a conference"},
    };
    for (const Case& c : cases) {
        ManagerKit kit;
        // The conversation has to be open before the invitation arrives, as it supplies the
        // earlier line that the conference shows first.
        kit.manager.OpenMessageWindow(kBob, "bob", true, false);
        kit.manager.OnInvitation(kBob, c.initiator, "K", "");
        Journal journal;
        RecordingMessageWindow conference(journal, true);
        kit.manager.FlushConferenceStart(conference);
        EXPECT_EQ(journal, (Journal{"line bob: earlier line #255", c.notice})) << c.initiator;
        // Flushed once: a second start shows no old lines.
        journal.clear();
        // The first flush clears the initiator along with the lines, which leaves the notice with
        // an empty name and two spaces.
        kit.manager.FlushConferenceStart(conference);
        EXPECT_EQ(journal, (Journal{"notice  initiated a conference"}));
        journal.clear();
    }
}

TEST_F(CIMManagerTest, OldVersionRepliesAreAnsweredOnlyForOurOwnInvitations)
{
    // Without a pending record for Bob the reply is ignored: nothing is sent and the status stays
    // empty.
    manager.OnOldVersionReply(kBob, "bob");
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(env.status, "");

    manager.SendAndRemember(kBob, 5, "probe", nullptr, 0, true);
    // Removes the probe, so the single entry checked next is the upgrade message.
    link.sent.clear();
    manager.OnOldVersionReply(kBob, "bob");
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].text, "This is a system message: ann tried to start a conference. Please upgrade your "
                                 "software if you want to enjoy this feature.");
    EXPECT_TRUE(link.sent[0].block.empty());
    EXPECT_EQ(env.status, "bob uses a version that doesn't support the conference feature.");
}

} // namespace
} // namespace imtest
