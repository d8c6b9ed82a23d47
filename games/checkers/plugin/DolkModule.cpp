// The checkers plug-in's module: its classes (the control and its property page over the game
// framework) and its registration under the games key.

#include "games/checkers/plugin/CDolkGame.h"
#include "games/checkers/plugin/DolkIds.h"
#include "games/framework/CGameControl.h"
#include "games/framework/GameModuleContext.h"
#include "games/framework/GameRegistration.h"

#include <memory>

namespace dolk {
namespace {

using namespace win;

COleControlModule& TheModule()
{
    static COleControlModule module(reinterpret_cast<const void*>(&TheModule));
    return module;
}

CGameModuleContext& DefaultContext()
{
    static CGameModuleContext context([] { return std::make_unique<CDolkGame>(DefaultContext()); });
    return context;
}

const GameControlIds kIds{CLSID_DolkCtrl,   CLSID_DolkPropPage, LIBID_DolkLib,        DIID_DDolk,
                          DIID_DDolkEvents, "DOLK.DolkCtrl.1",  "DOLK.DolkPropPage.1"};

class CDolkCtrl final : public CGameControl
{
public:
    CDolkCtrl() : CGameControl(TheModule(), kIds, DefaultContext()) {}
};

std::unique_ptr<CGameModuleContext> OwnContext()
{
    // The game is made at the context's first use, when the context exists.
    auto made = std::make_shared<CGameModuleContext*>(nullptr);
    auto context =
        std::make_unique<CGameModuleContext>([made] { return std::make_unique<CDolkGame>(**made); });
    *made = context.get();
    return context;
}

class CDolkOwnContextCtrl final : public CGameControl
{
public:
    CDolkOwnContextCtrl() : CGameControl(TheModule(), kIds, OwnContext()) {}
};

const com::ServerClass kClasses[] = {
    {CLSID_DolkCtrl, "Checkers Control", "DOLK.DolkCtrl.1", &com::GetFactoryOf<CDolkCtrl>},
    {CLSID_DolkPropPage, "Checkers Property Page", "DOLK.DolkPropPage.1",
     &com::GetFactoryOf<CGamePropertyPage>},
    {CLSID_DolkOwnContext, "Checkers Control (own context)", "", &com::GetFactoryOf<CDolkOwnContextCtrl>},
};

} // namespace
} // namespace dolk

ZX_COM_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid, void** object)
{
    return win::com::ServerGetClassObject(dolk::kClasses, clsid, riid, object);
}

ZX_COM_EXPORT win::HRESULT DllCanUnloadNow()
{
    return GameServerCanUnloadNow();
}

ZX_COM_EXPORT win::HRESULT DllRegisterServer()
{
    return RegisterGameServer(dolk::TheModule(), dolk::kClasses, dolk::CLSID_DolkCtrl);
}

ZX_COM_EXPORT win::HRESULT DllUnregisterServer()
{
    return UnregisterGameServer(dolk::TheModule(), dolk::kClasses);
}
