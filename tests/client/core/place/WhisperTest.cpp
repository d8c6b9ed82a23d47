// Whispers by block type and control subtype, the flood timers on the virtual clock, request
// answers through their chain, broadcasts by kind, and the smaller notice events.

#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CMsgBlock.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/base/Clock.h"
#include "platform/controls/FileDialogs.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>

namespace {

using coretest::CoreTest;

// The default type 0x100 fails the staff test, so a test that needs staff has to pass 0x111 or
// 0x112. The address stays as the record's default, which the client treats as not attested.
ZxMemberRef Sender(uint32_t id, uint32_t type = 0x100, const std::string& name = "Ann")
{
    ZxMemberRef ref;
    ref.id = id;
    ref.type = type;
    ref.name = name;
    return ref;
}

// A sender whose address the server attests: its four bytes as they travel.
ZxMemberRef SenderAt(uint32_t id, std::initializer_list<uint8_t> address)
{
    ZxMemberRef ref = Sender(id);
    // Copying the bytes, rather than building an integer, keeps 10, 0, 0, 7 in that order in
    // memory on any byte order. The list must hold at least four bytes, since the copy does not
    // look at its length.
    std::memcpy(&ref.address, std::data(address), 4);
    return ref;
}

// The first byte picks the handler. For type 4 the second byte is the control subtype, and for
// type 6 the third byte tells an offer (0) from the transfer's other packets.
TmblBuffer Block(std::initializer_list<uint8_t> bytes)
{
    std::vector<uint8_t> b(bytes);
    // The buffer has to own a copy, because the vector is destroyed when this function returns.
    return TmblBuffer(static_cast<uint32_t>(b.size()), b.data(), /*copy=*/true);
}

// Each test feeds whispers or other events straight into the place and compares the recorded
// calls. Many outcomes depend on how much virtual time has passed since the last signal, so the
// clock steps between calls are as much a part of a test as the calls themselves.
class WhisperTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // These four are questions the client asks while it decides. Their answers steer the
        // result, but their calls would only clutter the expected strings.
        fakes.quiet.push_back("IsIgnored");
        fakes.quiet.push_back("HasIdentityWindow");
        fakes.quiet.push_back("VoiceCallRunning");
        fakes.quiet.push_back("FileSessionRunning");
    }

    // Boxes are posted and appear only when RunPosted() runs, so reading the log before it would
    // miss them. Emptying the log first keeps the effects of earlier steps out of the result.
    std::string Whisper(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                        const std::string& second = "Ann Real")
    {
        fakes.Take();
        Place().whispered(sender, text, data, second);
        RunPosted();
        return fakes.Take();
    }
};

TEST_F(WhisperTest, BlockTypesReachTheirHandlers)
{
    // With an identity window present, the type 3 block has somewhere to go.
    fakes.answers["HasIdentityWindow"] = true;
    struct Case
    {
        TmblBuffer data;
        const char* effects;
    };
    // An empty block and type 1 both count as an instant message, and the block's length is passed
    // on. Types 5 and 9 do nothing. The type 6 row uses 2 as its third byte, so it is not an offer
    // and does not start the peer timer. The clock stands still over all rows.
    const Case cases[] = {
        {Block({}),
         "OnPrivateMessage(7, \"Ann\", \"hello\", 0 bytes, \"Ann\") | NotifySay(7, \"Ann\", \"hello\", 0 "
         "bytes, 4)"},
        {Block({1, 0}),
         "OnPrivateMessage(7, \"Ann\", \"hello\", 2 bytes, \"Ann\") | NotifySay(7, \"Ann\", \"hello\", "
         "2 bytes, 4)"},
        {Block({3, 0, 9}), "GiveIdentityData(7, 3 bytes)"},
        {Block({5, 0}), ""},
        {Block({6, 1, 2, 0}), "OnWhisperData(7, \"Ann\", 4 bytes)"},
        {Block({9, 0}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Whisper(Sender(7), "hello", c.data), c.effects) << c.data.length();
}

TEST_F(WhisperTest, DisplayNameIsTheSecondTextWhenNamesAreShown)
{
    // With this set, the second text "Ann Real" becomes the shown name in both calls.
    // OnPrivateMessage still gets the sender's own name "Ann" beside it.
    app->m_signOn.namesDisplay = 1;
    EXPECT_EQ(Whisper(Sender(7), "hi", Block({})),
              "OnPrivateMessage(7, \"Ann\", \"hi\", 0 bytes, \"Ann Real\") | NotifySay(7, \"Ann Real\", "
              "\"hi\", 0 bytes, 4)");
}

TEST_F(WhisperTest, IgnoredSendersAndAwayAnswers)
{
    // Ignoring a sender covers more than text: the second whisper is an in-place transfer offer,
    // and it is dropped too.
    fakes.answers["IsIgnored"] = true;
    EXPECT_EQ(Whisper(Sender(7), "hi", Block({})), "");
    EXPECT_EQ(Whisper(Sender(7), "", Block({6, 1, 0})), "");
    fakes.answers["IsIgnored"] = false;

    CAppSettings& settings = app->GetSettings();
    // From here on the member counts as away, and the next settings decide whether a message is
    // answered, shown or both.
    settings.IgnoreAllIMs = 1;
    settings.AwayMsg = "";
    settings.ShowImsWhenAway = 1;
    // No away text: neither answered nor shown.
    EXPECT_EQ(Whisper(Sender(7), "hi", Block({})), "");
    settings.AwayMsg = "Out";
    settings.ShowImsWhenAway = 0;
    // The away answer goes out (not signed on here: nothing to see of it) and the text is not shown.
    EXPECT_EQ(Whisper(Sender(7), "hi", Block({})), "");
    // The away answer just given started the timer, so a full second has to pass before the next
    // message is taken.
    win::clock::Advance(1000);
    settings.ShowImsWhenAway = 1;
    EXPECT_EQ(
        Whisper(Sender(7), "hi", Block({})),
        "OnPrivateMessage(7, \"Ann\", \"hi\", 0 bytes, \"Ann\") | NotifySay(7, \"Ann\", \"hi\", 0 bytes, 4)");
    // Within the away timer's second: dropped, and the refusal sets the timer again.
    win::clock::Advance(600);
    EXPECT_EQ(Whisper(Sender(7), "hi", Block({})), "");
    win::clock::Advance(600);
    // This message comes 1200 ms after the one that was shown, but only 600 ms after the refused
    // one. It is dropped because the refusal restarted the second.
    EXPECT_EQ(Whisper(Sender(7), "hi", Block({})), "");
    win::clock::Advance(1000);
    // Exactly 1000 ms after the last refusal is enough. The text itself was checked above, so any
    // output will do here.
    EXPECT_NE(Whisper(Sender(7), "hi", Block({})), "");
}

TEST_F(WhisperTest, ControlSubtypesHonourStaffAndOwnIdTests)
{
    // The local member's id is 0 here: a sender with id 0 is "itself".
    const uint32_t me = 0;
    // The rows use this type and 0x112 as staff; 0x100 is an ordinary member.
    const uint32_t staff = 0x111;
    struct Case
    {
        uint8_t subtype;
        uint32_t senderId;
        uint32_t senderType;
        const char* effects;
    };
    // Most subtypes check who sent them. Subtypes 1 and 2 act only when the sender is both staff
    // and the member itself, and they send the text "0" with a two-byte block rather than the
    // whisper's own. Subtype 9 splits: from another staff member it shows the host box, from the
    // member itself it sends. Subtypes 11 and 21 to 23 pass the text and the whole four-byte block
    // on without a staff test. Subtype 4 takes its two values from the bytes after the subtype,
    // hence SetSpeaker(1, 2).
    const Case cases[] = {
        {1, me, staff, "NotifySend(0, \"Ann\", \"0\", 2 bytes, 4, 0)"},
        {1, 5, staff, ""},  // not itself
        {1, me, 0x100, ""}, // not staff
        {2, me, staff, "NotifySend(0, \"Ann\", \"0\", 2 bytes, 4, 0)"},
        {3, 5, staff, "OpenInvitation(\"Lobby\", \"Ann Real\")"},
        {3, 5, 0x100, ""},
        {4, 5, 0x112, "SetSpeaker(1, 2)"},
        {5, 5, staff, "SetSpeaker(0, 0)"},
        {7, 5, staff, "AddInteractionItem(5, \"Lobby\")"},
        {9, 5, staff, "box:  You are not configured as a host."},
        {9, me, staff, "NotifySend(0, \"Ann\", \"0\", 2 bytes, 4, 0)"},
        {10, 5, staff, ""},
        {11, 5, 0x100, "NotifySend(5, \"Ann\", \"Lobby\", 4 bytes, 4, 0)"}, // no staff test, own block
        {21, 5, 0x100, "NotifySend(5, \"Ann\", \"Lobby\", 4 bytes, 4, 0)"},
        {22, 5, 0x100, "NotifySend(5, \"Ann\", \"Lobby\", 4 bytes, 4, 0)"},
        {23, 5, 0x100, "NotifySend(5, \"Ann\", \"Lobby\", 4 bytes, 4, 0)"},
        {12, me, staff, "box:  The Event Transcript service is not available."},
        {6, me, staff, ""},
        {15, me, staff, ""},
        {24, me, staff, ""},
        {20, 5, 0x100, ""}, // the local member is not stage staff in the room
    };
    for (const Case& c : cases) {
        // Without this step the control timer would drop each row after an accepted one, and the
        // rows that expect nothing would pass for the wrong reason.
        win::clock::Advance(1000);
        EXPECT_EQ(Whisper(Sender(c.senderId, c.senderType), "Lobby", Block({4, c.subtype, 1, 2})), c.effects)
            << int(c.subtype) << " from " << c.senderId << " type " << c.senderType;
    }
}

TEST_F(WhisperTest, FloodTimersOnTheVirtualClock)
{
    // Two control whispers 500 ms apart: the second is dropped; one 1200 ms after it passes.
    const TmblBuffer control = Block({4, 5});
    // The first whisper passes and starts the timer at 0 ms.
    EXPECT_EQ(Whisper(Sender(5, 0x111), "", control), "SetSpeaker(0, 0)");
    win::clock::Advance(500);
    EXPECT_EQ(Whisper(Sender(5, 0x111), "", control), "");
    win::clock::Advance(900);
    // This is 1400 ms after the accepted whisper but 900 ms after the refused one, so it still
    // falls within the second. A sender who keeps repeating stays blocked until it pauses.
    EXPECT_EQ(Whisper(Sender(5, 0x111), "", control), ""); // the refusal set the timer again
    win::clock::Advance(1200);
    EXPECT_EQ(Whisper(Sender(5, 0x111), "", control), "SetSpeaker(0, 0)");
}

TEST_F(WhisperTest, PeerTimerIsSharedAndItsExceptions)
{
    // The accepted call is what starts the timer; the declined one further down shows the
    // difference.
    fakes.answers["RunIncomingCallDialog"] = true;
    EXPECT_EQ(Whisper(Sender(7), "10.0.0.7", Block({7, 0})),
              "RunIncomingCallDialog(\"Ann\") | StartVoiceCall(7, \"Ann\", \"10.0.0.7\")");
    // A file offer 300 ms after a call is dropped.
    win::clock::Advance(300);
    // The offer is well formed and would be asked about at another time. It is dropped because
    // calls and files share one timer.
    EXPECT_EQ(Whisper(Sender(7), "10.0.0.7;a.txt;10", Block({8, 0})), "");

    // A declined call leaves the timer: an offer right after it is taken.
    win::clock::Advance(2000);
    fakes.answers["RunIncomingCallDialog"] = false;
    EXPECT_EQ(Whisper(Sender(7), "10.0.0.7", Block({7, 0})), "RunIncomingCallDialog(\"Ann\")");
    win::clock::Advance(10);
    // The size field is missing, so no dialog opens.
    EXPECT_EQ(Whisper(Sender(7), "10.0.0.7;a.txt", Block({8, 0})), ""); // malformed: dropped, timer kept
    win::clock::Advance(10);
    fakes.answers["RunReceiveFileDialog"] = false;
    // This is 20 ms after the declined call. That the dialog opens proves that neither the
    // declined call nor the malformed offer started the timer.
    EXPECT_EQ(Whisper(Sender(7), "10.0.0.7;a.txt;10", Block({8, 0})), "RunReceiveFileDialog(\"Ann\")");

    // An in-place OFFER sets the timer; the transfer's other packets 10 ms later pass and
    // leave it; another OFFER within the second is dropped.
    win::clock::Advance(2000);
    // The third byte 0 marks the offer, which is the only one of these packets that is held to the
    // timer.
    EXPECT_EQ(Whisper(Sender(7), "", Block({6, 1, 0})), "OnWhisperData(7, \"Ann\", 3 bytes)");
    win::clock::Advance(10);
    EXPECT_EQ(Whisper(Sender(7), "", Block({6, 1, 2})), "OnWhisperData(7, \"Ann\", 3 bytes)");
    EXPECT_EQ(Whisper(Sender(7), "", Block({6, 1, 0})), "");
    // Calls are dropped when all calls are ignored.
    win::clock::Advance(2000);
    app->GetSettings().IgnoreAllCalls = 1;
    // The dialog would accept if it were asked, so the empty result shows the call is dropped
    // before the question.
    fakes.answers["RunIncomingCallDialog"] = true;
    EXPECT_EQ(Whisper(Sender(7), "10.0.0.7", Block({7, 0})), "");
}

// A running call or transfer takes its partner's signals however soon they follow the offer it
// accepted: the caller's failure notice comes within the second when both connections fail at
// once, and dropped it left the called side connecting for ever. They still set the timer, so a
// new offer without a running dialog right after is dropped.
TEST_F(WhisperTest, ARunningCallOrTransferTakesItsPartnersSignalsWithinTheSecond)
{
    // The running field names the question whose answer is switched on and off during a row. The
    // offer text starts the call or transfer, text is what the partner sends afterwards, and given
    // is the call that hands it over.
    struct Case
    {
        const char* running;
        uint8_t type;
        const char* text;
        const char* offerText;
        const char* given;
    };
    const Case cases[] = {
        {"VoiceCallRunning", 7, "", "10.0.0.7", "GiveToVoiceCall(7, \"Ann\", 2 bytes, \"\")"},
        {"VoiceCallRunning", 7, "10.0.0.7", "10.0.0.7", "GiveToVoiceCall(7, \"Ann\", 2 bytes, \"10.0.0.7\")"},
        {"FileSessionRunning", 8, "", "10.0.0.7;a.txt;10", "GiveToFileSession(7, \"Ann\", \"\", 2 bytes)"},
    };
    fakes.answers["RunIncomingCallDialog"] = true;
    fakes.answers["RunReceiveFileDialog"] = true;
    fakes.texts["SafeFileName"] = "a.txt";
    app->m_downloadFolder = folder.path();
    // An accepted file offer goes on to ask where to save. The script agrees to the proposed name,
    // so the offer gets through and starts the timer.
    win::SetFileDialogScript([](const win::FileDialogShown& shown) {
        win::FileDialogAnswer answer;
        answer.name = shown.name;
        return answer;
    });
    for (const Case& c : cases) {
        win::clock::Advance(2000);
        // Nothing may be running yet, or the offer would be handed to the running call or transfer
        // instead of being asked about.
        fakes.answers[c.running] = false;
        EXPECT_NE(Whisper(Sender(7), c.offerText, Block({c.type, 1})), "") << c.text;
        fakes.answers[c.running] = true;
        // Two signals, 10 and 20 ms after the offer: the second proves that the timer set by the
        // first does not hold back a running partner either.
        for (int i = 0; i < 2; ++i) {
            win::clock::Advance(10);
            EXPECT_EQ(Whisper(Sender(7), c.text, Block({c.type, 1})), c.given) << i << " " << c.text;
        }
        fakes.answers[c.running] = false;
        win::clock::Advance(10);
        // Now nothing runs, so the same text is a new offer again. It comes 30 ms after the first
        // one and is dropped.
        EXPECT_EQ(Whisper(Sender(7), c.offerText, Block({c.type, 1})), "") << c.text;
    }
    // The script outlives the test unless it is taken away, and would then answer the dialogs of
    // later tests.
    win::SetFileDialogScript(nullptr);
}

// A signal that does not name the sender's own plain address, or an offer that is not
// "address;name;size", asks nothing and leaves the peer timer.
TEST_F(WhisperTest, MalformedCallAndFileSignalsAskNothing)
{
    // A call would be accepted and a file declined, so a row that passes the checks shows its
    // dialog and a row that fails them shows nothing.
    fakes.answers["RunIncomingCallDialog"] = true;
    fakes.answers["RunReceiveFileDialog"] = false;
    struct Case
    {
        ZxMemberRef sender;
        uint8_t type;
        const char* text;
        const char* effects;
    };
    const Case cases[] = {
        {Sender(7), 7, "", ""},
        {Sender(7), 7, "call", ""},
        {Sender(7), 7, "224.0.0.1", ""},
        {SenderAt(7, {10, 0, 0, 7}), 7, "10.0.0.8", ""},
        {Sender(7), 8, "10.0.0.7", ""},
        {Sender(7), 8, "a.txt;10;10.0.0.7", ""},
        {Sender(7), 8, "10.0.0.7;a.txt;0", ""},
        {Sender(7), 8, "10.0.0.7;a.txt;10x", ""},
        {SenderAt(7, {10, 0, 0, 7}), 8, "10.0.0.9;a.txt;10", ""},
        {SenderAt(7, {10, 0, 0, 7}), 8, "10.0.0.7;a.txt;10", "RunReceiveFileDialog(\"Ann\")"},
        {SenderAt(7, {255, 255, 255, 255}), 8, "10.0.0.9;a.txt;10", "RunReceiveFileDialog(\"Ann\")"},
        {SenderAt(7, {10, 0, 0, 7}), 7, "10.0.0.7", "RunIncomingCallDialog(\"Ann\") | StartVoiceCall(7, \"Ann\", \"10.0.0.7\")"},
    };
    for (const Case& c : cases) {
        // With the peer timer run out, an empty result can come only from the check of the text.
        win::clock::Advance(2000);
        EXPECT_EQ(Whisper(c.sender, c.text, Block({c.type, 1})), c.effects) << int(c.type) << " " << c.text;
    }
}

// A running call or transfer checks its partner against what the server attested with the
// partner's last signal; a signal without it leaves the member's record (none here) to tell.
TEST_F(WhisperTest, ThePartnersAddressIsTheOneAttestedWithItsLastSignal)
{
    // Both dialogs decline, which shows that the address is remembered even when no call or
    // transfer comes of the signal.
    fakes.answers["RunIncomingCallDialog"] = false;
    fakes.answers["RunReceiveFileDialog"] = false;
    struct Case
    {
        ZxMemberRef sender;
        uint8_t type;
        const char* peerAddress;
    };
    const Case cases[] = {
        {SenderAt(7, {10, 0, 0, 7}), 7, "10.0.0.7"},
        {Sender(7), 0, "10.0.0.7"}, // an instant message attests nothing of a partner
        {SenderAt(7, {10, 0, 0, 9}), 8, "10.0.0.9"},
        {SenderAt(7, {255, 255, 255, 255}), 7, ""},
    };
    for (const Case& c : cases) {
        win::clock::Advance(2000);
        // The text stays the same while the attested address changes. In the third row it is not
        // even a valid file offer, yet the address is still taken from the sender's record. What
        // the whisper causes does not matter here, so its result is dropped.
        Whisper(c.sender, "10.0.0.7", Block({c.type, 1}));
        EXPECT_EQ(Place().PeerAddress(7), c.peerAddress) << int(c.type);
    }
}

// The offered name passes through SafeFileName before anything else uses it. Its result is
// proposed in the save dialog, and the name the dialog returns is joined to the download folder
// for the receiver.
TEST_F(WhisperTest, FileOfferProposesTheSanitisedNameAndStartsTheReceiver)
{
    fakes.answers["RunReceiveFileDialog"] = true;
    fakes.texts["SafeFileName"] = "evil.txt";
    app->m_downloadFolder = folder.path();
    std::vector<std::string> proposed;
    // The script records what the dialog was opened with, so the proposed folder and name can be
    // checked apart from the final path.
    win::SetFileDialogScript([&](const win::FileDialogShown& shown) {
        proposed.push_back(shown.folder + "|" + shown.name);
        win::FileDialogAnswer answer;
        answer.name = shown.name;
        return answer;
    });
    EXPECT_EQ(Whisper(Sender(7), "10.0.0.7;../../evil.txt;10", Block({8, 0})),
              "RunReceiveFileDialog(\"Ann\") | SafeFileName(\"../../evil.txt\") | StartFileReceiver(7, "
              "\"Ann\", \"" +
                  folder.path() + "/evil.txt\")");
    EXPECT_EQ(proposed, std::vector<std::string>{folder.path() + "|evil.txt"});
    // A cancelled save question leaves the peer timer: the next offer is taken at once.
    win::SetFileDialogScript([](const win::FileDialogShown&) {
        win::FileDialogAnswer answer;
        // Cancel ends the offer after the name was prepared, and StartFileReceiver is missing from
        // the expected calls.
        answer.button = win::IDCANCEL;
        return answer;
    });
    win::clock::Advance(2000);
    EXPECT_EQ(Whisper(Sender(7), "10.0.0.7;b.txt;1", Block({8, 0})),
              "RunReceiveFileDialog(\"Ann\") | SafeFileName(\"b.txt\")");
    win::clock::Advance(10);
    // Only 10 ms have passed, so reaching the dialog again proves that the cancelled offer did not
    // start the timer.
    EXPECT_EQ(Whisper(Sender(7), "10.0.0.7;c.txt;1", Block({8, 0})),
              "RunReceiveFileDialog(\"Ann\") | SafeFileName(\"c.txt\")");
    win::SetFileDialogScript(nullptr);
}

TEST_F(WhisperTest, RequestAnswersGoThroughTheChainThenToTheAutomationClients)
{
    // An empty list means that nobody was found, which the automation clients hear as "ID NOT
    // FOUND" after the request's number and name.
    TmblList empty(0);
    // With this browser class the chat window's pending commands are left out, so CompletePending
    // does not appear in the chain below.
    app->m_browserClass = CRarozedApp::BrowserClass::NetscapeWWW;
    fakes.Take();
    Place().requestAnswered(12, "Rolf", empty);
    // Nobody claims the answer here, so the whole chain runs and the automation clients get it
    // last.
    EXPECT_EQ(fakes.Take(),
              "CompleteRequest(12, \"Rolf\") | OfferSearchResult(12) | "
              "OnOffer(12) | OfferInviteeReply(12, \"Rolf\") | OfferUrlReply(12, \"Rolf\") | "
              "NotifySend(0, \"\", \"12 Rolf ID NOT FOUND\", 2 bytes, 4, 0)");
    // The pending IM-name lookup takes the answer for its nickname; nobody was found.
    app->m_pendingImName = "x";
    // The answer's name matches the pending one, so the lookup claims it and the chain stops after
    // the search. The box is posted, which is why it is missing until RunPosted() has run.
    Place().requestAnswered(13, "x", empty);
    EXPECT_EQ(fakes.Take(), "CompleteRequest(13, \"x\") | OfferSearchResult(13)");
    RunPosted();
    EXPECT_EQ(fakes.Take(), "box: Could not find user: x");
}

// The chat window's pending page commands are offered the answer only while the browser view is
// embedded; one that claims it ends the chain.
TEST_F(WhisperTest, RequestAnswersReachTheChatWindowsPendingCommandsWithTheEmbeddedBrowser)
{
    using Class = CRarozedApp::BrowserClass;
    struct Case
    {
        Class browser;
        bool claimed;
        const char* tail;
    };
    // IEBrowser and Browser both count as embedded. The third row lets the answer go unclaimed,
    // and it travels on to the end. In the last row the window would claim the answer but is never
    // asked.
    const Case cases[] = {
        {Class::IEBrowser, true, "CompletePending(14, \"y\")"},
        {Class::Browser, true, "CompletePending(14, \"y\")"},
        {Class::IEBrowser, false,
         "CompletePending(14, \"y\") | OfferUrlReply(14, \"y\") | "
         "NotifySend(0, \"\", \"14 y ID NOT FOUND\", 2 bytes, 4, 0)"},
        {Class::NetscapeWWW, true,
         "OfferUrlReply(14, \"y\") | NotifySend(0, \"\", \"14 y ID NOT FOUND\", 2 bytes, 4, 0)"},
    };
    // The steps before the chat window's turn are the same in every row, so only the tails differ.
    const std::string head =
        "CompleteRequest(14, \"y\") | OfferSearchResult(14) | OnOffer(14) | OfferInviteeReply(14, \"y\") | ";
    TmblList empty(0);
    for (const Case& c : cases) {
        app->m_browserClass = c.browser;
        fakes.answers["CompletePending"] = c.claimed;
        fakes.Take();
        Place().requestAnswered(14, "y", empty);
        EXPECT_EQ(fakes.Take(), head + c.tail) << static_cast<int>(c.browser) << " claimed " << c.claimed;
    }
}

TEST_F(WhisperTest, BroadcastsByKind)
{
    fakes.quiet.push_back("HasBroadcastBanner");
    fakes.quiet.push_back("BannerShowing");
    fakes.answers["HasBroadcastBanner"] = true;
    struct Case
    {
        uint16_t kind;
        uint32_t dataLength;
        const char* effects;
    };
    // Kinds 5 and 6 do the work of 1 and 2 followed by that of 4, but 3 is not 1 and 2 together:
    // it does nothing. The picture or promo needs more than 8 bytes of data, so 9 passes and 8
    // does not. With 8 bytes, kind 4 still sets the times but shows no received broadcast.
    const Case cases[] = {
        {1, 9, "ShowBroadcast(\"pic\", 9 bytes, \"msg\", \"text\", 258, 30)"},
        {2, 9, "ShowPromo(9 bytes)"},
        {3, 9, ""},
        {4, 9, "SetBannerDisplayTime(258, 30) | ShowReceivedBroadcast()"},
        {5, 9,
         "ShowBroadcast(\"pic\", 9 bytes, \"msg\", \"text\", 258, 30) | SetBannerDisplayTime(258, 30) | "
         "ShowReceivedBroadcast()"},
        {6, 9, "ShowPromo(9 bytes) | SetBannerDisplayTime(258, 30) | ShowReceivedBroadcast()"},
        {1, 8, ""},
        {4, 8, "SetBannerDisplayTime(258, 30)"},
    };
    for (const Case& c : cases) {
        ZxBroadcastData data;
        data.messageUrl = "msg";
        data.text = "text";
        data.pictureUrl = "pic";
        std::vector<uint8_t> bytes(c.dataLength, 0x55);
        data.data.assign(c.dataLength, bytes.data());
        data.placement = c.kind;
        // This value arrives as the second number of the display calls, the 30 in the expected
        // strings.
        data.values2[3] = 30;
        // The last two bytes are read with the high byte first: 1 * 256 + 2 = 258, the first
        // number of the display calls.
        const uint8_t number[] = {0, 0, 1, 2};
        data.extraBlock.assign(4, number);
        fakes.Take();
        Place().broadcast(data);
        EXPECT_EQ(fakes.Take(), c.effects) << c.kind << " / " << c.dataLength;
    }
}

TEST_F(WhisperTest, NoticeEventsShowTheirBoxesAfterTheCallback)
{
    struct Case
    {
        std::function<void(CPlace&)> raise;
        const char* effects;
    };
    // Each row raises one event. Status 308 from a tour resets the status without a box, while 107
    // and 5 explain themselves. An operation that failed with 0 and a service that failed with 602
    // show nothing. The long server text has no expected string here, because its box is cut to
    // 1023 characters and is built below.
    const Case cases[] = {
        {[](CPlace& p) { p.tourFailed(308); }, "SetStatusState(1)"},
        {[](CPlace& p) { p.tourFailed(107); }, "SetStatusState(1) | box: Raruviz Tour: Guests are not "
                                               "allowed to perform this operation in this community."},
        {[](CPlace& p) { p.tourFailed(5); }, "SetStatusState(1) | box: Raruviz Tour: Internal error"},
        {[](CPlace& p) { p.superUserFailed(4); },
         "box: Super User Error: You are not authorized to perform this operation in this community."},
        {[](CPlace& p) { p.superUserFailed(1); }, "box: Super User Error:  "},
        {[](CPlace& p) { p.avatarBlocked(0); },
         "box:  Your avatar has been blocked. You can not change it now."},
        {[](CPlace& p) { p.whisperBlocked(0); }, "SetOwnHighlight(1)"},
        {[](CPlace& p) { p.whisperUnblocked(); }, "SetOwnHighlight(0)"},
        {[](CPlace& p) { p.warned("Be nice"); }, "RunWarningDialog(\"Be nice\")"},
        {[](CPlace& p) { p.serverText(std::string(2000, 'x')); }, nullptr},
        {[](CPlace& p) { p.operationFailed(0, 0, ZxMemberKey(), 0); }, ""},
        {[](CPlace& p) { p.operationFailed(0, 0, ZxMemberKey(), 4); },
         "box: Invitation failed.: You are not configured as a host."},
        {[](CPlace& p) { p.operationFailed(0, 0, ZxMemberKey(), 9); },
         "box: Invitation failed.: Internal error"},
        {[](CPlace& p) { p.serviceFailed(0, 77, 602); }, ""},
    };
    for (const Case& c : cases) {
        fakes.Take();
        c.raise(Place());
        // The boxes are posted by the event, so they appear only in this step, after the callback
        // has returned.
        RunPosted();
        // A null entry marks the one row whose text is too long to write out in the table.
        if (c.effects)
            EXPECT_EQ(fakes.Take(), c.effects);
        else
            EXPECT_EQ(fakes.Take(), "box: " + std::string(1023, 'x'));
    }
    // The comparison list has one false for each box shown, so it fails if even one opened while
    // its callback was still running, however many boxes the rows produced.
    EXPECT_EQ(boxInsideCallback, std::vector<bool>(boxInsideCallback.size(), false));
}

TEST_F(WhisperTest, ServiceRepliesByServiceThenToTheGameControl)
{
    ZxServiceRecord transcript;
    transcript.id = 40;
    transcript.number = 323;
    struct Case
    {
        uint16_t kind;
        const char* effects;
    };
    // The order differs by kind. The text of 20 and the notice of 21 come before the game control
    // hears of the reply. The boxes of 53 and 54 are posted, so they follow it.
    const Case cases[] = {
        {20, "ShowPlaceText(\"line\", 40) | SendFromService(9, 40, 20, \"line\", 0 bytes)"},
        {21, "NotifySend(40, \"AuditoriumAdmin\", \"line\", 2 bytes, 4, 0) | SendFromService(9, 40, 21, "
             "\"line\", 0 "
             "bytes)"},
        {53, "SendFromService(9, 40, 53, \"line\", 0 bytes) | box:  No Transcript for the current event."},
        {54, "SendFromService(9, 40, 54, \"line\", 0 bytes) | box:  Internal error"},
    };
    for (const Case& c : cases) {
        fakes.Take();
        Place().serviceReplied(9, transcript, c.kind, "line", TmblBuffer());
        RunPosted();
        EXPECT_EQ(fakes.Take(), c.effects) << c.kind;
    }
    ZxServiceRecord event;
    event.id = 41;
    event.number = 321;
    fakes.Take();
    // Kind 24 from this service only stores the address and shows nothing itself.
    Place().serviceReplied(9, event, 24, "http://events.example/manage", TmblBuffer());
    EXPECT_EQ(app->m_eventManagementUrl, "http://events.example/manage");
    // Outside an auditorium the event service's texts show nothing.
    Place().serviceReplied(9, event, 21, "", TmblBuffer());
    RunPosted();
    // The log was not emptied between the two replies, so both are found here in order.
    EXPECT_EQ(fakes.Take(), "SendFromService(9, 41, 24, \"http://events.example/manage\", 0 bytes) | "
                            "SendFromService(9, 41, 21, \"\", 0 bytes)");
}

TEST_F(WhisperTest, InteractionReceivedNamesTheOptionOrShowsNothing)
{
    ZxServiceRecord event;
    event.id = 41;
    event.number = 321;
    // Interaction replies count only inside an auditorium, so the place has to be one before they
    // arrive.
    Place().setType(0x801);
    // Every reply is also passed to the game control. Silencing that leaves only what the
    // interaction itself causes.
    fakes.quiet.push_back("SendFromService");
    struct Case
    {
        const char* text;
        const char* label;
        const char* effects;
    };
    const Case cases[] = {
        {" 2", "Comment", "InteractionTypeName(2) | box:  Your Comment has been received."},
        // The lookup answers nothing for an option the question lacks: no box.
        {"3", "", "InteractionTypeName(3)"},
        {"7", "Comment", ""},
        {"", "Comment", ""},
    };
    for (const Case& c : cases) {
        fakes.texts["InteractionTypeName"] = c.label;
        fakes.Take();
        Place().serviceReplied(9, event, 20, c.text, TmblBuffer());
        RunPosted();
        EXPECT_EQ(fakes.Take(), c.effects) << c.text;
    }
}

} // namespace
