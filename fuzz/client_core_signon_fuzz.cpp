// The server's named values of its hello, as the sign-on takes them: the value records go
// through the library's decoder of the hello's list, every value through
// CRarozedApp::TakeNamedValue, then what the program does with them once it is connected (the
// connection's own steps: machine token, favourites, the sign-on page, the directory; the place's
// connected event; a server switch that clears them) and the commands and pages that read them.
//
// Besides the sanitizers: no box comes up inside a callback of the communication library, and
// only web addresses are opened (CoreApp::OnlyWebAddressesOpened, when the rule is checked).
//
// Input: a set-up byte, then steps: a choice byte and its fields.

#include "client/core/commands/CommandIds.h"
#include "client/core/place/CConnection.h"
#include "client/core/place/CPlace.h"
#include "fuzz/CoreAppFixture.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxAttribute.h"
#include "platform/framework/FrameworkMessages.h"
#include "server/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using corefuzz::Pick;
using corefuzz::Text;

// The keys the client takes (1000-1024), keys it passes over, one outside.
constexpr uint32_t kKeys[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1011,
                              1012, 1013, 1018, 1019, 1020, 1021, 1022, 1024, 1010, 1023, 999};
// The commands that open what the server named.
constexpr uint32_t kCommands[] = {kCmdHowToUse,
                                  kCmdReleaseNotes,
                                  kCmdMemberDirectory,
                                  kCmdCommunityCenter,
                                  kCmdGamesPage,
                                  kCmdServerPage,
                                  kCmdHome,
                                  kCmdDirectory,
                                  kCmdEventManagement,
                                  kCmdOpenFirstFavourite,
                                  kCmdOpenFirstFavourite + 1,
                                  kCmdNetworkDownPage};

// The hello's list of values: a count, then records (a kind byte, whose top bit says "no value",
// the key, the value of the kind).
std::string ValueList(win::ByteReader& in)
{
    zxserver::WireWriter w;
    const uint8_t count = in.u8() % 8;
    w.u16(count);
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t kind = in.u8();
        w.u8(kind & 0x87).u16(static_cast<uint16_t>(Pick(in, kKeys)));
        if (kind & 0x80)
            continue;
        switch (kind & 7) {
        case ZxAttribute::Text:
        case ZxAttribute::Blob:
            (kind & 7) == ZxAttribute::Text ? w.str(Text(in)) : w.blob(Text(in));
            break;
        case ZxAttribute::U32:
            w.u32(in.u32());
            break;
        case ZxAttribute::U16:
            w.u16(in.u16());
            break;
        default:
            w.u8(in.u8());
            break;
        }
    }
    return w.take();
}

void TakeValues(CRarozedApp& app, const std::string& bytes)
{
    TmblNdrStream stream(static_cast<uint32_t>(bytes.size()), bytes.data());
    ZxAttributeList values;
    // The connector takes a hello whose list reads whole; a partial list is its protocol error.
    if (!values.readAll(stream, /*full=*/true))
        return;
    for (TmblListIter it = values.first(); !it.atEnd(); it.next())
        app.TakeNamedValue(*static_cast<const ZxAttribute*>(it.item()));
}

void Step(corefuzz::CoreApp& core, CRarozedApp& app, win::ByteReader& in)
{
    switch (in.u8() % 8) {
    case 0: // a hello's values, then the connection's own steps
        TakeValues(app, ValueList(in));
        // The sign-on request is made of the values; the server refused both forms before, so
        // that the place's settings are not loaded again from disk (none of them is the
        // server's, and the loading took four fifths of the run).
        app.m_guestRefused = 1;
        app.m_memberRefused = 1;
        app.GetConnection().connected();
        break;
    case 1: // the place signed on
        app.GetPlace()->connected();
        break;
    case 2: // a command of a menu or a tool bar
        app.OnCmdMsg(Pick(in, kCommands), win::CN_COMMAND, nullptr, nullptr);
        break;
    case 3: // a member's profile page
        app.OpenProfilePage(Text(in));
        break;
    case 4: // the session ends: the reasons that read the server's texts
        app.GetPlace()->ConnectionStarting();
        app.GetPlace()->disconnecting(Pick(in, {228, 214, 230, 201}), 0);
        break;
    case 5: // the server's proof, keyed by the sign-on page
        app.GetPlace()->AuthenticateServer(Text(in));
        break;
    case 6: // a switch to another server clears what this one gave
        app.ResetSessionTexts();
        break;
    default: // the chat window runs what was posted
        core.RunPosted();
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
    const uint8_t setup = in.u8();
    core.Answer(setup, {"OpenDirectoryWindow", "PeopleManagerExists", "FrameExists"});
    app.m_signOn = SignOnTexts();
    app.GetWordList().Clear();
    app.m_serverHost = "chat.example.net";
    app.m_directoryAtStart = (setup & 8) != 0;
    app.m_homeArmed = 1;

    while (in.ok() && in.remaining() > 0)
        Step(core, app, in);
    core.EndInput();
    return 0;
}
