/*
 * Finds handlers in a chain of message tables. Each public look-up supplies a test for its own
 * kind of entry, and one shared search walks from the class's table through its bases. The entry
 * returned belongs to its table and lives as long as that does.
 */
#include "platform/framework/MessageMap.h"

namespace win {

MessageMap::MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries)
    : m_base(base), m_entries(entries)
{
}

// Entries of one table are tried in the order listed, so of two overlapping id ranges the earlier
// wins.
template <typename Match> const MessageMapEntry* MessageMap::find(Match match) const
{
    for (const MessageMap* map = this; map; map = map->m_base)
        for (const MessageMapEntry& e : map->m_entries)
            if (match(e))
                return &e;
    return nullptr;
}

const MessageMapEntry* MessageMap::findMessage(UINT message) const
{
    return find([&](const MessageMapEntry& e) {
        return e.kind == MessageMapEntry::Kind::Message && e.message == message;
    });
}

const MessageMapEntry* MessageMap::findThreadMessage(UINT message) const
{
    return find([&](const MessageMapEntry& e) {
        return e.kind == MessageMapEntry::Kind::ThreadMessage && e.message == message;
    });
}

const MessageMapEntry* MessageMap::findCommand(UINT id, UINT code) const
{
    // Both ends of the range count: an entry for 100 to 102 matches id 102 but not 103.
    return find([&](const MessageMapEntry& e) {
        return e.kind == MessageMapEntry::Kind::Command && e.code == code && id >= e.firstId &&
               id <= e.lastId;
    });
}

const MessageMapEntry* MessageMap::findUpdate(UINT id) const
{
    return find([&](const MessageMapEntry& e) {
        return e.kind == MessageMapEntry::Kind::UpdateCommandUI && id >= e.firstId && id <= e.lastId;
    });
}

const MessageMapEntry* MessageMap::findNotify(UINT id, UINT code) const
{
    return find([&](const MessageMapEntry& e) {
        return e.kind == MessageMapEntry::Kind::Notify && e.code == code && id >= e.firstId && id <= e.lastId;
    });
}

} // namespace win
