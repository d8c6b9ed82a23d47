/*
 * Ties the life of the game group to a count of advised controls and sinks, while the game object,
 * made on demand, stays on from one group to the next. Each advise raises the one shared count,
 * and the first builds the group; each unadvise lowers it. At zero the group is deleted at once
 * or, during a host call, when the outermost CallScope ends.
 */
#include "games/framework/GameModuleContext.h"

#include "games/framework/CGame.h"
#include "games/framework/CGameGroup.h"
#include "platform/media/ClipChannel.h"

namespace {

int& GroupCount()
{
    static int count = 0;
    return count;
}

} // namespace

int LiveGameGroups()
{
    return GroupCount();
}

CGameModuleContext::CGameModuleContext(GameMaker makeGame) : m_makeGame(std::move(makeGame)) {}

std::unique_ptr<CGameModuleContext> CGameModuleContext::MakeOwn(ContextGameMaker makeGame)
{
    // The maker runs only once the context exists, so it can be handed the context.
    auto made = std::make_shared<CGameModuleContext*>(nullptr);
    auto context = std::make_unique<CGameModuleContext>(
        [made, makeGame = std::move(makeGame)] { return makeGame(**made); });
    *made = context.get();
    return context;
}

// A group still alive here never went through DeleteGroupWhenIdle, so its place in the module-wide
// count is given back here.
CGameModuleContext::~CGameModuleContext()
{
    if (m_group)
        --GroupCount();
}

win::media::ClipChannel& CGameModuleContext::SoundChannel()
{
    return m_ownSoundChannel ? *m_ownSoundChannel : win::media::ClipChannel::instance();
}

void CGameModuleContext::UseOwnSoundChannel()
{
    if (!m_ownSoundChannel)
        m_ownSoundChannel = std::make_unique<win::media::ClipChannel>();
}

CGame* CGameModuleContext::Game()
{
    if (!m_game && m_makeGame)
        m_game = m_makeGame();
    return m_game.get();
}

void CGameModuleContext::Advised()
{
    ++m_adviseCount;
    if (!m_group) {
        m_group = std::make_unique<CGameGroup>(*this);
        ++GroupCount();
    }
}

void CGameModuleContext::Unadvised()
{
    if (m_adviseCount > 0 && --m_adviseCount == 0)
        DeleteGroupWhenIdle();
}

// With a call depth of 1 the group stays although the advise count is 0, and ~CallScope tries
// again at depth 0. An advise made in between keeps the same group alive.
void CGameModuleContext::DeleteGroupWhenIdle()
{
    if (m_callDepth > 0 || m_adviseCount > 0 || !m_group)
        return;
    // A game still running when its last host goes away ends here.
    m_group->EndGame();
    // The game outlives the group, so it is told before the group is destroyed.
    if (m_game)
        m_game->ForgetGroup();
    m_group.reset();
    --GroupCount();
}

void CGameModuleContext::AdviseControl(win::COleEventSource* control)
{
    Advised();
    m_group->SetControl(control);
}

void CGameModuleContext::UnadviseControl(win::COleEventSource* control)
{
    // Clearing comes first, because Unadvised may delete the group.
    if (m_group)
        m_group->ClearControl(control);
    Unadvised();
}

void CGameModuleContext::AdviseSink(IGameEventSink* sink)
{
    Advised();
    m_group->SetSink(sink);
}

void CGameModuleContext::UnadviseSink(IGameEventSink* sink)
{
    if (m_group)
        m_group->ClearSink(sink);
    Unadvised();
}

CGameModuleContext::CallScope::CallScope(CGameModuleContext& context) : m_context(context)
{
    ++m_context.m_callDepth;
}

CGameModuleContext::CallScope::~CallScope()
{
    if (--m_context.m_callDepth == 0)
        m_context.DeleteGroupWhenIdle();
}
