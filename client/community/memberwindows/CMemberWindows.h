#pragma once
// The registry of the windows opened for one member at a time: per member id at most one
// instant-message window and one identity viewer, and the ignore state last set through
// IgnoreMember. Id 0 keys the one new-IM window without a recipient. A record with no window and
// no ignore flag is dropped (and freed) at once. The registry only points at the windows; their
// owners unregister them when they close.

#include "client/community/memberwindows/CIgnoreList.h"
#include "client/community/memberwindows/IIgnoreSite.h"
#include "client/core/services/IIgnoredMembers.h"
#include "client/room/members/IMemberWindowRegistry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CImDlg;
class CIdentityDlg;

class CMemberWindows : public IMemberWindowRegistry, public IIgnoredMembers
{
public:
    struct Record
    {
        uint32_t memberId = 0;
        bool ignored = false;
        CImDlg* imWindow = nullptr;
        CIdentityDlg* identityWindow = nullptr;
        std::string name; // the nickname when the record was made
    };

    CMemberWindows(CIgnoreList& ignoreList, IIgnoreSite& site);

    const Record* Find(uint32_t memberId) const;
    // Exact, case-sensitive.
    const Record* FindByName(std::string_view name) const;
    const std::vector<Record>& GetRecords() const { return m_records; }

    CImDlg* GetImWindow(uint32_t memberId) const;
    CIdentityDlg* GetIdentityWindow(uint32_t memberId) const;
    void SetImWindow(uint32_t memberId, CImDlg* window);
    void SetIdentityWindow(uint32_t memberId, CIdentityDlg* window);

    // The member id takes no part: whoever has a listed nickname is ignored.
    bool IsIgnored(uint32_t memberId, std::string_view name) const override;
    // Updates the list (and its file), the member's record, its windows in the place and the
    // people list. Uploading the name is the caller's.
    void IgnoreMember(uint32_t memberId, bool ignored, const std::string& name);

    // ---- IMemberWindowRegistry ----
    void RemoveAll() override;

private:
    Record* FindRecord(uint32_t memberId);
    Record& RecordFor(uint32_t memberId);
    // The record stays while it has a window or the ignore flag.
    void Prune(const Record& record);
    void RepaintInPlace(uint32_t memberId);

    CIgnoreList& m_ignoreList;
    IIgnoreSite& m_site;
    std::vector<Record> m_records; // insertion order
};
