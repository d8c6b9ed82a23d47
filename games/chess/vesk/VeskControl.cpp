// The chess plug-in's module: the control's classes over the framework's shell, each holding the
// chess game object of its context, and the module's four exports.

#include "games/chess/game/CChessGame.h"
#include "games/chess/vesk/Vesk.h"
#include "games/framework/CGameControl.h"
#include "games/framework/GameRegistration.h"

#include <memory>

namespace vesk {
namespace {

using namespace win;

// Hands the module an address inside this library, that of the function itself. The object is made
// at the first call and shared by both control classes and the registration exports.
COleControlModule& TheModule()
{
    static COleControlModule module(reinterpret_cast<const void*>(&TheModule));
    return module;
}

// One context, and so one source of the game object, for all controls of the ordinary class. The
// factory calls DefaultContext again, so it must not run while the context is still being
// constructed, as the static would be entered a second time.
CGameModuleContext& DefaultContext()
{
    static CGameModuleContext context([] { return std::make_unique<CChessGame>(DefaultContext()); });
    return context;
}

const GameControlIds kIds{CLSID_VeskCtrl,   CLSID_VeskPropPage, LIBID_VeskLib,        DIID_DVesk,
                          DIID_DVeskEvents, "VESK.VeskCtrl.1",  "VESK.VeskPropPage.1"};

class CVeskCtrl final : public CGameControl
{
public:
    CVeskCtrl() : CGameControl(TheModule(), kIds, DefaultContext()) {}
};

// The factory needs the context's address, which is not known until the context has been built
// with that factory. Both share a small cell that starts null and is filled right after
// construction, so the factory must not run before then.
std::unique_ptr<CGameModuleContext> OwnContext()
{
    // The game is made at the context's first use, when the context exists.
    auto made = std::make_shared<CGameModuleContext*>(nullptr);
    auto context =
        std::make_unique<CGameModuleContext>([made] { return std::make_unique<CChessGame>(**made); });
    *made = context.get();
    return context;
}

class CVeskOwnContextCtrl final : public CGameControl
{
public:
    // Takes the same ids as the ordinary control; the difference is the context, made anew for
    // each instance.
    CVeskOwnContextCtrl() : CGameControl(TheModule(), kIds, OwnContext()) {}
};

const com::ServerClass kClasses[] = {
    {CLSID_VeskCtrl, "Vesk Control", "VESK.VeskCtrl.1", &com::GetFactoryOf<CVeskCtrl>},
    {CLSID_VeskPropPage, "Vesk Property Page", "VESK.VeskPropPage.1", &com::GetFactoryOf<CGamePropertyPage>},
    {CLSID_VeskOwnContext, "Vesk Control (own context)", "", &com::GetFactoryOf<CVeskOwnContextCtrl>},
};

} // namespace
} // namespace vesk

ZX_COM_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid, void** object)
{
    return win::com::ServerGetClassObject(vesk::kClasses, clsid, riid, object);
}

ZX_COM_EXPORT win::HRESULT DllCanUnloadNow()
{
    return GameServerCanUnloadNow();
}

ZX_COM_EXPORT win::HRESULT DllRegisterServer()
{
    return RegisterGameServer(vesk::TheModule(), vesk::kClasses, vesk::CLSID_VeskCtrl);
}

ZX_COM_EXPORT win::HRESULT DllUnregisterServer()
{
    return UnregisterGameServer(vesk::TheModule(), vesk::kClasses);
}
