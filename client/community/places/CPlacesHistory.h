#pragma once
// The member's favourite places: entries kept sorted by address (compared with ASCII letters
// folded), read from the favourites file when made and written back whole when ended; between the
// two every change lives in memory only. The Favorite Places popup shows each entry as an
// owner-drawn item of kCmdSelectedFavourite whose item data is the entry.

#include "client/community/places/CPlaceEntry.h"
#include "client/room/chatwnd/IPlacesHistory.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ZxPlaceData;

struct PlacesHistorySinks
{
    // Told the address of the favourite the member points at in the popup.
    CPlaceEntry::SelectionSink onSelected;
    // Told an exact duplicate (title and address, case aside) was refused: box 261 under 260.
    std::function<void(const std::string& title, const std::string& address)> onDuplicate;
};

class CPlacesHistory : public IPlacesHistory
{
public:
    // pathSetting is the Favorite setting: when its folder is missing it becomes defaultPath, and
    // the favourites live there. Reads the file at once.
    CPlacesHistory(std::string& pathSetting, std::string defaultPath, PlacesHistorySinks sinks);
    // Writes the file.
    ~CPlacesHistory() override;
    CPlacesHistory(const CPlacesHistory&) = delete;
    CPlacesHistory& operator=(const CPlacesHistory&) = delete;

    // The new entry, placed by address; null when the address is empty or the pair exists (then
    // the duplicate sink is told). TAB, CR and LF in either text become blanks.
    CPlaceEntry* Add(const std::string& title, const std::string& address, uint32_t memberCount = 0,
                     uint32_t audienceCount = 0, uint32_t capacity = 1);
    // Add with a place description's title, address, own member count, audience and capacity.
    CPlaceEntry* AddDescription(const ZxPlaceData& place);
    // Removes and deletes the entry; nothing when it is not in the list.
    void Remove(const CPlaceEntry* entry);

    // The index of the first entry with the address, or -1; insertAt gets where it would go.
    int FindAddress(std::string_view address, int* insertAt = nullptr) const;
    // Copies the description's counts into every entry with its address.
    void UpdateCounts(const ZxPlaceData& place);

    const std::vector<std::unique_ptr<CPlaceEntry>>& Entries() const { return m_entries; }
    const std::string& Path() const { return m_path; }

    // Takes out every favourite's item, then appends one per entry in order.
    void FillMenu(win::HMENU menu) override;

    // False when the file could not be read at start (it is then left alone) or not replaced.
    bool Save() const;

private:
    void Load(std::string& pathSetting, const std::string& defaultPath);
    // The index after the run of entries with the address that starts at first.
    size_t EndOfAddress(std::string_view address, size_t first) const;

    PlacesHistorySinks m_sinks;
    std::string m_path;
    // The file was read, or is missing in a folder that exists: saving may replace it.
    bool m_usable = false;
    std::vector<std::unique_ptr<CPlaceEntry>> m_entries;
};
