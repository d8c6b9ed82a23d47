// The framework in a real plug-in, the echo game, registered in the test's home and hosted by real
// game hosts seated at a relay table.

#include "client/core/games/CGameDetails.h"
#include "client/core/games/CGameHost.h"
#include "client/core/games/GameRegistry.h"
#include "client/core/games/IGameHostOwner.h"
#include "games/framework/VariantArgs.h"
#include "platform/base/Trace.h"
#include "platform/com/Registration.h"
#include "platform/com/ServerModule.h"
#include "platform/profile/Profile.h"
#include "platform/resources/Resources.h"
#include "testing/games/GameTableRelay.h"
#include "testing/support/TempFolder.h"
#include "tests/games/framework/GameTableKit.h"
#include "tests/games/framework/echo/EchoGame.h"

#include <gtest/gtest.h>

namespace {

using namespace win;
using namespace echogame;

// Gives the bytes as hex pairs without separators, the form in which the echo game traces a
// payload: "hi" becomes 6869, where gametest::Hex alone gives "68 69".
std::string Payload(const std::string& bytes)
{
    std::string hex = gametest::Hex(bytes);
    std::erase(hex, ' ');
    return hex;
}

// Registers the echo module before each test and collects trace lines, which are how the tests see
// what the game was told. A test calls Take after an action to compare the lines in order, or to
// drop those of its preparations.
class EchoPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(com::RegisterServerModule(kModuleName, false), S_OK);
        trace::SetCallback([this](std::string_view line) {
            // Lines without the game's prefix are dropped, except those about an "opaque": the
            // complaint about a too short message carries no prefix, and a test expects it.
            if (line.rfind(kTracePrefix, 0) == 0 || line.find("opaque") != std::string_view::npos)
                m_lines.emplace_back(line);
        });
    }
    // The callback captures this fixture, so it has to go before the fixture is destroyed.
    void TearDown() override { trace::SetNone(); }

    std::vector<std::string> Take()
    {
        // A moved-from vector has no guaranteed content, so it is cleared explicitly before new
        // lines are collected.
        std::vector<std::string> lines = std::move(m_lines);
        m_lines.clear();
        return lines;
    }

    // A member's game message as the host delivers it.
    static std::string Message(uint32_t type, const std::string& payload)
    {
        return gametest::Message(echogame::kGameId, type, payload, false);
    }

    // Constructed with the fixture and thus before SetUp, so the registration made there already
    // goes into this temporary home.
    test::TempHome m_home{"zxgames"};

private:
    std::vector<std::string> m_lines;
};

// An owner that stands in for the client: it carries nothing out, but notes each send as target id
// and payload hex, such as "40 6869", together with the resource module that was current during
// the send.
class NoHost final : public IGameHostOwner
{
public:
    void CarryOutLeaveGroup() override {}
    void CarryOutSend(const std::string&, const std::string& data, uint32_t targetId, uint32_t) override
    {
        sends.push_back(std::to_string(targetId) + " " + Payload(data));
        resourcesInSend = GetCurrentResourceModule();
    }
    void EnumGroupMembers(uint32_t, uint16_t) override {}
    bool GetMemberPresence(uint32_t, std::string&, std::string&, std::string&, std::string&) override
    {
        return false;
    }
    void AttachGameWindow(HWND) override {}
    int32_t DupAvatar(HWND, int32_t) override { return 0; }
    int32_t SetAvatarPos(int32_t, int16_t, int16_t, int16_t, int16_t) override { return 0; }
    std::vector<std::string> sends;
    HMODULE resourcesInSend = nullptr;
};

TEST_F(EchoPluginTest, RegistersTheGameOnceAndUnregistersOnlyItsOwnKey)
{
    // SetUp has registered the module already, so this is a second registration; the single entry
    // below shows that it adds no duplicate.
    ASSERT_EQ(com::RegisterServerModule(kModuleName, false), S_OK);
    const std::optional<std::vector<GameEntry>> games = ListRegisteredGames();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 1u); // the test-only class has no entry
    EXPECT_EQ(games->front().name, kGameName);
    EXPECT_EQ(games->front().clsidText, GuidToString(CLSID_EchoCtrl));
    EXPECT_TRUE(IsGameRegistered(GuidToString(CLSID_EchoCtrl)));
    EXPECT_TRUE(com::InprocServerPath(CLSID_EchoPropPage));
    EXPECT_TRUE(com::InprocServerPath(CLSID_EchoOwnContext));

    ASSERT_EQ(com::RegisterServerModule(kModuleName, true), S_OK);
    HKEY key = nullptr;
    // The key that holds the games must outlive the removal of this module's entry, since other
    // games would have theirs under it.
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, com::kGamesKey, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ListRegisteredGames()->size(), 0u);
    EXPECT_FALSE(com::InprocServerPath(CLSID_EchoCtrl));
}

TEST_F(EchoPluginTest, AModuleWithoutAGameNameRegistersItsClassesOnly)
{
    // SetUp's registration is taken back first; otherwise its named entry would still be listed
    // and hide the result.
    ASSERT_EQ(com::RegisterServerModule(kModuleName, true), S_OK);
    ASSERT_EQ(com::RegisterServerModule(kNamelessModuleName, false), S_OK);
    EXPECT_TRUE(com::InprocServerPath(CLSID_EchoCtrl));
    // A missing list and an empty one both count as no games here.
    EXPECT_EQ(ListRegisteredGames().value_or(std::vector<GameEntry>{}).size(), 0u);
    EXPECT_EQ(com::RegisterServerModule(kNamelessModuleName, true), S_OK);
}

TEST_F(EchoPluginTest, ADirectlyCreatedControlDoesNothingBeforeAnAdviseAndNamesItsClass)
{
    IDispatch* control = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_EchoOwnContext, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&control)),
              S_OK);
    // StartGame(5, "me", 40, "table", 5, 2, 1), in DISPPARAMS order.
    BSTR texts[] = {BstrFromBytes("table"), BstrFromBytes("me")};
    using namespace variantargs;
    // Automation takes arguments last to first: index 0 holds the seat, 1, and index 6 the
    // member's own id, 5. The texts are swapped for the same reason, with "table" ahead of "me".
    std::vector<VARIANTARG> args{Long(1),  Short(2),       Long(5), Bstr(texts[0]),
                                 Long(40), Bstr(texts[1]), Long(5)};
    DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
    EXPECT_EQ(
        control->Invoke(kGameDispStartGame, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
        S_OK);
    // The call succeeds, yet no game is started, because no sink has been advised on the control.
    EXPECT_TRUE(Take().empty());

    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // The control was created through the class with its own context but names the registered game
    // class. Two calls must return two separate strings, because each VariantClear frees the one
    // its VARIANT holds; a shared string would be freed twice.
    VARIANT first, second;
    VariantInit(&first);
    VariantInit(&second);
    control->Invoke(kGameDispGetClassID, IID_NULL, 0, DISPATCH_METHOD, &none, &first, nullptr, nullptr);
    control->Invoke(kGameDispGetClassID, IID_NULL, 0, DISPATCH_METHOD, &none, &second, nullptr, nullptr);
    ASSERT_EQ(first.vt, VT_BSTR);
    EXPECT_EQ(BstrToBytes(first.bstrVal), GuidToString(CLSID_EchoCtrl));
    EXPECT_NE(first.bstrVal, second.bstrVal);
    EXPECT_TRUE(IsGameRegistered(BstrToBytes(first.bstrVal)));
    VariantClear(&first);
    VariantClear(&second);
    // Arguments passed in stay the caller's property, so they are freed here and not by Invoke.
    for (BSTR text : texts)
        SysFreeString(text);
    control->Release();
}

TEST_F(EchoPluginTest, EveryByteValueCrossesBothWaysAndAnEmptyBlockIsTooShort)
{
    NoHost owner;
    CGameHost host(owner);
    ASSERT_TRUE(host.Create(CLSID_EchoCtrl));
    host.StartGame(5, "me", 40, "table", 5, 2, 1);
    std::string every;
    for (int b = 0; b < 256; ++b)
        every += char(b);
    // The explicit length keeps the zeros, which a plain literal would lose from the first one on.
    // The payload is now 260 bytes and ends in a zero, so a path that treats it as text would
    // shorten it.
    every += std::string("\0\0x\0", 4);
    Take();
    host.Send(6, "bob", 0, 5, 0, "", Message(kEchoRequest, every));
    EXPECT_EQ(Take(), std::vector<std::string>{"echo 5: OnGameMessage 2000 from 6 " + Payload(every)});
    // Member 5 leads the table, so its game answers the request with a dispatch of the same
    // payload, addressed to the table's id, 40, and not to the sender, 6.
    EXPECT_EQ(owner.sends, std::vector<std::string>{"40 " + Payload(Message(kEchoDispatch, every))});

    // An empty block has no room for the game id and type in front of a payload, so it ends in a
    // trace line and never reaches OnGameMessage.
    host.Send(6, "bob", 0, 5, 0, "", "");
    EXPECT_EQ(Take(), std::vector<std::string>{"Zero-length or too small opaque received."});
    host.EndGame();
    host.Release();
}

TEST_F(EchoPluginTest, TheGameDetailsComeFromTheModulesResources)
{
    // The file the echo game's script names as "IDG_GAMEGROUP".
    const std::string table =
        test::ReadWholeFile(std::string(ZX_SOURCE_DIR) + "/tests/games/framework/echo/art/echo_table.gif");
    // Proves that the file was read: an empty text would otherwise equal an empty Avatar and let
    // the comparison below pass for nothing.
    ASSERT_EQ(table.substr(0, 6), "GIF89a");
    struct Case
    {
        const char* module;
        const char* name;
        const char* info;
        const char* seatList;
        const char* canChangeSeat;
        const char* canSelectSeat;
        int16_t minParticipants;
        int16_t maxParticipants;
        std::string avatar;
    };
    const Case cases[] = {
        {kModuleName, "Echo Group", "http://games.example/echo",
         "7,53,24,32,Leader;41,53,24,32,Player;5,3,18,24,Viewer1;", "N", "N", 2, 3, table},
        // Missing strings are empty texts and limits of 0, a missing table picture no Avatar.
        {kNamelessModuleName, "", "", "", "", "", 0, 0, ""},
    };
    for (const auto& c : cases) {
        // Both modules serve the same class id, so the latest registration decides which one
        // Create loads. The second row therefore replaces the module that the first one used.
        ASSERT_EQ(com::RegisterServerModule(c.module, false), S_OK) << c.module;
        NoHost owner;
        CGameHost host(owner);
        ASSERT_TRUE(host.Create(CLSID_EchoCtrl)) << c.module;
        // No game is started: the details can be read from a control that has only been created.
        host.ReadGameDetails();
        const CGameDetails& got = host.Details();
        EXPECT_EQ(got.Name, c.name) << c.module;
        EXPECT_EQ(got.Info, c.info) << c.module;
        EXPECT_EQ(got.SeatList, c.seatList) << c.module;
        EXPECT_EQ(got.CanChangeSeat, c.canChangeSeat) << c.module;
        EXPECT_EQ(got.CanSelectSeat, c.canSelectSeat) << c.module;
        EXPECT_EQ(got.MinParticipants, c.minParticipants) << c.module;
        EXPECT_EQ(got.MaxParticipants, c.maxParticipants) << c.module;
        EXPECT_EQ(got.Avatar, c.avatar) << c.module;
        host.Release();
    }
}

TEST_F(EchoPluginTest, TheHostsSinkUsesItsResourcesAndTheControlItsOwn)
{
    const HMODULE host = LoadLibrary("ZxRes.dll");
    ASSERT_NE(host, nullptr);
    const HMODULE before = GetCurrentResourceModule();
    // Makes the host's library current, so that a switch to the plug-in's resources, and the
    // switch back, can be told apart.
    SetCurrentResourceModule(host);
    NoHost owner;
    CGameHost game(owner);
    ASSERT_TRUE(game.Create(CLSID_EchoCtrl));
    game.StartGame(5, "me", 40, "table", 5, 2, 1);
    Take();
    game.Send(6, "bob", 0, 5, 0, "", Message(kEchoStrings, "x"));
    // The send happens while the game is handling a message, that is, inside a call into the
    // plug-in. The host's module must be current again during this callback, although the game
    // loads its own string in the same handler.
    EXPECT_EQ(owner.resourcesInSend, host);
    EXPECT_EQ(Take().back(), "echo 5: own string Echo Group");
    EXPECT_EQ(GetCurrentResourceModule(), host);
    game.EndGame();
    game.Release();
    // Restored before the library is freed, so that the current module does not refer to an
    // unloaded one.
    SetCurrentResourceModule(before);
    FreeLibrary(host);
}

TEST_F(EchoPluginTest, ControlsOfTheGamesClassShareOneGroupUntilTheLastGoes)
{
    NoHost owners[3];
    CGameHost first(owners[0]);
    CGameHost second(owners[1]);
    ASSERT_TRUE(first.Create(CLSID_EchoCtrl));
    ASSERT_TRUE(second.Create(CLSID_EchoCtrl));
    first.StartGame(5, "me", 40, "table", 5, 2, 1);
    Take();
    // The second host never started a game, yet its control reaches the running group.
    second.Send(6, "bob", 0, 5, 0, "", Message(2010, "ab"));
    EXPECT_EQ(Take(), std::vector<std::string>{"echo 5: OnGameMessage 2010 from 6 6162"});
    // The group belongs to the two controls together, so it outlives the one that started it, and
    // the second still gets its message through.
    first.Release();
    second.Send(6, "bob", 0, 5, 0, "", Message(2010, "cd"));
    EXPECT_EQ(Take().size(), 1u);
    second.Release();
    // Nobody called EndGame; releasing the last control ends the running game.
    EXPECT_EQ(Take(), std::vector<std::string>{"echo 5: EndGame"});

    // A new group: not started, so nothing reaches the game.
    CGameHost third(owners[2]);
    ASSERT_TRUE(third.Create(CLSID_EchoCtrl));
    third.Send(6, "bob", 0, 5, 0, "", Message(2010, "ef"));
    EXPECT_TRUE(Take().empty());
    third.Release();
}

TEST_F(EchoPluginTest, ThreeControlsOfTheirOwnPlayThroughTheRelay)
{
    // This class gives each control a group of its own, which lets three members play within one
    // process. With CLSID_EchoCtrl they would share a single game.
    GameTableRelay relay(CLSID_EchoOwnContext, "Echo (test)");
    ASSERT_TRUE(relay.Seat(5, "ann", 1));
    ASSERT_TRUE(relay.Seat(6, "bob", 2));
    ASSERT_TRUE(relay.Seat(7, "cy", 5));
    // Starts and joins arrive at once, without Deliver. The first member seated becomes the
    // leader, and those already seated hear of each newcomer.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "echo 5: StartGame leader=1 seat=1",
                          "echo 6: StartGame leader=0 seat=2",
                          "echo 5: MemberJoined 6 2",
                          "echo 7: StartGame leader=0 seat=5",
                          "echo 5: MemberJoined 7 5",
                          "echo 6: MemberJoined 7 5",
                      }));
    relay.Deliver();
    // One Deliver also carries what is sent while it runs: the leader's two answers queue up
    // behind the two requests and still arrive in the same call.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "echo 5: StateRequest 6",
                          "echo 5: StateRequest 7",
                          "echo 6: StateDispatch " + Payload(kState),
                          "echo 7: StateDispatch " + Payload(kState),
                      }));

    // The leader's table message reaches all three, itself included, only after its call.
    relay.Host(5).Send(6, "bob", 0, 5, 0, "", Message(kEchoRequest, "hi"));
    EXPECT_EQ(Take(), std::vector<std::string>{"echo 5: OnGameMessage 2000 from 6 6869"});
    relay.Host(6).Send(7, "cy", 0, 6, 0, "", Message(kEchoToSelf, "me"));
    Take();
    relay.Deliver();
    // Messages arrive in the order they were sent: the leader's dispatch goes to all three first,
    // then the message that member 6 addressed to itself, which nobody else hears.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "echo 5: OnGameMessage 2001 from 5 6869",
                          "echo 6: OnGameMessage 2001 from 5 6869",
                          "echo 7: OnGameMessage 2001 from 5 6869",
                          "echo 6: OnGameMessage 2003 from 6 6D65",
                      }));

    // In the ordering mode the table hears the dispatch inside the leader's own call.
    relay.DeliverInsideCalls(true);
    relay.Host(5).Send(6, "bob", 0, 5, 0, "", Message(kEchoRequest, "!"));
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "echo 5: OnGameMessage 2000 from 6 21",
                          "echo 5: OnGameMessage 2001 from 5 21",
                          "echo 6: OnGameMessage 2001 from 5 21",
                          "echo 7: OnGameMessage 2001 from 5 21",
                      }));
    relay.DeliverInsideCalls(false);

    // Starting a member that is already playing ends its old game first. The other two members
    // trace nothing.
    relay.Host(6).StartGame(6, "bob", GameTableRelay::kTableId, GameTableRelay::kTableName, 5, 8, 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"echo 6: EndGame", "echo 6: StartGame leader=0 seat=2"}));
    relay.Leave(7);
    // The leaving member's own game ends before the others are told. In "MemberLeft 5 7" the
    // leader's id comes first, then the id of the member that left.
    EXPECT_EQ(Take(), (std::vector<std::string>{"echo 7: EndGame", "echo 5: MemberLeft 5 7",
                                                "echo 6: MemberLeft 5 7"}));
}

} // namespace
