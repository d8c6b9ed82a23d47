// CBuddyNode: its lines in the buddy-list file, current form written and read, older form read.
#include "buddylist/core/CBuddyNode.h"

#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/core/IListLines.h"
#include "buddylist/core/ListFileText.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/base/StrCase.h"

#include <optional>

namespace {

constexpr std::string_view kOldFormEnd = "*__End__*";

bool IsPersonLine(std::string_view line)
{
    return !line.empty() && line.front() == 'B';
}

// "%c %s %s": the first byte, then the words after it.
std::vector<std::string_view> NodeWords(std::string_view line)
{
    return listfile::Words(line.empty() ? line : line.substr(1));
}

struct OldHeader
{
    int64_t level = 0;
    int64_t key = 0;
    int64_t index = 0;
};

std::optional<OldHeader> ReadOldHeader(std::string_view line)
{
    const auto words = listfile::Words(line);
    if (words.size() < 3)
        return std::nullopt;
    const auto level = listfile::LeadingNumber(words[0]);
    const auto key = listfile::LeadingNumber(words[1]);
    const auto index = listfile::LeadingNumber(words[2]);
    if (!level || !key || !index)
        return std::nullopt;
    return OldHeader{*level, *key, *index};
}

// A child's key is the number written as its parent's key followed by its parent's index
// (2 4 7 has the children 3 47 ...; the root 1 0 1 has 2 1 ...).
bool IsChildKey(const OldHeader& parent, const OldHeader& child)
{
    const auto joined = listfile::LeadingNumber(std::to_string(parent.key) + std::to_string(parent.index));
    return joined && *joined == child.key;
}

} // namespace

std::string CBuddyNode::FormatLine() const
{
    if (m_root)
        return {};
    if (m_group)
        return "G " + listfile::BlanksToSemicolons(m_name) + (m_open ? " O" : " C");
    return "B " + listfile::BlanksToSemicolons(m_name) + " " + listfile::BlanksToSemicolons(m_memberName);
}

bool CBuddyNode::WriteTree(IListWriter& writer) const
{
    if (!m_root && !writer.WriteLine(FormatLine() + "\n"))
        return false;
    for (const auto& child : m_children) {
        if (!child->WriteTree(writer))
            return false;
    }
    return true;
}

CBuddyNode* CBuddyNode::AddUniqueGroup(std::string key, std::string name, bool open, IBuddyPanel& panel)
{
    key = ZxMemberKey::normalised(key);
    std::string freeKey = key;
    std::string freeName = name;
    for (uint64_t n = 1; FindGroupKey(freeKey); ++n) {
        freeKey = key + std::to_string(n);
        freeName = name + std::to_string(n);
    }
    auto group = std::make_unique<CBuddyNode>(std::move(freeName), freeKey, true, open);
    CBuddyNode* added = group.get();
    if (!AddChild(group))
        return nullptr;
    panel.AddNodeItem(*added);
    return added;
}

CBuddyNode* CBuddyNode::AddPersonLine(CBuddyNode* group, std::string_view name, std::string_view member,
                                      IBuddyPanel& panel)
{
    // A person before any group has no place in the tree and is passed over.
    if (!group)
        return nullptr;
    auto person = std::make_unique<CBuddyNode>(listfile::SemicolonsToBlanks(name),
                                               listfile::SemicolonsToBlanks(member), false, false);
    CBuddyNode* added = person.get();
    if (!group->AddChild(person))
        return nullptr;
    panel.AddNodeItem(*added);
    return added;
}

bool CBuddyNode::ReadTree(IListReader& reader, IBuddyPanel& panel)
{
    CBuddyNode* group = nullptr;
    bool anyLine = false;
    bool anyNode = false;
    std::string line;
    while (reader.ReadLine(line)) {
        anyLine = true;
        const auto words = NodeWords(line);
        if (words.size() < 2)
            continue; // no sound reading: passed over
        anyNode = true;
        if (IsPersonLine(line)) {
            AddPersonLine(group, words[0], words[1], panel);
        } else {
            const bool open = !win::EqualsNoCase(words[1], "C");
            if (CBuddyNode* added = AddUniqueGroup(std::string(words[0]),
                                                   listfile::SemicolonsToBlanks(words[0]), open, panel))
                group = added;
        }
    }
    // A list the member emptied is written as the bare "[List]" line and loads as empty.
    return anyNode || !anyLine;
}

bool CBuddyNode::ReadOldTree(IListReader& reader, IBuddyPanel& panel)
{
    std::optional<OldHeader> rootHeader;
    std::optional<OldHeader> groupHeader;
    CBuddyNode* group = nullptr;
    std::string header;
    std::string line;
    while (reader.ReadLine(header)) {
        if (header == kOldFormEnd)
            return true;
        const auto read = ReadOldHeader(header);
        if (!read || !reader.ReadLine(line))
            return false;
        if (!rootHeader) {
            rootHeader = read; // the root's own node line says nothing
            continue;
        }
        const OldHeader* parent = read->level == 2                  ? &*rootHeader
                                  : read->level == 3 && groupHeader ? &*groupHeader
                                                                    : nullptr;
        if (!parent)
            continue; // a level with no parent read before it: passed over
        if (!IsChildKey(*parent, *read))
            return false;
        const auto words = NodeWords(line);
        if (words.size() < 2)
            continue;
        if (IsPersonLine(line)) {
            if (CBuddyNode* person = AddPersonLine(group, words[0], words[1], panel))
                person->m_listed = group->m_listed;
        } else {
            const bool open = words[1] != "C";
            if (CBuddyNode* added =
                    AddUniqueGroup(std::string(words[0]), std::string(words[0]), open, panel)) {
                added->m_listed = words.size() > 2 && words[2].front() == 'T';
                group = added;
                groupHeader = read;
            }
        }
    }
    return false; // the file ended before its end line
}
