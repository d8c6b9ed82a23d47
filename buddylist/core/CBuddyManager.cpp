/*
 * Reads and writes the buddy-list file: a mode number, the optional allowed and not-allowed names,
 * then the tree. LoadFromReader takes the first line as the number, looks for the first section
 * line and goes on by its kind, leaving the "[Buddies]" form to ReadOldForm. SaveToWriter writes
 * only the "[List]" form, in the order the loader expects. Name lists and mode change while
 * reading proceeds, so a load that fails later does not undo them.
 */
#include "buddylist/core/CBuddyManager.h"

#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/core/IListLines.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/ListFileText.h"

namespace {

constexpr const char* kAllowedSection = "[Allowed]";
constexpr const char* kNotAllowedSection = "[Not Allowed]";
constexpr const char* kListSection = "[List]";
constexpr const char* kOldFormSection = "[Buddies]";

constexpr ListFileResult kDataError{-2, kesto::IDS_LIST_DATA_ERROR};
constexpr ListFileResult kNoPeople{-2, kesto::IDS_NO_PEOPLE_IN_FILE};
constexpr ListFileResult kWriteError{-2, kesto::IDS_LIST_WRITE_ERROR};

} // namespace

CBuddyManager::CBuddyManager(IBuddyPanel& panel) : m_panel(panel) {}

CBuddyManager::~CBuddyManager() = default;

bool CBuddyManager::FindSection(IListReader& reader, std::string& line)
{
    while (reader.ReadLine(line)) {
        if (line == kOldFormSection || line == kListSection || line == kAllowedSection ||
            line == kNotAllowedSection)
            return true;
    }
    return false;
}

bool CBuddyManager::ReadNameList(IListReader& reader, CNameList& list)
{
    std::string line;
    if (!reader.ReadLine(line))
        return false;
    // A count line without a number counts as 0 and succeeds with no names. A count larger than
    // the lines left fails, but the names added up to then stay in the list.
    const int64_t count = listfile::LeadingNumber(line).value_or(0);
    // Tags go on from the names already there, and only an added name uses one up: with 3 names
    // present, the new lines "a", "a", "b" give a tag 4 and b tag 5.
    uint32_t tag = list.GetCount() + 1u;
    for (int64_t i = 0; i < count; ++i) {
        if (!reader.ReadLine(line))
            return false;
        const auto words = listfile::Words(line);
        if (!words.empty() && !list.Find(words[0]) && list.Add(words[0], tag, false))
            ++tag;
    }
    return true;
}

namespace {

// The panel hears that a list is read, and that it ended, on every way out.
class ReadingList
{
public:
    explicit ReadingList(IBuddyPanel& panel) : m_panel(panel) { m_panel.ReadingList(true); }
    ~ReadingList() { m_panel.ReadingList(false); }
    ReadingList(const ReadingList&) = delete;
    ReadingList& operator=(const ReadingList&) = delete;

private:
    IBuddyPanel& m_panel;
};

} // namespace

ListFileResult CBuddyManager::LoadFromReader(IListReader& reader, bool import)
{
    const ReadingList reading(m_panel);
    m_oldForm = false;
    std::string line;
    if (!reader.ReadLine(line))
        return kDataError;
    const int64_t firstNumber = listfile::LeadingNumber(line).value_or(0);
    if (!FindSection(reader, line))
        return kNoPeople;
    if (line == kOldFormSection)
        return ReadOldForm(reader, import, firstNumber);
    if (line == kAllowedSection) {
        // The line after the allowed names is read at once, as it may be "[Not Allowed]" or
        // "[List]"; the two tests below depend on it.
        if (!ReadNameList(reader, m_allowed) || !reader.ReadLine(line))
            return kDataError;
    }
    if (line == kNotAllowedSection) {
        if (!ReadNameList(reader, m_notAllowed))
            return kDataError;
    }
    // The line after the lists is the "[List]" line; its text is not looked at.
    if (line != kListSection && !reader.ReadLine(line))
        return kDataError;
    // A number outside 0 to 2 falls back to EveryoneSees: 2 gives AllButNotAllowedSee, while 7 or
    // a line without a number gives EveryoneSees.
    if (!import)
        m_mode = firstNumber >= EveryoneSees && firstNumber <= AllButNotAllowedSee ? int(firstNumber)
                                                                                   : EveryoneSees;
    return m_root.ReadTree(reader, m_panel) ? ListFileResult{} : kNoPeople;
}

ListFileResult CBuddyManager::ReadOldForm(IListReader& reader, bool import, int64_t firstNumber)
{
    m_oldForm = true;
    const bool read = m_root.ReadOldTree(reader, m_panel);
    m_oldForm = false;
    if (!read)
        return kDataError;
    // This form brings no name lists, so the one its mode needs is collected from the tree, on an
    // import too.
    if (firstNumber == 1)
        m_root.CollectMembers(m_allowed, /*listedOnly=*/true);
    else if (firstNumber == 3)
        m_root.CollectMembers(m_notAllowed, /*listedOnly=*/true);
    // The old numbers differ from Mode: 1 stays 1, 3 becomes 2 (AllButNotAllowedSee), and others,
    // 2 included, become EveryoneSees.
    if (!import)
        m_mode = firstNumber == 1 ? OnlyAllowedSee : firstNumber == 3 ? AllButNotAllowedSee : EveryoneSees;
    return {};
}

bool CBuddyManager::WriteNameList(IListWriter& writer, const char* section, CNameList& list)
{
    // An empty list gets no section line at all, which the loader accepts.
    if (list.GetCount() == 0)
        return true;
    // The count must match the names that follow, because ReadNameList reads exactly that many
    // lines.
    if (!writer.WriteLine(std::string(section) + "\n") ||
        !writer.WriteLine(std::to_string(list.GetCount()) + "\n"))
        return false;
    // The list keeps its own position, so the walk starts with a reset rather than wherever an
    // earlier one ended.
    list.Reset();
    std::string name;
    if (list.GetCurrent(name)) {
        do {
            if (!writer.WriteLine(name + "\n"))
                return false;
        } while (list.MoveNext() && list.GetCurrent(name));
    }
    return true;
}

ListFileResult CBuddyManager::SaveToWriter(IListWriter& writer)
{
    // Writing stops at the first failure. "[Allowed]" has to precede "[Not Allowed]", since the
    // loader tests for them in that order only.
    const bool written = writer.WriteLine(std::to_string(m_mode) + "\n") &&
                         WriteNameList(writer, kAllowedSection, m_allowed) &&
                         WriteNameList(writer, kNotAllowedSection, m_notAllowed) &&
                         writer.WriteLine(std::string(kListSection) + "\n") && m_root.WriteTree(writer);
    return written ? ListFileResult{} : kWriteError;
}
