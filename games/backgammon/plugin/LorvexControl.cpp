// The Lorvex plug-in: the control class over the backgammon variant's game object, its property
// page, and the four entry points of an in-process server.

#include "games/backgammon/game/CTrelvGame.h"
#include "games/backgammon/plugin/LorvexPlugin.h"
#include "games/framework/CGameControl.h"
#include "games/framework/GameModuleContext.h"
#include "games/framework/GameRegistration.h"

namespace lorvex {
namespace {

using namespace win;

COleControlModule& TheModule()
{
    static COleControlModule module(reinterpret_cast<const void*>(&TheModule));
    return module;
}

CGameModuleContext& DefaultContext()
{
    // The game is made at first use, when the context is complete.
    static CGameModuleContext context([] { return std::make_unique<CTrelvGame>(DefaultContext().SoundChannel()); });
    return context;
}

const GameControlIds kIds{CLSID_LorvexCtrl,   CLSID_LorvexPropPage, LIBID_LorvexLib,       DIID_DLorvex,
                          DIID_DLorvexEvents, "LORVEX.LorvexCtrl.1", "LORVEX.LorvexPropPage.1"};

class CLorvexCtrl final : public CGameControl
{
public:
    CLorvexCtrl() : CGameControl(TheModule(), kIds, DefaultContext()) {}
};

const com::ServerClass kClasses[] = {
    {CLSID_LorvexCtrl, "Lorvex Control", "LORVEX.LorvexCtrl.1", &com::GetFactoryOf<CLorvexCtrl>},
    {CLSID_LorvexPropPage, "Lorvex Property Page", "LORVEX.LorvexPropPage.1", &com::GetFactoryOf<CGamePropertyPage>},
};

} // namespace
} // namespace lorvex

ZX_COM_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid, void** object)
{
    return win::com::ServerGetClassObject(lorvex::kClasses, clsid, riid, object);
}

ZX_COM_EXPORT win::HRESULT DllCanUnloadNow()
{
    return GameServerCanUnloadNow();
}

ZX_COM_EXPORT win::HRESULT DllRegisterServer()
{
    return RegisterGameServer(lorvex::TheModule(), lorvex::kClasses, lorvex::CLSID_LorvexCtrl);
}

ZX_COM_EXPORT win::HRESULT DllUnregisterServer()
{
    return UnregisterGameServer(lorvex::TheModule(), lorvex::kClasses);
}
