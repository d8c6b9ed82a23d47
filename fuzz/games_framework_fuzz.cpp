// Game messages and service answers arrive from other members and the server: the control's Send
// and SendFromService must take any bytes in every group form and role, through the dispatch
// methods as the host calls them, with the game's own replies going out to the host.
//
// Input: byte 0 picks the form (mod 3) and the local role (bit 2: leader); byte 1 picks the
// sender (bit 0: the leader) and the method (bit 1: SendFromService, bits 2-4 its send type);
// the rest is the Data.

#include "games/framework/CGame.h"
#include "games/framework/CGameControl.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/VariantArgs.h"
#include "platform/com/ComObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace win;
using namespace variantargs;

COleControlModule& TheModule()
{
    static COleControlModule module(reinterpret_cast<const void*>(&TheModule));
    return module;
}

const CLSID kClass{0x6B1E9C60, 0x52A7, 0x4E0B, {0x8F, 0x3D, 0x2C, 0x71, 0xA9, 0xE0, 0x5B, 0x11}};
const GameControlIds kIds{kClass, kClass, kClass, kClass, kClass, "FUZZ.FuzzCtrl.1", "FUZZ.FuzzPropPage.1"};

// Echoes what it is given, as the games answer, so the replies' road is taken too.
class EchoingGame final : public CGame
{
public:
    using CGame::CGame;
    void StartGame(CGameGroup* group, bool isLeader) override
    {
        CGame::StartGame(group, isLeader);
        ServiceOpen(33003, group->GetHostText());
    }
    void OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId) override
    {
        Group()->SendGameMessage(payload, length, type + 1, senderId);
        ServiceMemberJoined(length, "x");
    }
    void StateRequest(const StateRequestInfo& info) override
    {
        Group()->SendGameMessage(nullptr, 0, 1010, info.senderId);
    }
    void StateDispatch(const uint8_t* payload, uint32_t length) override
    {
        Group()->SendGameMessage(payload, length, 2000, Group()->GetMembership().GetLeaderId());
    }
};

class QuietSink final : public com::ComObject<IGameEventSink>
{
public:
    SHORT LeaveGroup() override { return 0; }
    SHORT Send(LONG, SHORT, GameBytes, GameBytes* data) override
    {
        return SHORT(BstrToBytes(*data).size() & 1);
    }
    SHORT SendToService(LONG, LONG, GameBytes, GameBytes*, LONG) override { return 0; }
    SHORT EnumMembers(LONG, SHORT) override { return 0; }
    SHORT QueryService(LONG* id, SHORT*) override { return *id = 7, SHORT(0); }
    SHORT GetPresenceInfo(LONG, BSTR*, BSTR*, BSTR*, BSTR*) override { return 0; }
    LPCSTR GetNickname() override { return "Lobby"; }
    HWND GetParentWnd(HWND* hWnd) override { return *hWnd; }
    void SetGameWnd(HWND) override {}
    LONG DupAvatar(HWND, LONG) override { return 0; }
    LONG SetAvatarPos(LONG, SHORT, SHORT, SHORT, SHORT) override { return 0; }
};

class FuzzCtrl final : public CGameControl
{
public:
    explicit FuzzCtrl(GameOptions options)
        : CGameControl(TheModule(), kIds, std::make_unique<CGameModuleContext>([options] {
                           return std::make_unique<EchoingGame>(options);
                       }))
    {
    }
};

void Call(IDispatch& control, DISPID id, std::vector<VARIANTARG> args)
{
    std::reverse(args.begin(), args.end());
    DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
    control.Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const GameOptions forms[] = {
        {33003, GroupForm::Plain, 0, false},
        {33005, GroupForm::Checked, 8, true},
        {33002, GroupForm::FiveDice, 7, false},
    };
    const bool leader = data[0] & 4;
    const bool fromLeader = data[1] & 1;
    const bool fromService = data[1] & 2;

    FuzzCtrl* control = new FuzzCtrl(forms[data[0] % 3]);
    control->AddRef();
    QuietSink* sink = new QuietSink;
    sink->AddRef();
    IConnectionPoint* point = nullptr;
    DWORD cookie = 0;
    control->FindConnectionPoint(IID_IGameEventSink, &point);
    point->Advise(sink, &cookie);

    BSTR name = BstrFromBytes("me");
    BSTR empty = BstrFromBytes("");
    const LONG leaderId = leader ? 5 : 6;
    Call(*control, kGameDispStartGame,
         {Long(5), Bstr(name), Long(40), Bstr(name), Long(leaderId), Short(2), Long(leader ? 1 : 2)});
    BSTR bytes = BstrFromBytes(reinterpret_cast<const char*>(data + 2), UINT(size - 2));
    const VARIANTARG dataRef = BstrRef(&bytes);
    if (fromService)
        Call(*control, kGameDispSendFromService,
             {Long(7), Short(328), Long((data[1] >> 2) & 7 ? (data[1] >> 2) & 7 : 8), Bstr(empty), dataRef,
              Long(1)});
    else
        Call(*control, kGameDispSend,
             {Long(fromLeader ? leaderId : 9), Bstr(name), Short(0), Long(40), Short(0), Bstr(empty),
              dataRef});
    Call(*control, kGameDispEndGame, {});

    SysFreeString(bytes);
    SysFreeString(name);
    SysFreeString(empty);
    point->Unadvise(cookie);
    point->Release();
    sink->Release();
    control->Release();
    return 0;
}
