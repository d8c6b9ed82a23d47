/*
 * Keeps favourites in a vector sorted by address without regard to case, which lets lookups use a
 * binary search. The constructor loads the file and the destructor saves it; whether saving is
 * allowed is decided once, while loading. Entries with the same address stand side by side and
 * differ by title, so Add and UpdateCounts work on the whole run found by FindAddress and
 * EndOfAddress. The menu receives raw pointers to the entries and owns none of them.
 */
#include "client/community/places/CPlacesHistory.h"

#include "client/community/places/PlaceValues.h"
#include "client/community/places/PlacesFile.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "platform/profile/ProfileFiles.h"
#include "platform/user/wm/WinUserWm.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Octal: the owner may read and write, others may only read.
constexpr unsigned kNewFileMode = 0644;

// Looks at the folder part of a file path: "/a/b.txt" checks "/a", and "/b.txt" checks "/". A path
// without a slash counts as having no folder.
bool FolderExists(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos)
        return false;
    struct stat st
    {
    };
    return ::stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Must fold case as FindAddress does, or its binary search would run over a list in another order.
bool AddressLess(const std::unique_ptr<CPlaceEntry>& a, const std::unique_ptr<CPlaceEntry>& b)
{
    return win::CompareNoCase(a->address, b->address) < 0;
}

} // namespace

CPlacesHistory::CPlacesHistory(std::string& pathSetting, std::string defaultPath, PlacesHistorySinks sinks)
    : m_sinks(std::move(sinks))
{
    // The sinks are set before loading because each entry keeps a reference to onSelected inside
    // m_sinks. That member is declared before the entries and so is destroyed after them.
    Load(pathSetting, defaultPath);
}

CPlacesHistory::~CPlacesHistory()
{
    // The result is dropped here; a failed write leaves only its trace line.
    Save();
}

void CPlacesHistory::Load(std::string& pathSetting, const std::string& defaultPath)
{
    // A setting whose folder is gone would lose every favourite at exit: the default file serves,
    // and the setting names it from now on.
    if (!FolderExists(pathSetting))
        pathSetting = defaultPath;
    m_path = pathSetting;
    std::string bytes;
    if (!win::files::ReadFile(m_path, bytes)) {
        // A missing file is made at exit; one that cannot be read is never overwritten.
        m_usable = errno == ENOENT && FolderExists(m_path);
        if (!m_usable)
            win::trace::Write("favourite places: " + m_path + " not read: " + std::strerror(errno));
        return;
    }
    m_usable = true;
    for (PlacesFileLine& line : PlacesFile::Parse(bytes))
        m_entries.push_back(std::make_unique<CPlaceEntry>(line.title, line.address, m_sinks.onSelected));
    // A stable sort keeps entries with equal addresses in the order of the file.
    std::stable_sort(m_entries.begin(), m_entries.end(), AddressLess);
}

bool CPlacesHistory::Save() const
{
    if (!m_usable)
        return false;
    std::vector<PlacesFileLine> lines;
    lines.reserve(m_entries.size());
    for (const std::unique_ptr<CPlaceEntry>& entry : m_entries)
        lines.push_back({entry->title, entry->address});
    // The lock is held until the function returns, so it covers the whole replacement.
    win::files::FolderLock lock(m_path);
    if (!win::files::ReplaceFile(m_path, PlacesFile::Bytes(lines), win::profile::ModeOr(m_path, kNewFileMode))) {
        win::trace::Write("favourite places: " + m_path + " not written: " + std::strerror(errno));
        return false;
    }
    return true;
}

// Needs the sorted order. With addresses a, c, c, looking for "C" gives 1; looking for "b" gives
// -1 and sets insertAt to 1.
int CPlacesHistory::FindAddress(std::string_view address, int* insertAt) const
{
    const auto first = std::partition_point(m_entries.begin(), m_entries.end(),
                                            [address](const std::unique_ptr<CPlaceEntry>& entry) {
                                                return win::CompareNoCase(entry->address, address) < 0;
                                            });
    if (insertAt)
        *insertAt = int(first - m_entries.begin());
    if (first == m_entries.end() || !win::EqualsNoCase((*first)->address, address))
        return -1;
    return int(first - m_entries.begin());
}

// Returns first itself when the entry there has another address or the list has ended, so callers
// get an empty run and need no check of their own.
size_t CPlacesHistory::EndOfAddress(std::string_view address, size_t first) const
{
    while (first < m_entries.size() && win::EqualsNoCase(m_entries[first]->address, address))
        ++first;
    return first;
}

CPlaceEntry* CPlacesHistory::Add(const std::string& title, const std::string& address, uint32_t memberCount,
                                 uint32_t audienceCount, uint32_t capacity)
{
    // The texts are converted before they are compared, so duplicates are judged by what the file
    // will hold.
    const std::string storedAddress = PlacesFile::Storable(address);
    if (storedAddress.empty())
        return nullptr;
    const std::string storedTitle = title.empty() ? storedAddress : PlacesFile::Storable(title);
    int insertAt = 0;
    // insertAt is the start of the run, so a new title goes ahead of older ones with the same
    // address. Saving and the stable sort on loading keep that order.
    FindAddress(storedAddress, &insertAt);
    const size_t end = EndOfAddress(storedAddress, size_t(insertAt));
    for (size_t i = size_t(insertAt); i < end; ++i) {
        if (win::EqualsNoCase(m_entries[i]->title, storedTitle)) {
            if (m_sinks.onDuplicate)
                m_sinks.onDuplicate(storedTitle, storedAddress);
            return nullptr;
        }
    }
    auto entry = std::make_unique<CPlaceEntry>(storedTitle, storedAddress, m_sinks.onSelected);
    entry->memberCount = memberCount;
    entry->audienceCount = audienceCount;
    entry->capacity = capacity;
    // The returned pointer stays valid when the vector grows, because only the owning pointers
    // move. It ends with Remove or with the history.
    return m_entries.insert(m_entries.begin() + insertAt, std::move(entry))->get();
}

CPlaceEntry* CPlacesHistory::AddDescription(const ZxPlaceData& place)
{
    // Here name() is the address and placeName() the title.
    return Add(place.placeName(), place.name(), place.memberCount(), place.audienceCount(), place.capacity());
}

// Compares by identity, so another entry with the same texts stays. A menu filled earlier still
// carries the removed entry's pointer and must be filled again before it is used.
void CPlacesHistory::Remove(const CPlaceEntry* entry)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [entry](const std::unique_ptr<CPlaceEntry>& e) { return e.get() == entry; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

void CPlacesHistory::UpdateCounts(const ZxPlaceData& place)
{
    const uint32_t people = PlaceValues::PeopleCount(place);
    int first = 0;
    // The result is not needed: when the address is unknown, the run from first is empty and the
    // loop does nothing.
    FindAddress(place.name(), &first);
    const size_t end = EndOfAddress(place.name(), size_t(first));
    for (size_t i = size_t(first); i < end; ++i) {
        CPlaceEntry& entry = *m_entries[i];
        entry.memberCount = people;
        entry.audienceCount = place.audienceCount();
        entry.capacity = place.capacity();
    }
}

void CPlacesHistory::FillMenu(win::HMENU menu)
{
    // The favourites share one command id and RemoveMenu takes out one item per call, so this
    // repeats until none is left.
    while (win::RemoveMenu(menu, CPlaceEntry::kCommand, win::MF_BYCOMMAND)) {
    }
    // The pointer is converted to IPlaceMenuItem before its type is lost, so whoever reads the
    // item data must cast it back to that same type.
    for (const std::unique_ptr<CPlaceEntry>& entry : m_entries)
        win::AppendMenu(menu, win::MF_OWNERDRAW, CPlaceEntry::kCommand,
                        reinterpret_cast<win::LPCSTR>(static_cast<IPlaceMenuItem*>(entry.get())));
}
