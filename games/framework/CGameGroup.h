#pragma once
// The meeting point of host, game and the other players: one per module context. It keeps who
// the local member is at the table and whether a game runs, turns each host call into a call of
// the game, and wraps and unwraps game messages in the form the game chose.

#include "games/framework/CGameHostLink.h"
#include "games/framework/CGroupMembership.h"
#include "games/framework/GameOptions.h"

#include <cstdint>
#include <string>
#include <string_view>

class CGame;
class CGameModuleContext;

// What GetGameDetails answers, from the module's resources.
struct GameTableDetails
{
    std::string name;
    std::string info;
    std::string seatList;
    std::string canChangeSeat;
    std::string canSelectSeat;
    int16_t minParticipants = 0;
    int16_t maxParticipants = 0;
    std::string avatar;
};

class CGameGroup : public CGameHostLink
{
public:
    explicit CGameGroup(CGameModuleContext& context);

    // ---- the host's calls ----
    void StartGame(int32_t id, std::string_view name, int32_t groupId, std::string_view groupName,
                   int32_t leaderId, int16_t capacity, int32_t seat) override;
    void EndGame() override;
    void JoinGroup(int32_t id, std::string_view name, int32_t x, int32_t y, int32_t groupId,
                   std::string_view groupName) override;
    void Receive(int32_t id, std::string_view name, int16_t type, int32_t toId, int16_t sendType,
                 std::string_view message, const uint8_t* data, uint32_t length) override;
    void LeaveGroup(int32_t id, std::string_view name, int32_t groupId, std::string_view groupName) override;
    void EnumMembers(int32_t current, int16_t level, int32_t id, std::string_view name, int16_t type,
                     int32_t x, int32_t y) override;
    void SendFromService(int32_t id, int16_t type, int32_t srvSendType, std::string_view message,
                         const uint8_t* data, uint32_t length, int32_t reqId) override;
    // From the current resources (the module's while its dispatch methods run).
    GameTableDetails GetGameDetails() const;

    // ---- the game's side ----
    // Wraps the payload in the game's form and fires Send to a member or the table's group id.
    void SendGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t toId);
    void SetGameId(uint32_t id) { m_gameId = id; }
    uint32_t GetGameId() const { return m_gameId; }
    const CGroupMembership& GetMembership() const { return m_membership; }
    bool IsActive() const { return m_active; }

private:
    CGame* Game() const;
    GroupForm Form() const;
    // The checked form's trailer test; a mismatch shows the notice once per table.
    void CheckTrailer(CGame& game, const uint8_t* data, uint32_t length);
    void Route(CGame& game, int32_t senderId, std::string_view senderName, uint32_t type,
               const uint8_t* payload, uint32_t payloadLength, uint32_t length);
    void OnServiceText(CGame& game, int32_t senderId, const uint8_t* payload, uint32_t length);

    CGameModuleContext& m_context;
    bool m_active = false;
    uint32_t m_gameId = 0;
    CGroupMembership m_membership;
    bool m_corruptionShown = false;
};
