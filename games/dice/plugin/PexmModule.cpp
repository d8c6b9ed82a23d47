// The five-dice plug-in's control classes and server entry points: the game with its board in
// the module's default context (one per process, as the host expects), and a test class whose
// controls each have a context of their own. The test class's dice follow the test's seed, with
// the member's id, when one is set, and its idle reminders the platform's clock, so that a test
// plays the same game again.

#include "games/dice/board/CDiceBoardGame.h"
#include "games/dice/plugin/PexmIds.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/GameServer.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"

#include <cstdlib>
#include <ctime>
#include <random>
#include <sys/stat.h>

namespace pexm {
namespace {

using namespace win;

// The user's own folder of saved games, made where it is missing.
std::string SavedGameFolder()
{
    const std::string folder = paths::HomeFolder() + "/" + kGamesFolder;
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

uint32_t EntropySeed()
{
    // The dice must not be foreseeable from the time of the set-up.
    return std::random_device()();
}

int64_t CalendarSeconds()
{
    return int64_t(std::time(nullptr));
}

uint32_t TestSeed(const CGameModuleContext& context)
{
    const char* seed = std::getenv(kTestSeedVariable);
    if (!seed || !*seed || !context.Group())
        return EntropySeed();
    return uint32_t(std::strtoul(seed, nullptr, 10)) * 7919u +
           uint32_t(context.Group()->GetMembership().GetMyId());
}

// The game with its board.
std::unique_ptr<CGame> MakeGame(CGameModuleContext& context, DiceGameSetup setup)
{
    DiceBoardSetup board;
    board.soundChannel = &context.SoundChannel();
    board.effectRandom = [&context] { return context.Random().NextRandom(); };
    return std::make_unique<CDiceBoardGame>(std::move(setup), std::move(board));
}

CGameModuleContext& DefaultContext()
{
    static CGameModuleContext context([] {
        return MakeGame(DefaultContext(), {SavedGameFolder, EntropySeed, CalendarSeconds});
    });
    return context;
}

std::unique_ptr<CGameModuleContext> OwnContext()
{
    auto context = CGameModuleContext::MakeOwn([](CGameModuleContext& own) {
        // The platform's clock, which a test runs, times the idle reminders.
        return MakeGame(own, {SavedGameFolder, [&own] { return TestSeed(own); },
                              [] { return int64_t(win::clock::NowMs() / 1000); }});
    });
    context->UseOwnSoundChannel();
    return context;
}

const GameControlIds kIds{CLSID_PexmCtrl,   CLSID_PexmPropPage, LIBID_PexmLib,        DIID_DPexm,
                          DIID_DPexmEvents, "PEXM.PexmCtrl.1",  "PEXM.PexmPropPage.1"};

const GameServerNames kNames{"PEXM Control", "PEXM Property Page", "PEXM Control (own context)"};

} // namespace
} // namespace pexm

ZX_GAME_SERVER_WITH_OWN_CONTEXT(pexm::kIds, pexm::kNames, pexm::DefaultContext, pexm::CLSID_PexmOwnContext,
                                pexm::OwnContext)
