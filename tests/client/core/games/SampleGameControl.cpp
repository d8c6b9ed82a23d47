// A game control for the game-host tests, built only against the host/plug-in interface and the
// platform. It notes every dispatch call, and the Message text of the host's Send names what it
// asks of the host in return.

#include "games/framework/GameControlInterface.h"

#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/ServerExports.h"
#include "platform/resources/Resources.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/core/HexText.h"
#include "tests/client/core/games/SampleGame.h"

#include <cstdio>
#include <string>
#include <vector>

namespace samplegame {
namespace {

using namespace win;

// A function-local static, built on first use, so the controls made from this module all write to
// one list. That is how a control created just to call TakeLog can return what another control
// noted.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

std::string Number(long long value)
{
    return std::to_string(value);
}

// The module's own resources, current while the control's code runs (the host's come back after).
HMODULE OwnResources()
{
    // The address of this very function tells which module file the code was built into. The
    // static keeps the handle, so the file is looked up and loaded once and later calls return the
    // same module.
    static HMODULE module = LoadModuleFile(com::ModulePathOf(reinterpret_cast<const void*>(&OwnResources)));
    return module;
}

// Makes the module's own resources current and remembers the module that was current before. The
// destructor puts that one back on each way out, including the early return in Act. Copying is
// deleted because a copy would restore the old module a second time, at the wrong moment.
class OwnResourceScope
{
public:
    OwnResourceScope() : m_before(GetCurrentResourceModule()) { SetCurrentResourceModule(OwnResources()); }
    ~OwnResourceScope() { SetCurrentResourceModule(m_before); }
    OwnResourceScope(const OwnResourceScope&) = delete;
    OwnResourceScope& operator=(const OwnResourceScope&) = delete;

private:
    HMODULE m_before;
};

// Looks in whichever module is current at the moment of the call, so the same id can give
// different texts inside and outside an OwnResourceScope. An id without a string gives an empty
// text.
std::string CurrentString(UINT id)
{
    const std::optional<std::string_view> text = LoadStringView(GetCurrentResourceModule(), id);
    return text ? std::string(*text) : std::string();
}

// The board window: notes its timer.
LRESULT BoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The timer's id arrives in wParam, so the timer that Act starts with id 7 is noted as "board
    // timer 7". The message still goes on to DefWindowProc.
    if (message == WM_TIMER)
        Log().push_back("board timer " + Number(LONG(wParam)));
    return DefWindowProc(window, message, wParam, lParam);
}

// Works in both directions: the host calls in by dispatch through kDispatchTable, and Act calls
// back through the sink connected to m_events. Calls in and the answers to calls out go to the
// same log, so their order can be checked.
class CSampleGame final : public com::DispatchObject<CSampleGame, IConnectionPointContainer>
{
public:
    static const com::DispatchTable<CSampleGame> kDispatchTable;

    CSampleGame() : m_events(*this, IID_IGameEventSink) {}

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override
    {
        // The result pointer is cleared although the call fails, so a caller that looks at it
        // finds null and not a stale value.
        if (points)
            *points = nullptr;
        return E_NOTIMPL;
    }
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
    {
        // The list holds the single connection point, so the lookup can only succeed for the event
        // interface m_events was built with.
        return com::FindConnectionPointIn({&m_events}, riid, point);
    }

    void EndGame()
    {
        const OwnResourceScope own;
        Log().push_back("EndGame()");
    }

    BSTR GetClassID() { return BstrFromBytes(GuidToString(CLSID_SampleGame)); }

    // The parameters carry values both ways. The name, the avatar and the two limits are noted as
    // the host passed them, and only then overwritten, so the note must stay ahead of the
    // assignments.
    void GetGameDetails(BSTR* name, BSTR* info, BSTR* seatList, BSTR* canChangeSeat, BSTR* canSelectSeat,
                        SHORT* minParticipants, SHORT* maxParticipants, BSTR* avatar)
    {
        const OwnResourceScope own;
        Log().push_back("GetGameDetails(" + coretest::HexText(BstrToBytes(*name)) + ", " +
                        coretest::HexText(BstrToBytes(*avatar)) + ", " + Number(*minParticipants) + ", " +
                        Number(*maxParticipants) + ")");
        // A 32 by 32 picture: the GIF's screen and first image descriptor.
        static const char gif[] = "GIF89a\x20\x00\x20\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                                  "\x2c\x00\x00\x00\x00\x20\x00\x20\x00\x00\x02\x02\x44\x01\x00\x3b";
        // The byte counts in these calls are written by hand and leave out the terminating zero: 5
        // for "Chess", 26 for the address, 27 for the seat list. Changing a text means changing
        // its count.
        BstrReAllocFromBytes(name, "Chess", 5);
        BstrReAllocFromBytes(info, "http://games.example/chess", 26);
        BstrReAllocFromBytes(seatList, "1,2,3,4,white;5,6,7,8,black", 27);
        BstrReAllocFromBytes(canChangeSeat, "Y", 1);
        BstrReAllocFromBytes(canSelectSeat, "N", 1);
        *minParticipants = 2;
        *maxParticipants = m_maxParticipants;
        // The size comes from the array, less the literal's own terminating zero. A strlen would
        // stop after 7 bytes, at the zero in the picture's width.
        BstrReAllocFromBytes(avatar, gif, UINT(sizeof gif - 1));
    }

    void Send(LONG id, LPCSTR name, SHORT type, LONG toId, SHORT sendType, LPCSTR message, BSTR* data)
    {
        const OwnResourceScope own;
        const std::string bytes = BstrToBytes(*data);
        // Noted before Act runs, so the line for the host's Send stands ahead of the lines its
        // request brings about. The resource scope above lasts until Act has returned.
        Log().push_back("Send(" + Number(id) + ", " + name + ", " + Number(type) + ", " + Number(toId) +
                        ", " + Number(sendType) + ", " + message + ", " + coretest::HexText(bytes) + ")");
        Act(message, toId, sendType, bytes);
    }

    void EnumMembers(LONG current, SHORT level, LONG id, LPCSTR name, SHORT type, LONG x, LONG y)
    {
        Log().push_back("EnumMembers(" + Number(current) + ", " + Number(level) + ", " + Number(id) + ", " +
                        name + ", " + Number(type) + ", " + Number(x) + ", " + Number(y) + ")");
    }

    void LeaveGroup(LONG id, LPCSTR name, LONG groupId, LPCSTR groupName)
    {
        Log().push_back("LeaveGroup(" + Number(id) + ", " + name + ", " + Number(groupId) + ", " + groupName +
                        ")");
    }

    void StartGame(LONG id, LPCSTR name, LONG groupId, LPCSTR groupName, LONG leaderId, SHORT capacity,
                   LONG seat)
    {
        Log().push_back("StartGame(" + Number(id) + ", " + name + ", " + Number(groupId) + ", " + groupName +
                        ", " + Number(leaderId) + ", " + Number(capacity) + ", " + Number(seat) + ")");
    }

    void SendFromService(LONG id, SHORT type, LONG srvSendType, LPCSTR message, BSTR* data, LONG reqId)
    {
        Log().push_back("SendFromService(" + Number(id) + ", " + Number(type) + ", " + Number(srvSendType) +
                        ", " + message + ", " + coretest::HexText(BstrToBytes(*data)) + ", " + Number(reqId) +
                        ")");
    }

    // Joins the lines and empties the list, so a second take returns only what was noted since.
    // "EndGame()" and "board timer 7" come back as "EndGame() | board timer 7". The take itself is
    // not noted.
    BSTR TakeLog()
    {
        std::string all;
        for (const std::string& line : Log())
            all += (all.empty() ? "" : " | ") + line;
        Log().clear();
        return BstrFromBytes(all);
    }

private:
    // The cast relies on m_events being made for IID_IGameEventSink. Only the first connection is
    // used, and Act checks the result for null.
    IGameEventSink* Sink() const { return static_cast<IGameEventSink*>(m_events.FirstConnection()); }

    // What the host's Send asks the control to ask of the host.
    void Act(const std::string& what, LONG toId, SHORT sendType, const std::string& bytes)
    {
        // With no host connected the request is dropped without a line of its own; Send has noted
        // the call by then.
        IGameEventSink* sink = Sink();
        if (!sink)
            return;
        if (what == "echo") {
            BSTR message = BstrFromBytes(bytes);
            BSTR data = BstrFromBytes(bytes);
            // The data goes by address, so what is freed below is whatever the pointer holds after
            // the call. The message and the data start as two separate strings with the same
            // bytes.
            sink->Send(toId, sendType, message, &data);
            SysFreeString(message);
            SysFreeString(data);
        } else if (what == "service") {
            BSTR message = BstrFromBytes("ask");
            BSTR data = BstrFromBytes(bytes);
            // The call is made while the line is being built, so anything noted during it comes
            // before its result.
            Log().push_back("SendToService -> " +
                            Number(sink->SendToService(toId, sendType, message, &data, 7)));
            SysFreeString(message);
            SysFreeString(data);
        } else if (what == "query") {
            // The host gets the addresses of these copies, and the line shows what they hold after
            // the call.
            LONG id = toId;
            SHORT type = sendType;
            const SHORT result = sink->QueryService(&id, &type);
            Log().push_back("QueryService -> " + Number(result) + " " + Number(id) + " " + Number(type));
        } else if (what == "presence") {
            BSTR texts[4];
            for (BSTR& text : texts)
                text = BstrFromBytes("", 1);
            sink->GetPresenceInfo(toId, &texts[0], &texts[1], &texts[2], &texts[3]);
            std::string line = "GetPresenceInfo ->";
            for (BSTR& text : texts) {
                // Each text is copied into the line before it is freed, in the order in which the
                // four were passed.
                line += " " + coretest::HexText(BstrToBytes(text));
                SysFreeString(text);
            }
            Log().push_back(line);
        } else if (what == "nickname") {
            Log().push_back(std::string("GetNickname -> ") + sink->GetNickname());
        } else if (what == "leave") {
            sink->LeaveGroup();
        } else if (what == "enum") {
            sink->EnumMembers(toId, 1);
        } else if (what == "avatar") {
            // Starts as null, so DupAvatar gets a defined value even if the host writes nothing
            // here.
            HWND parent = nullptr;
            sink->GetParentWnd(&parent);
            Log().push_back("DupAvatar -> " + Number(sink->DupAvatar(parent, toId)));
            Log().push_back("SetAvatarPos -> " + Number(sink->SetAvatarPos(toId, 24, 32, -1, 16)));
        } else if (what == "strings") {
            // The host's string inside its call, the control's own afterwards.
            sink->LeaveGroup();
            // Reads string 528 from whatever module is current after the host's code has run. The
            // control's own text appears only if the host put the control's resources back before
            // returning.
            Log().push_back("own " + CurrentString(kSharedStringId));
        } else if (what == "board") {
            HWND parent = nullptr;
            // The host answers twice, through the pointer and as the return value; the line below
            // adds "(answer differs)" when the two are not equal.
            const HWND written = sink->GetParentWnd(&parent);
            WNDCLASS board{};
            board.lpfnWndProc = BoardProc;
            board.lpszClassName = "SampleGameBoard";
            RegisterClass(&board);
            HWND window = CreateWindowEx(0, "SampleGameBoard", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40,
                                         parent, nullptr, nullptr, nullptr);
            Log().push_back(std::string("board ") + (window ? "made" : "not made") +
                            (written == parent ? "" : " (answer differs)"));
            if (window) {
                // Fires every 80 milliseconds under id 7, which BoardProc writes into its line.
                // The timer and the handover to the host both need a window that was really made.
                SetTimer(window, 7, 80, nullptr);
                sink->SetGameWnd(window);
            }
        }
    }

    com::ConnectionPoint m_events;
    // Written over the host's upper limit in GetGameDetails, after the host's own value has been
    // noted.
    SHORT m_maxParticipants = 6;
};

// JoinGroup is left out on purpose: the host skips a method the control does not know.
const com::DispatchTable<CSampleGame> CSampleGame::kDispatchTable{
    com::DispMethod<&CSampleGame::EndGame>("EndGame", kGameDispEndGame),
    com::DispMethod<&CSampleGame::GetClassID>("GetClassID", kGameDispGetClassID),
    com::DispMethod<&CSampleGame::GetGameDetails>("GetGameDetails", kGameDispGetGameDetails),
    com::DispMethod<&CSampleGame::Send>("Send", kGameDispSend),
    com::DispMethod<&CSampleGame::EnumMembers>("EnumMembers", kGameDispEnumMembers),
    com::DispMethod<&CSampleGame::LeaveGroup>("LeaveGroup", kGameDispLeaveGroup),
    com::DispMethod<&CSampleGame::StartGame>("StartGame", kGameDispStartGame),
    com::DispMethod<&CSampleGame::SendFromService>("SendFromService", kGameDispSendFromService),
    com::DispMethod<&CSampleGame::TakeLog>(kTakeLogMethod, 100),
};

// Class lookup, registration and removal all read this one table, so they agree on the class id
// and its names.
const com::ServerClass kClasses[] = {
    {CLSID_SampleGame, "Sample Game Control", "Sample.GameCtrl.1", &com::GetFactoryOf<CSampleGame>},
};

} // namespace
} // namespace samplegame

ZX_COM_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid, void** object)
{
    return win::com::ServerGetClassObject(samplegame::kClasses, clsid, riid, object);
}

ZX_COM_EXPORT win::HRESULT DllCanUnloadNow()
{
    return win::com::ServerCanUnloadNow();
}

ZX_COM_EXPORT win::HRESULT DllRegisterServer()
{
    // The classes go first, and a failure returns before the game entry is written, so no entry is
    // added for a class that could not be registered.
    if (win::HRESULT hr = win::com::ServerRegister(samplegame::kClasses); win::FAILED(hr))
        return hr;
    return win::com::WriteGameEntry(samplegame::kGameName, samplegame::CLSID_SampleGame);
}

ZX_COM_EXPORT win::HRESULT DllUnregisterServer()
{
    // Undone in the opposite order: the game entry goes before the class it points to. Only the
    // result of removing the classes is returned.
    win::com::RemoveGameEntry(samplegame::kGameName);
    return win::com::ServerUnregister(samplegame::kClasses);
}
