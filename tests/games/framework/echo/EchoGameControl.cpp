// The echo game: a framework game that writes every call it sees to the trace sink, answers a
// state request with a fixed state and sends each echo request back to the table. Its leader
// reports the table, each member's join and the table's end to the game service.

#include "games/framework/CGame.h"
#include "games/framework/CGameControl.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/GameRegistration.h"
#include "platform/base/Trace.h"
#include "platform/resources/Resources.h"
#include "tests/games/framework/echo/EchoBoard.h"
#include "tests/games/framework/echo/EchoGame.h"

#include <string>

namespace echogame {
namespace {

using namespace win;

// The one module object that both control classes and the registration calls share, built on first
// use.
COleControlModule& TheModule()
{
    // The function's own address serves as an address inside the binary this code is linked into.
    static COleControlModule module(reinterpret_cast<const void*>(&TheModule));
    return module;
}

// Payloads as hex, so every byte value shows in the trace.
std::string Bytes(const uint8_t* data, uint32_t length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint32_t i = 0; i < length; ++i) {
        // High digit first: the byte 0x4F becomes "4F".
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

// The game behind both control classes. Handlers trace their call before they act, so anything a
// handler sends or reports comes after its own line in the trace.
class CEchoGame final : public CGame
{
public:
    CEchoGame() : CGame(GameOptions{kGameId, GroupForm::Plain, 0, false}) {}

    void StartGame(CGameGroup* group, bool isLeader) override
    {
        // The base goes first, since the steps below use Group() through Note and the service
        // calls.
        CGame::StartGame(group, isLeader);
        Note("StartGame leader=" + std::to_string(isLeader) +
             " seat=" + std::to_string(group->GetMembership().GetSeat()));
        // The leader opens the table with the service; another member asks for the state instead,
        // which StateRequest answers on the side that is asked.
        if (isLeader)
            ServiceOpen(kGameId, group->GetHostText());
        else
            RequestState();
        // A host with a window gets the table's board.
        if (const HWND parent = group->FireGetParentWnd(); parent && !Board()) {
            // Old pictures can go at this point because there is no board whose button still
            // points to them.
            m_faces.clear();
            CBoardWnd* board = MakeEchoBoard(*this, CWnd::FromHandle(parent), 460, "Echo table", m_faces);
            group->FireSetGameWnd(board->GetSafeHwnd());
        }
    }
    // Takes things down in the reverse order of StartGame: the board, the service session, then
    // the base game.
    void EndGame() override
    {
        Note("EndGame");
        DestroyBoard();
        ServiceSessionEnd(1);
        CGame::EndGame();
    }
    // Traces each message, then reacts to three request types. The replies use other types,
    // kEchoDispatch and kEchoFromSelf, which match no branch here, so a reply that comes back is
    // traced and goes no further.
    void OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId) override
    {
        Note("OnGameMessage " + std::to_string(type) + " from " + std::to_string(senderId) + " " +
             Bytes(payload, length));
        const CGroupMembership& me = Group()->GetMembership();
        // Just the leader answers, and it addresses the group id, so one request yields one
        // dispatch to the table rather than one from each member.
        if (type == kEchoRequest && me.IsLeader())
            Group()->SendGameMessage(payload, length, kEchoDispatch, me.GetGroupId());
        if (type == kEchoToSelf)
            Group()->SendGameMessage(payload, length, kEchoFromSelf, me.GetMyId());
        if (type == kEchoStrings) {
            // The send comes before the string is loaded, so the lookup uses whichever resource
            // module is current once the send has returned. A string that cannot be found is
            // traced as "(none)".
            Group()->SendGameMessage(payload, length, kEchoFromSelf, me.GetMyId());
            const std::optional<std::string_view> own =
                LoadStringView(GetCurrentResourceModule(), kOwnString);
            Note("own string " + std::string(own.value_or("(none)")));
        }
    }
    void OnBoardCommand(int command) override { Note("OnBoardCommand " + std::to_string(command)); }
    void NewGameRequest(int32_t senderId) override { Note("NewGameRequest " + std::to_string(senderId)); }
    void NewGameReject() override { Note("NewGameReject"); }
    void NewGameDispatch(const uint8_t* payload, uint32_t length) override
    {
        Note("NewGameDispatch " + Bytes(payload, length));
    }
    void StateRequest(const StateRequestInfo& info) override
    {
        Note("StateRequest " + std::to_string(info.senderId));
        // The size less one leaves out the terminating zero, so "echo state" travels as 10 bytes,
        // to the asking member alone.
        Group()->SendGameMessage(reinterpret_cast<const uint8_t*>(kState), sizeof kState - 1, 1010,
                                 info.senderId);
    }
    void StateDispatch(const uint8_t* payload, uint32_t length) override
    {
        Note("StateDispatch " + Bytes(payload, length));
    }
    void MemberLeft(int32_t leaderId, int32_t memberId) override
    {
        Note("MemberLeft " + std::to_string(leaderId) + " " + std::to_string(memberId));
    }
    // The join is reported to the service by seat and nickname, not by member id; the nickname has
    // to be fetched from the host first.
    void MemberJoined(int32_t memberId, int32_t seat) override
    {
        Note("MemberJoined " + std::to_string(memberId) + " " + std::to_string(seat));
        GamePresence presence;
        Group()->FireGetPresenceInfo(memberId, presence);
        ServiceMemberJoined(uint32_t(seat), presence.nickname);
    }
    void OnMemberEnumerated(int32_t seat, int32_t memberId) override
    {
        Note("OnMemberEnumerated " + std::to_string(seat) + " " + std::to_string(memberId));
    }
    void ShowNotice(const std::string& text) override { Note("notice " + text); }

private:
    // Owns the pictures the board's button points to, so they must outlive the board; EndGame
    // destroys the board while they are still held.
    std::vector<std::unique_ptr<CBoardPiece>> m_faces;

    void Note(const std::string& line) const
    {
        // Without a group there is no member id, and the line is marked with 0: "echo 0: ...".
        const int32_t me = Group() ? Group()->GetMembership().GetMyId() : 0;
        OutputDebugString((kTracePrefix + std::to_string(me) + ": " + line).c_str());
    }
};

// The context that every CEchoCtrl shares. It holds a factory rather than a game, and each call of
// the factory makes a new CEchoGame.
CGameModuleContext& DefaultContext()
{
    static CGameModuleContext context([] { return std::make_unique<CEchoGame>(); });
    return context;
}

// The ids and program names here must agree with the entries in kClasses, which repeats them for
// registration.
const GameControlIds kIds{CLSID_EchoCtrl,   CLSID_EchoPropPage, LIBID_EchoLib,        DIID_DEcho,
                          DIID_DEchoEvents, "ECHO.EchoCtrl.1",  "ECHO.EchoPropPage.1"};

// Controls of this class all refer to the single DefaultContext.
class CEchoCtrl final : public CGameControl
{
public:
    CEchoCtrl() : CGameControl(TheModule(), kIds, DefaultContext()) {}
};

// Differs from CEchoCtrl in its context alone: each control creates one and hands over its
// ownership, so two such controls share no context. It passes the same kIds, and so is known by
// its own class id just in kClasses.
class CEchoOwnContextCtrl final : public CGameControl
{
public:
    CEchoOwnContextCtrl()
        : CGameControl(TheModule(), kIds,
                       std::make_unique<CGameModuleContext>([] { return std::make_unique<CEchoGame>(); }))
    {
    }
};

// Maps class ids to factories. Creation, registration and unregistration below all read this
// table, so a class added here reaches all three.
const com::ServerClass kClasses[] = {
    {CLSID_EchoCtrl, "Echo Control", "ECHO.EchoCtrl.1", &com::GetFactoryOf<CEchoCtrl>},
    {CLSID_EchoPropPage, "Echo Property Page", "ECHO.EchoPropPage.1", &com::GetFactoryOf<CGamePropertyPage>},
    {CLSID_EchoOwnContext, "Echo Control (own context)", "", &com::GetFactoryOf<CEchoOwnContextCtrl>},
};

} // namespace
} // namespace echogame

ZX_COM_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid, void** object)
{
    return win::com::ServerGetClassObject(echogame::kClasses, clsid, riid, object);
}

ZX_COM_EXPORT win::HRESULT DllCanUnloadNow()
{
    return GameServerCanUnloadNow();
}

ZX_COM_EXPORT win::HRESULT DllRegisterServer()
{
    return RegisterGameServer(echogame::TheModule(), echogame::kClasses, echogame::CLSID_EchoCtrl);
}

ZX_COM_EXPORT win::HRESULT DllUnregisterServer()
{
    return UnregisterGameServer(echogame::TheModule(), echogame::kClasses);
}
