#pragma once
// What every game plug-in's in-process server has alike: its control classes over the module's
// default context or over a context of each control's own, the class table of the control, its
// property page and the own-context test class, and the module's four exports.

#include "games/framework/CGameControl.h"
#include "games/framework/GameControlIds.h"
#include "games/framework/GameModuleContext.h"
#include "games/framework/GameRegistration.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ServerExports.h"

#include <array>
#include <memory>

// The game's class: every control of it in the process shares the module's default context.
// (The parameters' names are unlike the base's members, which would hide them.)
template <win::COleControlModule& (*ModuleOf)(), const GameControlIds& IdsOf,
          CGameModuleContext& (*SharedContextOf)()>
class CSharedContextGameControl final : public CGameControl
{
public:
    CSharedContextGameControl() : CGameControl(ModuleOf(), IdsOf, SharedContextOf()) {}
};

// A test class: each control has a context, and a game, of its own.
template <win::COleControlModule& (*ModuleOf)(), const GameControlIds& IdsOf,
          std::unique_ptr<CGameModuleContext> (*MakeOwnContext)()>
class COwnContextGameControl final : public CGameControl
{
public:
    COwnContextGameControl() : CGameControl(ModuleOf(), IdsOf, MakeOwnContext()) {}
};

// The own context of a game made from its context alone.
template <typename Game> std::unique_ptr<CGameModuleContext> OwnContextFor()
{
    return CGameModuleContext::MakeOwn(
        [](CGameModuleContext& context) { return std::make_unique<Game>(context); });
}

// The module's default context over a game made from its context alone; the game is made at
// first use, when the context is complete.
template <typename Game> CGameModuleContext& SharedContextFor()
{
    static CGameModuleContext context([] { return std::make_unique<Game>(SharedContextFor<Game>()); });
    return context;
}

// The class records' type names.
struct GameServerNames
{
    const char* control;
    const char* propertyPage;
    const char* ownContextControl;
};

template <typename Control>
std::array<win::com::ServerClass, 2> GameServerClasses(const GameControlIds& ids,
                                                       const GameServerNames& names)
{
    return {{
        {ids.controlClass, names.control, ids.controlProgId, &win::com::GetFactoryOf<Control>},
        {ids.propertyPageClass, names.propertyPage, ids.propertyPageProgId,
         &win::com::GetFactoryOf<CGamePropertyPage>},
    }};
}

// With the own-context test class, which has no programmatic name.
template <typename Control, typename OwnContextControl>
std::array<win::com::ServerClass, 3>
GameServerClasses(const GameControlIds& ids, const GameServerNames& names, const win::CLSID& ownContextClass)
{
    const auto two = GameServerClasses<Control>(ids, names);
    return {{two[0],
             two[1],
             {ownContextClass, names.ownContextControl, "", &win::com::GetFactoryOf<OwnContextControl>}}};
}

// A plug-in's whole server in one line at file scope, over its ids, its class records' names and
// the function that answers the module's default context: the module object (found by an address
// inside the plug-in, so this stands in the plug-in's own source), the control class, the class
// table and the four exports. The second form adds the own-context test class.
#define ZX_GAME_SERVER(ids, names, sharedContext)                                                            \
    ZX_GAME_SERVER_MODULE()                                                                                  \
    namespace {                                                                                              \
    const auto kGameServerClasses =                                                                          \
        GameServerClasses<CSharedContextGameControl<GameServerModule, ids, sharedContext>>(ids, names);      \
    }                                                                                                        \
    ZX_GAME_SERVER_EXPORTS(GameServerModule(), kGameServerClasses, ids.controlClass)

#define ZX_GAME_SERVER_WITH_OWN_CONTEXT(ids, names, sharedContext, ownContextClass, ownContext)             \
    ZX_GAME_SERVER_MODULE()                                                                                  \
    namespace {                                                                                              \
    const auto kGameServerClasses =                                                                          \
        GameServerClasses<CSharedContextGameControl<GameServerModule, ids, sharedContext>,                   \
                          COwnContextGameControl<GameServerModule, ids, ownContext>>(ids, names,             \
                                                                                     ownContextClass);       \
    }                                                                                                        \
    ZX_GAME_SERVER_EXPORTS(GameServerModule(), kGameServerClasses, ids.controlClass)

#define ZX_GAME_SERVER_MODULE()                                                                              \
    namespace {                                                                                              \
    win::COleControlModule& GameServerModule()                                                               \
    {                                                                                                        \
        static win::COleControlModule module(reinterpret_cast<const void*>(&GameServerModule));              \
        return module;                                                                                       \
    }                                                                                                        \
    }

// The module's exports over its module object, its class table and the game's class.
#define ZX_GAME_SERVER_EXPORTS(module, classes, gameClass)                                                   \
    ZX_COM_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid, void** object)       \
    {                                                                                                        \
        return win::com::ServerGetClassObject(classes, clsid, riid, object);                                 \
    }                                                                                                        \
    ZX_COM_EXPORT win::HRESULT DllCanUnloadNow()                                                             \
    {                                                                                                        \
        return GameServerCanUnloadNow();                                                                     \
    }                                                                                                        \
    ZX_COM_EXPORT win::HRESULT DllRegisterServer()                                                           \
    {                                                                                                        \
        return RegisterGameServer(module, classes, gameClass);                                               \
    }                                                                                                        \
    ZX_COM_EXPORT win::HRESULT DllUnregisterServer()                                                         \
    {                                                                                                        \
        return UnregisterGameServer(module, classes);                                                        \
    }
