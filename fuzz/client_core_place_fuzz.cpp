// The place's handlers of what the server and other members send, driven through the real CPlace
// of the application object: whispers (private text, control whispers, file offers and calls),
// request answers, broadcasts, chat lines, services, notices and navigation. Every frame goes in
// through the session's decoder; the input chooses the frames' fields, the neighbours' answers and
// the time between them, so one input carries state from handler to handler (a file offer and the
// questions after it, a service then its reply, a line held until the server's proof).
//
// Besides the sanitizers: the place tree stays a tree after every frame, no box comes up inside a
// callback of the communication library, and only web addresses are opened
// (CoreApp::OnlyWebAddressesOpened, when the rule is checked).
//
// Input: the set-up (the neighbours' answers, the settings read, the local member's type and
// flags), then steps, each a choice byte and its fields.

#include "client/core/place/CPlace.h"
#include "fuzz/CoreAppFixture.h"
#include "fuzz/PlaceOpsRun.h"
#include "fuzz/PlaceSession.h"
#include "platform/base/Clock.h"
#include "platform/controls/FileDialogs.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using corefuzz::kOwnId;
using corefuzz::Pick;
using corefuzz::Text;
using zxserver::WireWriter;

// Members of the room each input enters: 11 and 12 in the room, a game table (20) owned by 13
// with 14, a tour (30) owned by 15; ids outside it and the local member's own.
constexpr uint32_t kMemberIds[] = {11, 12, 13, 14, 15, kOwnId, 99};
constexpr uint32_t kElementIds[] = {1, 2, 3, 11, 12, 13, 20, 30, kOwnId};
// A plain member, the auditorium's host and stage staff, a privileged member.
constexpr uint32_t kMemberTypes[] = {0x100, 0x111, 0x112, 0x110};
// An ordinary place, the auditorium, private and replica places.
constexpr uint32_t kPlaceTypes[] = {0x802, 0x801, 0x822, 0x842, 0x821};
// The server's services: the member search (the proof), the event and transcript services, faces.
constexpr uint32_t kServiceNumbers[] = {289, 321, 323, 325, 7};

std::string Blob(win::ByteReader& in)
{
    return Text(in);
}

// A whisper block: its type (0-8: texts, profile, identity, control, file data, call, offer) and
// subtype, then bytes.
std::string Block(win::ByteReader& in)
{
    std::string block;
    block += static_cast<char>(in.u8() % 10);
    block += static_cast<char>(in.u8() % 32);
    return block + Text(in);
}

// A member as the server names a sender: id, type word, name, network, address.
void SenderRef(WireWriter& w, win::ByteReader& in)
{
    w.u32(Pick(in, kMemberIds)).u16(static_cast<uint16_t>(Pick(in, kMemberTypes))).str(Text(in)).u8(1).u32(0);
}

// Navigation: the client moves, the server describes the place entered (with the address the
// auditorium opens and its slide-show command when the input gives them).
void Enter(corefuzz::PlaceSession& session, win::ByteReader& in)
{
    const std::string url = Text(in);
    const uint16_t type = static_cast<uint16_t>(Pick(in, kPlaceTypes));
    const std::string name = Text(in);
    const uint8_t attributes = in.u8();
    std::string records;
    uint16_t n = 0;
    if (attributes & 1) {
        records += corefuzz::TextAttribute(21, Text(in));
        ++n;
    }
    if (attributes & 2) {
        records += corefuzz::TextAttribute(23, Text(in));
        ++n;
    }
    uint16_t count = 0;
    std::string children;
    if (attributes & 4) {
        const auto ann = static_cast<uint16_t>(Pick(in, kMemberTypes));
        children = corefuzz::RoomChildren(ann, static_cast<uint16_t>(Pick(in, kMemberTypes)), count);
    }
    const uint16_t status = static_cast<uint16_t>(Pick(in, {0, 307, 107, 308, 1}));
    const std::string text = Text(in);
    if (in.ok())
        session.Enter(url, corefuzz::PlaceDescription(type, name, records, n, children, count, status, text));
}

// A session message of the type addressed to the local member, the rest from the input.
std::string ToMe(uint16_t type, win::ByteReader& in)
{
    return WireWriter(type).u32(kOwnId).bytes(Text(in)).take();
}

void Step(corefuzz::CoreApp& core, corefuzz::PlaceSession& session, win::ByteReader& in)
{
    const uint8_t choice = in.u8();
    switch (choice % 16) {
    case 0: { // a whisper
        WireWriter w(5);
        w.u32(kOwnId).str(Text(in)).blob(Block(in));
        SenderRef(w, in);
        if (in.u8() & 1)
            w.str(Text(in));
        session.Feed(w.take());
        break;
    }
    case 1: { // a broadcast, to the local member or to all
        WireWriter w(7);
        w.u32(in.u8() & 1 ? kOwnId : 0).str(Text(in)).str(Text(in)).str(Text(in)).blob(Blob(in));
        w.u16(static_cast<uint16_t>(Pick(in, {1, 2, 4, 5, 6, 0})));
        for (int i = 0; i < 3; ++i)
            w.u16(in.u16());
        w.u16(static_cast<uint16_t>(Pick(in, {1, 2, 0}))).blob(Blob(in));
        for (int i = 0; i < 4; ++i)
            w.u16(in.u16());
        session.Feed(w.blob(Blob(in)).take());
        break;
    }
    case 2: { // the answer to a numbered request, with its records
        WireWriter w(10);
        w.u32(kOwnId).u32(Pick(in, {1, 2, 3, 0})).str(Text(in)).u32(in.u8() % 3);
        session.Feed(w.bytes(Text(in)).take());
        break;
    }
    case 3: // a request failed
        session.Feed(WireWriter(6).u32(kOwnId).u32(Pick(in, {1, 2, 3, 0})).u16(in.u16()).take());
        break;
    case 4: { // a service comes
        WireWriter w(26);
        w.u32(Pick(in, {40, 41, 42})).u16(static_cast<uint16_t>(Pick(in, kServiceNumbers)));
        session.Feed(w.u32(in.u32()).u32(0).take());
        break;
    }
    case 5: // a service goes
        session.Feed(WireWriter(27).u32(Pick(in, {40, 41, 42})).take());
        break;
    case 6: { // a service's reply
        WireWriter w(29);
        w.u32(kOwnId).u32(in.u32()).u16(static_cast<uint16_t>(Pick(in, {1, 20, 21, 22, 23, 24, 25, 53, 0})));
        w.str(Text(in)).blob(Blob(in)).u32(Pick(in, {40, 41, 42}));
        session.Feed(w.take());
        break;
    }
    case 7: { // another member's request through a service
        WireWriter w(28);
        w.u32(kOwnId).u32(in.u32()).u16(in.u16()).str(Text(in)).blob(Blob(in));
        SenderRef(w, in);
        session.Feed(w.take());
        break;
    }
    case 8: { // a line said: a chat line, a data line or another kind
        WireWriter body;
        body.u32(Pick(in, kElementIds))
            .u16(static_cast<uint16_t>(Pick(in, {5, 0, 1})))
            .str(Text(in))
            .blob(Block(in));
        session.Feed(placetest::operation(session.Handle(), Pick(in, kMemberIds), 17, body.take()));
        break;
    }
    case 9: { // any other place operation
        const uint32_t element = Pick(in, kElementIds);
        const uint16_t opcode = in.u8() % 32;
        session.Feed(placetest::operation(session.Handle(), element, opcode, Text(in)));
        break;
    }
    case 10:
        Enter(session, in);
        break;
    case 11: // the smaller notices: refusals, warnings, blocks, pictures, descriptions, lists, texts
        session.Feed(
            ToMe(static_cast<uint16_t>(Pick(in, {8, 16, 17, 18, 19, 21, 22, 24, 25, 30, 31, 32})), in));
        break;
    case 12: // time passes: flood timers, the proof's time-out
        win::clock::Advance(in.u16());
        break;
    case 13: // the chat window runs what was posted (boxes, questions, the save dialog)
        core.RunPosted();
        break;
    case 14: { // the server's text, or a frame as it comes
        if (in.u8() & 1)
            session.Feed(WireWriter(35).str(Text(in)).take());
        else
            session.Feed(Text(in));
        break;
    }
    default: // the session ends with a reason
        session.Close(Pick(in, {0, 214, 220, 228, 230, 232, 234, 201, 205, 222}));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return corefuzz::Initialize(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    win::ByteReader in(std::span<const uint8_t>(data, size));
    corefuzz::CoreApp& core = corefuzz::CoreApp::StartInput();
    CRarozedApp& app = *core.app;
    core.Answer(in.u32(), {"IsIgnored",
                           "HasIdentityWindow",
                           "VoiceCallRunning",
                           "RunIncomingCallDialog",
                           "FileSessionRunning",
                           "RunReceiveFileDialog",
                           "CompleteRequest",
                           "OfferSearchResult",
                           "OfferInviteeReply",
                           "CompletePending",
                           "OfferUrlReply",
                           "HasBroadcastBanner",
                           "BannerShowing",
                           "IsAllowedToChat",
                           "IsWindowVisible",
                           "FindGesture",
                           "WelcomeDialogOpen",
                           "PlacesManagerExists",
                           "SetFacePicture",
                           "OnRequestDone",
                           "VoiceCallTakesFailure",
                           "RoomFullShown",
                           "TakeReturnToDefaultMark",
                           "GetBrowserWindowInfo",
                           "PeopleManagerExists"});
    core.fakes.texts["SafeFileName"] = Text(in);
    core.fakes.texts["GetPageUrl"] = Text(in);
    core.fakes.numbers["GetFace"] = in.u8() & 1;
    const uint8_t settings = in.u8();
    CAppSettings& s = app.GetSettings();
    s.IgnoreAllIMs = settings & 1;
    s.AwayMsg = settings & 2 ? "away" : "";
    s.ShowImsWhenAway = (settings & 4) != 0;
    s.IgnoreAllCalls = (settings & 8) != 0;
    s.GestureSounds = (settings & 16) != 0;
    s.AutoLanding = (settings & 32) != 0;
    app.m_serverAuthenticated = (settings & 64) != 0;
    app.m_downloadFolder = core.folder.path();
    const bool saveAnswered = (settings & 128) != 0;
    win::SetFileDialogScript([saveAnswered](const win::FileDialogShown& shown) {
        win::FileDialogAnswer answer;
        answer.name = shown.name;
        answer.button = saveAnswered ? win::IDOK : win::IDCANCEL;
        return answer;
    });
    const uint16_t ownType = static_cast<uint16_t>(Pick(in, kMemberTypes));
    const uint16_t ownFlags = in.u16();

    {
        corefuzz::PlaceSession session(app);
        session.SignOn(ownType, ownFlags);
        while (in.ok() && in.remaining() > 0 && session.Alive()) {
            Step(core, session, in);
            placeops::check(*app.GetPlace());
        }
    }
    core.RunPosted();
    placeops::check(*app.GetPlace());
    core.EndInput();
    return 0;
}
