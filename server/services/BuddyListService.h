#pragma once
// The buddy-list service (number 327) as the server plays it: per member the watch list,
// the visible flag and the block flag with its list; the state of the watched members when a
// member sends its full state ('S' answered by 'u'), and each change ('o') to every watcher of
// the member that changed. A watcher sees a member online only while that member is signed on to
// the service, visible, and not blocked for that watcher.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace zxserver {

class BuddyListService
{
public:
    // A reply to a member: its code and body.
    using Sink = std::function<void(const std::string& member, uint8_t code, const std::string& body)>;

    explicit BuddyListService(Sink sink) : m_sink(std::move(sink)) {}

    // The member has entered the buddy place: it hears 'h' and counts as signed on, with number
    // as the value its watchers hear with it.
    void signOn(const std::string& name, uint32_t number);
    // A member signed on through the chat client counts like any other: online to its watchers
    // while signed on and visible unless it said otherwise, but it hears no 'h' from a service it
    // never asked for. Nothing changes for a member already signed on.
    void signOnElsewhere(const std::string& name, uint32_t number);
    void signOff(const std::string& name);
    // A member the service itself holds online and visible.
    void play(const std::string& name, uint32_t number);
    // A request of a member signed on to the service; false when its body does not read.
    bool request(const std::string& name, uint8_t code, const std::string& body);

    bool seen(const std::string& watcher, const std::string& member) const;
    const std::set<std::string>& watchList(const std::string& name) { return m_members[name].watches; }

private:
    struct Member
    {
        bool signedOn = false;
        uint32_t number = 0;
        std::set<std::string> watches;
        bool visible = true;
        // 1: list names who may not see the member; 0: who may.
        bool blockFlag = true;
        std::set<std::string> list;
    };

    std::string presence(const std::string& watcher, const std::string& member) const;
    // Every signed-on watcher of the member hears its state.
    void tellWatchers(const std::string& member);
    void unwatch(const std::string& watcher, const std::string& member);

    Sink m_sink;
    std::map<std::string, Member> m_members;
    // Who watches each member (the watches of m_members turned round), so that a change of
    // presence costs in proportion to its watchers, not to everyone.
    std::map<std::string, std::set<std::string>> m_watchers;
};

} // namespace zxserver
