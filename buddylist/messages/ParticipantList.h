#pragma once
// The participants of one message window: copies of the records handed in, at most one per
// member, in the order they came.

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

struct ParticipantRecord
{
    win::DWORD member = 0;
    win::DWORD value = 0;
    std::string name;
    std::string keyName;
};

class ParticipantList
{
public:
    // The name given to a member without a record.
    static constexpr std::string_view kNoName = "NoName";

    int GetParticipantCount() const { return static_cast<int>(m_records.size()); }
    // The record at index; null outside the list.
    const ParticipantRecord* GetParticipant(int index) const;
    // Appends a copy unless the member has a record already; either way the record's index.
    int AddParticipantRecord(const ParticipantRecord& record);
    // Removes the member's record; a member without one removes nothing.
    void RemoveParticipantRecord(win::DWORD member);
    // The member's index, or -1.
    int FindParticipant(win::DWORD member) const;
    std::string GetParticipantName(win::DWORD member) const;
    const ParticipantRecord* FindParticipantByKey(std::string_view keyName) const;
    // The member with that key name or that name, or 0.
    win::DWORD GetParticipantByKey(std::string_view keyName) const;
    win::DWORD GetParticipantByName(std::string_view name) const;
    void Clear() { m_records.clear(); }

private:
    std::vector<ParticipantRecord> m_records;
};
