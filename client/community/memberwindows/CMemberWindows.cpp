/*
 * Keeps one record for each member who has a window open or is flagged as ignored, and carries a
 * change of the ignore state to the places that show it. A change finds or makes the member's
 * record, sets one field and ends in Prune, so a record with nothing left in it does not outlive
 * the call. Whether someone is ignored is answered from the ignore list by name, not from the
 * records' flags.
 */
#include "client/community/memberwindows/CMemberWindows.h"

#include <algorithm>
#include <utility>

CMemberWindows::CMemberWindows(CIgnoreList& ignoreList, IIgnoreSite& site)
    : m_ignoreList(ignoreList), m_site(site)
{
}

const CMemberWindows::Record* CMemberWindows::Find(uint32_t memberId) const
{
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [memberId](const Record& r) { return r.memberId == memberId; });
    return it == m_records.end() ? nullptr : &*it;
}

CMemberWindows::Record* CMemberWindows::FindRecord(uint32_t memberId)
{
    return const_cast<Record*>(std::as_const(*this).Find(memberId));
}

const CMemberWindows::Record* CMemberWindows::FindByName(std::string_view name) const
{
    const auto it =
        std::find_if(m_records.begin(), m_records.end(), [name](const Record& r) { return r.name == name; });
    return it == m_records.end() ? nullptr : &*it;
}

CMemberWindows::Record& CMemberWindows::RecordFor(uint32_t memberId)
{
    if (Record* record = FindRecord(memberId))
        return *record;
    Record record;
    record.memberId = memberId;
    // The reference is good only until the vector next grows or loses a record, so callers use it
    // at once.
    return m_records.emplace_back(std::move(record));
}

CImDlg* CMemberWindows::GetImWindow(uint32_t memberId) const
{
    const Record* record = Find(memberId);
    return record ? record->imWindow : nullptr;
}

CIdentityDlg* CMemberWindows::GetIdentityWindow(uint32_t memberId) const
{
    const Record* record = Find(memberId);
    return record ? record->identityWindow : nullptr;
}

void CMemberWindows::SetImWindow(uint32_t memberId, CImDlg* window)
{
    Record& record = RecordFor(memberId);
    record.imWindow = window;
    Prune(record);
}

void CMemberWindows::SetIdentityWindow(uint32_t memberId, CIdentityDlg* window)
{
    Record& record = RecordFor(memberId);
    record.identityWindow = window;
    Prune(record);
}

bool CMemberWindows::IsIgnored(uint32_t, std::string_view name) const
{
    return m_ignoreList.Contains(name);
}

void CMemberWindows::IgnoreMember(uint32_t memberId, bool ignored, const std::string& name)
{
    // Comes before the redraws: the people list's rows ask IsIgnored for their text and colour,
    // and that reads this list.
    m_ignoreList.Update(ignored, name);

    Record* record = FindRecord(memberId);
    // Records made by RecordFor have an empty name, so an empty search name could match a
    // stranger's record.
    if (!record && !name.empty())
        record = const_cast<Record*>(FindByName(name));
    if (record) {
        record->ignored = ignored;
    } else {
        // Un-ignoring a member without a record adds one with no flag and no window, which Prune
        // drops again below.
        record = &m_records.emplace_back(Record{memberId, ignored, nullptr, nullptr, name});
    }

    RepaintInPlace(memberId);
    m_site.RedrawPeople();
    Prune(*record);
}

void CMemberWindows::RepaintInPlace(uint32_t memberId)
{
    const std::optional<IIgnoreSite::MemberPlace> place = m_site.FindMember(memberId);
    if (!place)
        return;
    m_site.RepaintAvatar(memberId);
    if (place->group == IIgnoreSite::GroupKind::TourOrGame && place->ownsGroup)
        m_site.RepaintGroupOf(memberId);
    else if (place->group == IIgnoreSite::GroupKind::OneOnOne)
        m_site.RequestReposition();
}

void CMemberWindows::Prune(const Record& record)
{
    // The index comes from the record's address, so the argument must be an element of m_records.
    // After an erase the caller's reference no longer names that record.
    if (!record.imWindow && !record.identityWindow && !record.ignored)
        m_records.erase(m_records.begin() + (&record - m_records.data()));
}

void CMemberWindows::RemoveAll()
{
    // The ignore list is untouched, so IsIgnored answers as before.
    m_records.clear();
}
