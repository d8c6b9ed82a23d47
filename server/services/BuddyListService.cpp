/*
 * Keeps who watches whom and turns a change in a member's state into notices to its watchers.
 * Sign-ons, sign-offs and changed settings first update the Member record, then call tellWatchers,
 * which asks presence, and through it seen, what each watcher may know. m_watchers mirrors the
 * members' watch lists, so both must change together. Records outlive a sign-off, so lists and
 * flags still hold at the next sign-on.
 */
#include "server/services/BuddyListService.h"

#include "server/wire/WireReader.h"
#include "server/wire/WireWriter.h"
#include "server/place/ModelNode.h"

#include <vector>

namespace zxserver {

namespace {

constexpr uint8_t kHello = 'h';
constexpr uint8_t kPresence = 'o';
constexpr uint8_t kStates = 'u';

// Duplicates collapse in the set. After a failure it may hold part of the names, so callers read
// into locals.
bool ReadNames(WireReader& r, std::set<std::string>& names)
{
    uint16_t count;
    if (!r.u16(count))
        return false;
    names.clear();
    for (uint16_t i = 0; i < count; ++i) {
        std::string name;
        if (!r.str(name, kModelLongTextLimit))
            return false;
        names.insert(name);
    }
    return true;
}

} // namespace

void BuddyListService::signOn(const std::string& name, uint32_t number)
{
    Member& m = m_members[name];
    m.signedOn = true;
    m.number = number;
    m_sink(name, kHello, {});
    tellWatchers(name);
}

void BuddyListService::signOnElsewhere(const std::string& name, uint32_t number)
{
    Member& m = m_members[name];
    if (m.signedOn)
        return;
    m.signedOn = true;
    m.number = number;
    tellWatchers(name);
}

void BuddyListService::signOff(const std::string& name)
{
    auto m = m_members.find(name);
    if (m == m_members.end() || !m->second.signedOn)
        return;
    // The flag falls before the watchers are told, since presence reads it.
    m->second.signedOn = false;
    tellWatchers(name);
}

void BuddyListService::play(const std::string& name, uint32_t number)
{
    Member& m = m_members[name];
    m.signedOn = true;
    // Visibility is forced on, but the block flag and list stay, so a blocked watcher still hears
    // offline.
    m.visible = true;
    m.number = number;
    tellWatchers(name);
}

bool BuddyListService::seen(const std::string& watcher, const std::string& member) const
{
    auto m = m_members.find(member);
    if (m == m_members.end() || !m->second.signedOn || !m->second.visible)
        return false;
    bool listed = m->second.list.count(watcher) != 0;
    // With flag 1 and list {Ann}, Ann gets false and Bob true; with flag 0 the same list gives Ann
    // true and Bob false. An empty list hides the member from nobody under 1 and from everybody
    // under 0.
    return m->second.blockFlag ? !listed : listed;
}

std::string BuddyListService::presence(const std::string& watcher, const std::string& member) const
{
    WireWriter w;
    if (seen(watcher, member))
        w.u8(1).str(member).u32(m_members.at(member).number);
    else
        w.u8(0).str(member);
    return w.take();
}

void BuddyListService::tellWatchers(const std::string& member)
{
    auto watchers = m_watchers.find(member);
    if (watchers == m_watchers.end() || !m_sink)
        return;
    // The body is made anew for each watcher, as the block list can give two watchers different
    // answers.
    for (const std::string& name : watchers->second) {
        auto m = m_members.find(name);
        if (m != m_members.end() && m->second.signedOn)
            m_sink(name, kPresence, presence(name, member));
    }
}

// Changes the reverse map only; the watcher's own set is left to the caller, because 'S' is
// looping over it.
void BuddyListService::unwatch(const std::string& watcher, const std::string& member)
{
    auto it = m_watchers.find(member);
    if (it == m_watchers.end())
        return;
    it->second.erase(watcher);
    if (it->second.empty())
        m_watchers.erase(it);
}

bool BuddyListService::request(const std::string& name, uint8_t code, const std::string& body)
{
    Member& m = m_members[name];
    WireReader r(body);
    switch (code) {
    case 'S': {
        uint32_t first;
        uint8_t visible, block;
        std::set<std::string> watches, list;
        // Everything is read before anything is stored, so a body that fails halfway leaves the
        // old settings whole.
        if (!r.u32(first) || !r.u8(visible) || !ReadNames(r, watches) || !r.u8(block) || !ReadNames(r, list))
            return false;
        // Old links go before the set is replaced, or dropped members would still report here.
        for (const std::string& w : m.watches)
            unwatch(name, w);
        m.watches = std::move(watches);
        for (const std::string& w : m.watches)
            m_watchers[w].insert(name);
        m.visible = visible != 0;
        m.blockFlag = block != 0;
        m.list = std::move(list);
        // Split after the new settings are in place, which matters to a member watching itself.
        // Both counts fit u16, since ReadNames takes at most 65535 names.
        std::vector<std::string> online, offline;
        for (const std::string& w : m.watches)
            (seen(name, w) ? online : offline).push_back(w);
        WireWriter u;
        u.u16(static_cast<uint16_t>(online.size()));
        for (const std::string& o : online)
            u.str(o).u32(m_members.at(o).number);
        u.u16(static_cast<uint16_t>(offline.size()));
        for (const std::string& o : offline)
            u.str(o);
        m_sink(name, kStates, u.take());
        tellWatchers(name);
        return true;
    }
    case 'A': {
        std::string member;
        if (!r.str(member, kModelLongTextLimit))
            return false;
        // Adding a name again changes no list but still brings its current state.
        m.watches.insert(member);
        m_watchers[member].insert(name);
        m_sink(name, kPresence, presence(name, member));
        return true;
    }
    case 'R': {
        std::string member;
        if (!r.str(member, kModelLongTextLimit))
            return false;
        m.watches.erase(member);
        unwatch(name, member);
        return true;
    }
    case 'N': {
        uint8_t block;
        std::set<std::string> list;
        if (!r.u8(block) || !ReadNames(r, list))
            return false;
        m.blockFlag = block != 0;
        m.list = std::move(list);
        tellWatchers(name);
        return true;
    }
    case 'V': {
        uint8_t visible;
        if (!r.u8(visible))
            return false;
        m.visible = visible != 0;
        tellWatchers(name);
        return true;
    }
    default:
        return false;
    }
}

} // namespace zxserver
