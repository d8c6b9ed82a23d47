#pragma once
// Who the local member is at the game table, as the host's StartGame told it.

#include <cstdint>

class CGroupMembership
{
public:
    int32_t GetGroupId() const { return m_groupId; }
    int32_t GetMyId() const { return m_myId; }
    int32_t GetLeaderId() const { return m_leaderId; }
    int32_t GetSeat() const { return m_seat; }
    void SetGroupId(int32_t id) { m_groupId = id; }
    void SetMyId(int32_t id) { m_myId = id; }
    void SetLeaderId(int32_t id) { m_leaderId = id; }
    void SetSeat(int32_t seat) { m_seat = seat; }

    bool IsLeader() const { return m_myId == m_leaderId; }
    bool IsFromLeader(int32_t id) const { return id == m_leaderId; }

private:
    int32_t m_groupId = 0;
    int32_t m_myId = 0;
    int32_t m_leaderId = 0;
    int32_t m_seat = 0;
};
