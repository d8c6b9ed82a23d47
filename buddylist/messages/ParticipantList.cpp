/*
 * Keeps the records in a plain vector and finds them by linear search. Indexes and record pointers
 * hold only until the list next changes.
 */
#include "buddylist/messages/ParticipantList.h"

#include <algorithm>

const ParticipantRecord* ParticipantList::GetParticipant(int index) const
{
    if (index < 0 || index >= GetParticipantCount())
        return nullptr;
    return &m_records[static_cast<size_t>(index)];
}

int ParticipantList::AddParticipantRecord(const ParticipantRecord& record)
{
    // The first record wins: a second one for the same member is ignored, even with another name.
    if (const int at = FindParticipant(record.member); at >= 0)
        return at;
    m_records.push_back(record);
    return GetParticipantCount() - 1;
}

void ParticipantList::RemoveParticipantRecord(win::DWORD member)
{
    // Later records move down by one, so indexes kept from before are stale.
    if (const int at = FindParticipant(member); at >= 0)
        m_records.erase(m_records.begin() + at);
}

int ParticipantList::FindParticipant(win::DWORD member) const
{
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [member](const ParticipantRecord& r) { return r.member == member; });
    return it == m_records.end() ? -1 : static_cast<int>(it - m_records.begin());
}

std::string ParticipantList::GetParticipantName(win::DWORD member) const
{
    // A missing member gives index -1, which GetParticipant's range check turns into null.
    const ParticipantRecord* record = GetParticipant(FindParticipant(member));
    return record ? record->name : std::string(kNoName);
}

const ParticipantRecord* ParticipantList::FindParticipantByKey(std::string_view keyName) const
{
    for (const ParticipantRecord& r : m_records)
        if (r.keyName == keyName)
            return &r;
    return nullptr;
}

win::DWORD ParticipantList::GetParticipantByKey(std::string_view keyName) const
{
    const ParticipantRecord* record = FindParticipantByKey(keyName);
    return record ? record->member : 0;
}

win::DWORD ParticipantList::GetParticipantByName(std::string_view name) const
{
    // Names need not be unique, as only the member is checked on adding; the earliest record with
    // the name is returned.
    for (const ParticipantRecord& r : m_records)
        if (r.name == name)
            return r.member;
    return 0;
}
