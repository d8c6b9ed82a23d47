#include "games/framework/CGame.h"

#include "games/framework/CGameGroup.h"
#include "games/framework/GameMessages.h"

CGame::CGame(const GameOptions& options) : m_options(options) {}

CGame::~CGame() = default;

void CGame::StartGame(CGameGroup* group, bool isLeader)
{
    m_group = group;
    m_leaderAtStart = isLeader;
}

void CGame::EndGame()
{
    m_queue.clear();
}

void CGame::RequestState(bool withVersion)
{
    if (!m_group)
        return;
    const uint32_t version = 1;
    m_group->SendGameMessage(withVersion ? reinterpret_cast<const uint8_t*>(&version) : nullptr,
                             withVersion ? uint32_t(sizeof version) : 0, gamemsg::MSG_STATE_REQUEST,
                             m_group->GetMembership().GetLeaderId());
}
