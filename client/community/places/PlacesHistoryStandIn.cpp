/*
 * Owns the favourites and rebuilds the popup's items from them. Entries are separate heap objects,
 * so pointers held by callers and menu items survive growth of the vector.
 */
#include "client/community/places/PlacesHistoryStandIn.h"

#include "platform/base/StrCase.h"
#include "platform/user/wm/WinUserWm.h"

#include <algorithm>

CPlaceEntry* PlacesHistoryStandIn::Add(const std::string& title, const std::string& address)
{
    if (address.empty())
        return nullptr;
    // A new entry goes after those with an equal address, so duplicates stay in the order they
    // were added.
    auto at = std::upper_bound(m_entries.begin(), m_entries.end(), address,
                               [](const std::string& key, const std::unique_ptr<CPlaceEntry>& entry) {
                                   return win::CompareNoCase(key, entry->address) < 0;
                               });
    return m_entries.insert(at, std::make_unique<CPlaceEntry>(title, address, m_onSelected))->get();
}

void PlacesHistoryStandIn::FillMenu(win::HMENU menu)
{
    // One call removes one item and the favourites share a command id, so this repeats until none
    // is found.
    while (win::RemoveMenu(menu, CPlaceEntry::kCommand, win::MF_BYCOMMAND)) {
    }
    for (const std::unique_ptr<CPlaceEntry>& entry : m_entries)
        win::AppendMenu(menu, win::MF_OWNERDRAW, CPlaceEntry::kCommand,
                        reinterpret_cast<win::LPCSTR>(static_cast<IPlaceMenuItem*>(entry.get())));
}
