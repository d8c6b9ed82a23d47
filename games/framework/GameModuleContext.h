#pragma once
// What a game module keeps once per context: the group and its advise count, the game object and
// the random generators, and the clip channel its sounds play on (the board's pictures, sprites
// and clock are still to come here). The game's class uses the module's default context, so every
// control of it in one process shares one group; a test class makes each control a context of its
// own, with a clip channel of its own so that its sounds do not cut another control's off.

#include "games/framework/Mt19937.h"

#include <functional>
#include <memory>

class CGame;
class CGameGroup;
struct IGameEventSink;

namespace win {
class COleEventSource;
}
namespace win::media {
class ClipChannel;
}

class CGameModuleContext
{
public:
    using GameMaker = std::function<std::unique_ptr<CGame>()>;
    // A maker given the context its game is made for.
    using ContextGameMaker = std::function<std::unique_ptr<CGame>(CGameModuleContext&)>;

    explicit CGameModuleContext(GameMaker makeGame);
    // A context of one control's own, whose game the maker makes for it at its first use.
    static std::unique_ptr<CGameModuleContext> MakeOwn(ContextGameMaker makeGame);
    ~CGameModuleContext();
    CGameModuleContext(const CGameModuleContext&) = delete;
    CGameModuleContext& operator=(const CGameModuleContext&) = delete;

    // The group, null before the first advise and after the last unadvise.
    CGameGroup* Group() const { return m_group.get(); }
    // The context's one game object, made at first use; null when the module makes none.
    CGame* Game();
    int AdviseCount() const { return m_adviseCount; }

    // The control's standard point, and its custom point with the host's direct sink.
    void AdviseControl(win::COleEventSource* control);
    void UnadviseControl(win::COleEventSource* control);
    void AdviseSink(IGameEventSink* sink);
    void UnadviseSink(IGameEventSink* sink);

    // While a host call runs into the group, a last unadvise from inside it (the game left the
    // table, the host released the control) deletes the group only when the call is over.
    class CallScope
    {
    public:
        explicit CallScope(CGameModuleContext& context);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        CGameModuleContext& m_context;
    };

    Mt19937& Random() { return m_random; }

    // The process's channel, as sndPlaySound has it, until the context is given one of its own.
    win::media::ClipChannel& SoundChannel();
    void UseOwnSoundChannel();

private:
    void Advised();
    void Unadvised();
    void DeleteGroupWhenIdle();

    // First, so that it outlasts the game and any player the game holds.
    std::unique_ptr<win::media::ClipChannel> m_ownSoundChannel;
    GameMaker m_makeGame;
    std::unique_ptr<CGame> m_game;
    std::unique_ptr<CGameGroup> m_group;
    int m_adviseCount = 0;
    int m_callDepth = 0;
    Mt19937 m_random;
};

// Live groups over every context of the module (DllCanUnloadNow waits for none).
int LiveGameGroups();
