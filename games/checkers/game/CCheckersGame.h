#pragma once
// The checkers control's game object: a CGame whose group calls and game messages go to the play,
// and whose play sends its messages through the group and its game-service requests through the
// framework's client. The board (the view) is the plug-in's and outlives the game.

#include "games/checkers/game/CCheckersPlay.h"
#include "games/framework/CGame.h"

class CCheckersGame : public CGame
{
public:
    explicit CCheckersGame(ICheckersPlayView& view);

    CCheckersPlay& Play() { return m_play; }

    void StartGame(CGameGroup* group, bool isLeader) override;
    void EndGame() override;
    void OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId) override;
    void OnNewGame() override;
    void NewGameDispatch(const uint8_t* payload, uint32_t length) override;
    void StateRequest(const StateRequestInfo& info) override;
    void StateDispatch(const uint8_t* payload, uint32_t length) override;
    void MemberLeft(int32_t leaderId, int32_t memberId) override;
    void MemberJoined(int32_t memberId, int32_t seat) override;
    void OnMemberEnumerated(int32_t seat, int32_t memberId) override;

private:
    // The play's link over this game's group and service client.
    class Link final : public ICheckersPlayLink
    {
    public:
        explicit Link(CCheckersGame& game) : m_game(game) {}
        void SendGameMessage(int32_t toId, uint32_t type, std::span<const uint8_t> payload) override;
        void RequestState() override;
        void EnumerateMembers() override;
        void ServiceOpen() override;
        void ServiceMemberJoined(int32_t hostSeat, int32_t memberId) override;
        void ServiceGameStarted() override;
        void ServiceSessionEnd(uint32_t reason) override;
        void ServiceGameResult(uint32_t black, uint32_t white) override;

    private:
        CCheckersGame& m_game;
    };

    Link m_link{*this};
    CCheckersPlay m_play;
};
