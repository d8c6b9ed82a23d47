// The chat input page's logic over a real client place: which request a typed line becomes (the
// bytes the place sends), what the member sees instead, the typing notices, and the limits of the
// text and of a gesture's name.

#include "client/room/input/ChatSendRoad.h"

#include "client/room/input/ChatPageTarget.h"
#include "client/room/tabs/CChatTabPage.h"
#include "tests/client/room/ChatInputTestKit.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using namespace placetest;
using chatinput::RecordingSite;

// What every line that passed the first checks ends with; the typing mark is only withdrawn while
// connected and never on an instant-message page, which has none.
constexpr const char* kPageCleared = "palette cleared | disarmed | text cleared";
constexpr const char* kCleared = "palette cleared | disarmed | text cleared | mark off";

// Puts a ChatSendRoad between a real client place and one recording site. What the road asks of
// the server is read with takeSent, what the member would see with site.take(), and both are
// compared as whole strings, so the order of effects is tested along with their content.
class ChatSendRoadTest : public PlaceFixture
{
public:
    void SetUp() override
    {
        // The base set-up comes first, so that the site is handed the place the fixture works
        // with.
        PlaceFixture::SetUp();
        site.place = place;
    }

    // The frames sent since the last call: place operations from their element id on, other
    // session messages whole.
    std::string takeSent()
    {
        std::string out;
        for (const auto& frame : sent) {
            // A frame starting with 00 0f is a place operation. Its first five bytes are dropped,
            // so the text begins with the acting element's id, such as 00 00 00 64 for the local
            // member 100. The size test comes first because it guards the two byte reads.
            bool operation = frame.size() >= 2 && frame[0] == 0 && frame[1] == 15;
            out += (out.empty() ? "" : " / ") + hexText(operation ? frame.substr(5) : frame);
        }
        // Emptying the list is what lets a test check each step on its own: the next call reports
        // only newer frames.
        sent.clear();
        return out;
    }

    // The place becomes an auditorium (place 1, stage 2, audience 3) whose stage holds the records.
    void enterAuditorium(const std::string& stage, uint16_t count, bool onStage)
    {
        // The caller must keep count equal to the number of records in stage, since the count goes
        // into the group's head and the records follow it as raw bytes.
        resetForEntry(onStage);
        WireWriter w;
        w.u32(1).u16(0x801).str("hall").u8(0).str("Main Hall").u32(3);
        groupHead(w, 2, "stage", 10, 0, count).bytes(stage).u8(0);
        w.u16(0).u16(12).u16(30).str("Row").str("");
        feed(op(100, 3, w.take()));
        // Whatever entering the hall sent or logged is dropped, so a case sees only what its road
        // does.
        sent.clear();
        log.take();
    }
    // Builds one member record; records are joined by adding the strings. The cases use type 0x100
    // for a plain guest and 0x111 for a host.
    static std::string stageWith(uint16_t type, uint32_t id, const std::string& name)
    {
        WireWriter w;
        memberBytes(w.u16(type), id, name);
        return w.take();
    }

    // Each case of a table starts signed on in the standard room with a fresh site.
    void freshRoom()
    {
        // The session lasts over all cases of a table, so signing on happens once, while the room
        // and the site are renewed each time.
        if (!session)
            signOn();
        // The local member outlives a case, so a whisper bar set by an earlier one would leak into
        // the next without this.
        place->myself()->flags().setBits(0);
        enterStandardRoom();
        // A new site also drops switches such as modal, hostId or ownWindowVisible that a case has
        // set. It comes without the fixture's place, which therefore has to be set again.
        site = RecordingSite();
        site.place = place;
    }

    // One object serves as all five of the road's collaborators, so their calls land in a single
    // log in the order they happen.
    RecordingSite site;
};

// Runs OnSend once per row and compares the bytes sent and the log. A room line reads as sender 00
// 00 00 64, operation 00 11, target 00 00 00 01, kind 00 05, length 00 02 with the text 68 69,
// then 00 00 00 00 for an empty data block. The gesture wave makes that block seven bytes long:
// 01, the length 00 04 and four letters.
TEST_F(ChatSendRoadTest, EachLineTakesItsRoad)
{
    struct Case
    {
        const char* what;
        std::function<void(ChatSendRoadTest&)> setup;
        int pageType;
        uint32_t targetId;
        const char* text;
        const char* gesture;
        const char* sent;
        std::string seen;
    };
    // Logged first by each line that gets past the checks for a modal state and for empty content;
    // those two rows expect an empty log.
    const std::string idle = "idle | ";
    const std::string cleared = kCleared;
    // The bar stops room and group lines as well as whispers: nothing is sent, and the member gets
    // a local line instead.
    auto barred = [](ChatSendRoadTest& t) { t.place->myself()->flags().blockWhisper(); };
    auto audience = [](ChatSendRoadTest& t) {
        // The guest stands before the host, so a road that simply took the first member on the
        // stage would address 15 instead of 16.
        t.enterAuditorium(stageWith(0x100, 15, "guest") + stageWith(0x111, 16, "host"), 2, /*onStage=*/false);
        t.site.maySpeak = true;
    };
    const Case cases[] = {
        {"modal: nothing at all", [](ChatSendRoadTest& t) { t.site.modal = true; }, CChatTabPage::kRoomPage,
         1, "hi", "", "", ""},
        {"only spaces and no gesture", nullptr, CChatTabPage::kRoomPage, 1, "   ", "", "", ""},
        {"room page: kind 5 to the place, no echo", nullptr, CChatTabPage::kRoomPage, 1, "  hi  ", "",
         "00 00 00 64 00 11 00 00 00 01 00 05 00 02 68 69 00 00 00 00", idle + cleared},
        {"a gesture with empty text goes with its block", nullptr, CChatTabPage::kRoomPage, 1, " ", "wave",
         "00 00 00 64 00 11 00 00 00 01 00 05 00 00 00 00 00 07 01 00 04 77 61 76 65", idle + cleared},
        {"three spaces become one, a tab stays", nullptr, CChatTabPage::kRoomPage, 1, "a   b\tc", "",
         "00 00 00 64 00 11 00 00 00 01 00 05 00 05 61 20 62 09 63 00 00 00 00", idle + cleared},
        {"group page: kind 5 to the group", nullptr, CChatTabPage::kGamePage, 20, "hi", "",
         "00 00 00 64 00 11 00 00 00 14 00 05 00 02 68 69 00 00 00 00", idle + cleared},
        {"stage page: kind 5 to the first container", nullptr, CChatTabPage::kStagePage, 0, "hi", "",
         "00 00 00 64 00 11 00 00 00 02 00 05 00 02 68 69 00 00 00 00", idle + cleared},
        {"a group no longer in the place: nothing sent, page cleared", nullptr, CChatTabPage::kGroupPage, 99,
         "hi", "", "", idle + cleared},
        {"instant message: whisper, automation notice, echo at once", nullptr, CChatTabPage::kImPage, 11,
         "hi", "wave", "00 05 00 00 00 00 64 00 02 68 69 00 00 00 07 01 00 04 77 61 76 65 00 00 00 0b",
         idle + "load wave 0 | notify 100 me 'hi' 7 4 | line 11 me 'hi (wave)' | " + kPageCleared},
        {"barred: own balloon in the place view and a local line", barred, CChatTabPage::kRoomPage, 1, "hi",
         "wave", "", idle + "load wave 2 | balloon view 75 'hi' 'wave' | line 1 me 'hi (wave)' | " + cleared},
        {"barred in a row: the balloon belongs to the chat window",
         [barred](ChatSendRoadTest& t) {
             // The row flag changes only who shows the balloon: the chat window instead of the
             // place view.
             barred(t);
             t.site.inAuditoriumRow = true;
         },
         CChatTabPage::kGroupPage, 20, "hi", "", "",
         idle + "balloon chat 75 'hi' '' | line 20 me 'hi' | " + cleared},
        {"barred with a gesture that does not load: named, not played", barred, CChatTabPage::kRoomPage, 1,
         "hi", "broken", "",
         idle + "load broken 2 | balloon view 75 'hi' '' | line 1 me 'hi (broken)' | " + cleared},
        {"barred on an IM page: no balloon", barred, CChatTabPage::kImPage, 11, "hi", "", "",
         idle + "line 11 me 'hi' | " + kPageCleared},
        {"barred with the own window hidden: no balloon",
         [barred](ChatSendRoadTest& t) {
             // Hiding the own window removes the balloon but not the local line.
             barred(t);
             t.site.ownWindowVisible = false;
         },
         CChatTabPage::kRoomPage, 1, "hi", "", "", idle + "line 1 me 'hi' | " + cleared},
        {"auditorium audience: to the stored host",
         [audience](ChatSendRoadTest& t) {
             audience(t);
             // Host 16 is on the stage too, so the target 00 00 00 28, which is 40, shows that the
             // stored host comes first. The gesture given here is not sent: the block holds just
             // the two bytes 04 14.
             t.site.hostId = 40;
         },
         CChatTabPage::kRoomPage, 1, "q?", "wave",
         "00 05 00 00 00 00 64 00 02 71 3f 00 00 00 02 04 14 00 00 00 28", idle + cleared},
        {"auditorium audience: to the first host on the stage", audience, CChatTabPage::kRoomPage, 1, "q?",
         "", "00 05 00 00 00 00 64 00 02 71 3f 00 00 00 02 04 14 00 00 00 10", idle + cleared},
        {"auditorium audience without a host: posted box",
         [](ChatSendRoadTest& t) {
             // With only a guest on the stage the question has no receiver. The member gets a box,
             // and the page is cleared all the same.
             t.enterAuditorium(stageWith(0x100, 15, "guest"), 1, /*onStage=*/false);
             t.site.maySpeak = true;
         },
         CChatTabPage::kRoomPage, 1, "q?", "", "", idle + "posted box 323 | " + cleared},
        {"auditorium: on the stage the line goes to the room",
         [](ChatSendRoadTest& t) {
             // On the stage the line is an ordinary kind 5 line to place 1, even though a host is
             // present.
             t.enterAuditorium(stageWith(0x111, 16, "host"), 1, /*onStage=*/true);
             t.site.maySpeak = true;
         },
         CChatTabPage::kRoomPage, 1, "hi", "", "00 00 00 64 00 11 00 00 00 01 00 05 00 02 68 69 00 00 00 00",
         idle + cleared},
    };
    for (const auto& c : cases) {
        freshRoom();
        if (c.setup)
            c.setup(*this);
        // Cleared after the setup, so that anything it logged does not count as the road's doing.
        site.log.clear();
        ChatSendRoad road(site, site, site, site, site, c.pageType, c.targetId);
        road.OnSend(c.text, c.gesture);
        EXPECT_EQ(takeSent(), c.sent) << c.what;
        EXPECT_EQ(site.take(), c.seen) << c.what;
        EXPECT_FALSE(road.Typing().IsTyping()) << c.what;
    }
}

// The line itself goes out before the notice that ends typing: operation 00 11 first, then 00 10,
// which carries no target.
TEST_F(ChatSendRoadTest, SendingEndsTyping)
{
    signOn();
    enterStandardRoom();
    ChatSendRoad road(site, site, site, site, site, CChatTabPage::kRoomPage, 1);
    road.OnChangeText("h");
    EXPECT_EQ(takeSent(), "00 00 00 64 00 0f 00 00 00 01");
    road.OnSend("hi", "");
    EXPECT_EQ(takeSent(), "00 00 00 64 00 11 00 00 00 01 00 05 00 02 68 69 00 00 00 00 / 00 00 00 64 00 10");
    EXPECT_FALSE(road.Typing().IsTyping());
}

// Each row makes three changes: the first letter announces typing, the second is silent, and
// blanks alone count as empty and withdraw it.
TEST_F(ChatSendRoadTest, TypingNotices)
{
    struct Case
    {
        const char* what;
        std::function<void(ChatSendRoadTest&)> setup;
        int pageType;
        uint32_t targetId;
        const char* started;
        const char* seenAtStart;
    };
    // The local member in a two-seat group 30 of the room.
    auto inGroup = [](ChatSendRoadTest& t) {
        auto* group = new TGroup(&t.log, "pair");
        group->setId(30);
        group->setSeatCount(2);
        t.place->list0()->addChild(group);
        // The member leaves the room's list before joining the group, so it never stands under two
        // parents.
        t.place->list0()->removeChild(t.place->myself());
        group->addChild(t.place->myself());
    };
    const Case cases[] = {
        {"room page", nullptr, CChatTabPage::kRoomPage, 1, "00 00 00 64 00 0f 00 00 00 01", "mark on"},
        {"game page", nullptr, CChatTabPage::kGamePage, 20, "00 00 00 64 00 0f 00 00 00 14", "mark on"},
        {"instant-message page", nullptr, CChatTabPage::kImPage, 11, "", ""},
        {"ShowStartTalk off", [](ChatSendRoadTest& t) { t.site.showStartTalk = false; },
         CChatTabPage::kRoomPage, 1, "", ""},
        {"own one-on-one group",
         [inGroup](ChatSendRoadTest& t) {
             inGroup(t);
             // This entry is the only difference from the next row, which does announce. Two seats
             // alone do not make a group a one-on-one.
             t.site.oneOnOnes.insert(30);
         },
         CChatTabPage::kGroupPage, 30, "", ""},
        {"own group that is not a one-on-one", inGroup, CChatTabPage::kGroupPage, 30,
         "00 00 00 64 00 0f 00 00 00 1e", "mark on"},
        {"a group page without its group", nullptr, CChatTabPage::kGroupPage, 99, "", ""},
    };
    for (const auto& c : cases) {
        freshRoom();
        if (c.setup)
            c.setup(*this);
        ChatSendRoad road(site, site, site, site, site, c.pageType, c.targetId);
        road.OnChangeText("a");
        EXPECT_EQ(takeSent(), c.started) << c.what;
        EXPECT_EQ(site.take(), c.seenAtStart) << c.what;
        road.OnChangeText("ab");
        EXPECT_EQ(takeSent(), "") << c.what << ": announced once";
        road.OnChangeText("  ");
        // The stop notice is expected only where a start was sent; an empty started string stands
        // for none.
        EXPECT_EQ(takeSent(), *c.started ? "00 00 00 64 00 10" : "") << c.what << ": emptied";
        // The mark is withdrawn even where it was never put on, as with ShowStartTalk off; only
        // the instant-message page leaves it alone.
        EXPECT_EQ(site.take(), c.pageType == CChatTabPage::kImPage ? "" : "mark off") << c.what;
        EXPECT_FALSE(road.Typing().IsTyping()) << c.what;
    }
}

// Losing the focus while nobody types does nothing, unlike emptying the text, which logs mark off
// regardless. After a real withdrawal the road counts as not typing, so the next change announces
// again.
TEST_F(ChatSendRoadTest, FocusLossWithdrawsTypingOnce)
{
    signOn();
    enterStandardRoom();
    ChatSendRoad road(site, site, site, site, site, CChatTabPage::kRoomPage, 1);
    road.Typing().FocusLost();
    EXPECT_EQ(takeSent(), "");
    EXPECT_EQ(site.take(), "") << "nothing to withdraw";
    road.OnChangeText("a");
    road.Typing().FocusLost();
    EXPECT_EQ(takeSent(), "00 00 00 64 00 0f 00 00 00 01 / 00 00 00 64 00 10");
    EXPECT_EQ(site.take(), "mark on | mark off");
    road.OnChangeText("ab");
    EXPECT_EQ(takeSent(), "00 00 00 64 00 0f 00 00 00 01") << "typing again after the focus came back";
}

// No sign-on happens here, so neither starting nor emptying the text sends a notice or touches the
// mark.
TEST_F(ChatSendRoadTest, NoNoticeWhileNotConnected)
{
    ChatSendRoad road(site, site, site, site, site, CChatTabPage::kRoomPage, 1);
    road.OnChangeText("a");
    road.OnChangeText("");
    EXPECT_EQ(takeSent(), "");
    EXPECT_EQ(site.take(), "");
    ChatSendRoad noPlace(site, site, site, site, site, CChatTabPage::kRoomPage, 1);
    // The place is taken away after the road was built and before the send.
    site.place = nullptr;
    noPlace.OnSend("hi", "");
    EXPECT_EQ(site.take(), std::string("idle | ") + kPageCleared) << "the page is still cleared";
}

// OnChangeText returns the text to write back into the control, or nothing when it may stay.
// Blanks at both ends are left out of the count, so 500 letters with blanks around them pass. A
// two-byte character after 499 letters makes 501 bytes; cutting at 500 would halve it, so the text
// falls back to 499.
TEST_F(ChatSendRoadTest, TextLimitCutsBackToFiveHundredBytes)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::optional<std::string> writtenBack;
        const char* seen;
    };
    const std::string full(500, 'x');
    const Case cases[] = {
        {"500 bytes stay", full, std::nullopt, ""},
        {"the 501st byte", full + "y", full, "info box 203 500"},
        {"blanks around do not count", "  " + full + "\t ", std::nullopt, ""},
        {"a character is not split", std::string(499, 'x') + "\xC3\xA9", std::string(499, 'x'),
         "info box 203 500"},
    };
    // Without a place no typing notice or mark can mix in, and the log shows the limit's box
    // alone.
    site.place = nullptr;
    for (const auto& c : cases) {
        ChatSendRoad road(site, site, site, site, site, CChatTabPage::kRoomPage, 1);
        EXPECT_EQ(road.OnChangeText(c.text), c.writtenBack) << c.what;
        EXPECT_EQ(site.take(), c.seen) << c.what;
    }
}

// Checks both sides of the limit: 254 bytes pass without a word, 255 are refused with a box.
TEST_F(ChatSendRoadTest, GestureNamesUpTo254Bytes)
{
    ChatSendRoad road(site, site, site, site, site, CChatTabPage::kRoomPage, 1);
    EXPECT_TRUE(road.AcceptGestureName(std::string(254, 'g')));
    EXPECT_EQ(site.take(), "");
    EXPECT_FALSE(road.AcceptGestureName(std::string(255, 'g')));
    EXPECT_EQ(site.take(), "box 154");
}

// The room and stage pages find their target with an id of 0, so the page type alone decides
// there, while group and game pages look their id up. An instant-message page has no target
// element, as its lines go out as whispers to a member id.
TEST_F(ChatSendRoadTest, TargetOfEachPageType)
{
    signOn();
    enterStandardRoom();
    EXPECT_EQ(ChatPageTarget(place, CChatTabPage::kRoomPage, 0), place);
    EXPECT_EQ(ChatPageTarget(place, CChatTabPage::kGroupPage, 20), find(20));
    EXPECT_EQ(ChatPageTarget(place, CChatTabPage::kGamePage, 20), find(20));
    EXPECT_EQ(ChatPageTarget(place, CChatTabPage::kStagePage, 0), place->list0());
    EXPECT_EQ(ChatPageTarget(place, CChatTabPage::kImPage, 11), nullptr);
    EXPECT_EQ(ChatPageTarget(place, CChatTabPage::kBroadcastPage, 0), nullptr)
        << "the broadcast page speaks to nothing";
    EXPECT_EQ(ChatPageTarget(nullptr, CChatTabPage::kRoomPage, 0), nullptr);
}

} // namespace
