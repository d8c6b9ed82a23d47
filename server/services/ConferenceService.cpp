/*
 * Runs named conferences by turning each member's request into notifications through m_sink.
 * request decodes the body, finds the conference by name (join, create) or by id (the rest), and
 * hands over to join, leave or invite. Conferences live in m_conferences from their first member
 * to their last, and leave erases the emptied one. A true result means that the body was read, not
 * that anything was done: an unknown id is passed over in silence. Direct answers to join and
 * create carry the request id, other notifications 0.
 */
#include "server/services/ConferenceService.h"

#include "server/wire/WireReader.h"
#include "server/wire/WireWriter.h"
#include "server/place/ModelNode.h"

#include <algorithm>

namespace zxserver {

namespace {

// Requests.
constexpr uint8_t kCreate = 1;
constexpr uint8_t kInvite = 3;
constexpr uint8_t kJoin = 4;
constexpr uint8_t kLeave = 7;
constexpr uint8_t kSend = 8;
constexpr uint8_t kKick = 10;
// Notifications.
constexpr uint8_t kCreated = 1;
constexpr uint8_t kCreateDenied = 2;
constexpr uint8_t kInvited = 3;
constexpr uint8_t kJoined = 4;
constexpr uint8_t kJoinDenied = 5;
constexpr uint8_t kEntered = 6;
constexpr uint8_t kLeft = 7;
constexpr uint8_t kSent = 8;
constexpr uint8_t kSendDenied = 9;
constexpr uint8_t kKicked = 10;
constexpr uint8_t kNameTaken = 1;

bool ReadIds(WireReader& r, std::vector<uint32_t>& ids)
{
    uint32_t count;
    // An id takes 4 bytes, so the count is held against what is left before resize allocates: with
    // 10 bytes left, a count of 2 passes and 3 fails.
    if (!r.u32(count) || count > r.remaining() / 4)
        return false;
    ids.resize(count);
    for (uint32_t& id : ids)
        if (!r.u32(id))
            return false;
    return true;
}

} // namespace

std::vector<uint32_t> ConferenceService::members(const std::string& name) const
{
    auto c = m_conferences.find(name);
    return c == m_conferences.end() ? std::vector<uint32_t>() : c->second.members;
}

bool ConferenceService::sendInvited(const std::string& name, uint32_t inviter, uint32_t invitee,
                                    const std::string& text)
{
    auto c = m_conferences.find(name);
    if (c == m_conferences.end())
        return false;
    // The inviter need not be a member; only the conference must exist.
    invite(c->second, inviter, text, {invitee});
    return true;
}

std::vector<std::string> ConferenceService::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, c] : m_conferences)
        out.push_back(name);
    return out;
}

// A linear search, as the map is keyed by name. The pointer holds until leave erases the
// conference.
ConferenceService::Conference* ConferenceService::byId(uint32_t id)
{
    for (auto& [name, c] : m_conferences)
        if (c.id == id)
            return &c;
    return nullptr;
}

ConferenceService::Conference& ConferenceService::make(const std::string& name)
{
    Conference& c = m_conferences[name];
    // Id 0 marks an entry that operator[] has just made. Numbering starts at 1, and a name
    // reopened after its conference closed takes the next number, not its old one.
    if (c.id == 0) {
        c.id = m_nextId++;
        c.name = name;
    }
    return c;
}

// The member record shared by Joined, Entered, Invited and Kicked: id, a zero word, name.
std::string ConferenceService::entry(uint32_t member) const
{
    return WireWriter().u32(member).u32(0).str(m_names(member)).take();
}

void ConferenceService::join(uint32_t member, const std::string& name, uint32_t requestId)
{
    auto denial = m_joinDenials.find(name);
    // A denial is used up by one join. It is checked before make, so a denied join opens no
    // conference, and the id sent is 0 when none of that name is open.
    if (denial != m_joinDenials.end()) {
        auto known = m_conferences.find(name);
        uint32_t id = known == m_conferences.end() ? 0 : known->second.id;
        m_sink(member, kJoinDenied, WireWriter().u32(id).str(name).u8(denial->second).take(), requestId);
        m_joinDenials.erase(denial);
        return;
    }
    Conference& c = make(name);
    // A second join by a present member gets no answer and adds no duplicate.
    if (std::find(c.members.begin(), c.members.end(), member) != c.members.end())
        return;
    WireWriter joined;
    // The joiner is added last, so it is neither counted nor told of itself. If 9 joins {5, 8}, it
    // gets Joined with count 2 and two entries, 5 and 8 get Entered, and the list becomes {5, 8,
    // 9}. The first joiner gets count 0.
    joined.u32(0).u32(c.id).str(c.name).u32(static_cast<uint32_t>(c.members.size()));
    for (uint32_t present : c.members)
        joined.bytes(entry(present));
    m_sink(member, kJoined, joined.take(), requestId);
    for (uint32_t present : c.members)
        m_sink(present, kEntered, WireWriter().u32(c.id).bytes(entry(member)).take(), 0);
    c.members.push_back(member);
}

// Does nothing for a non-member. When the last member goes, c itself is destroyed, so callers must
// not touch it afterwards.
void ConferenceService::leave(Conference& c, uint32_t member)
{
    auto at = std::find(c.members.begin(), c.members.end(), member);
    if (at == c.members.end())
        return;
    c.members.erase(at);
    for (uint32_t other : c.members)
        m_sink(other, kLeft, WireWriter().u32(c.id).u32(member).take(), 0);
    if (c.members.empty())
        m_conferences.erase(c.name);
}

void ConferenceService::invite(Conference& c, uint32_t inviter, const std::string& text,
                               const std::vector<uint32_t>& invitees)
{
    // Inviting only notifies; an invitee becomes a member by its own join.
    for (uint32_t invitee : invitees)
        m_sink(invitee, kInvited,
               WireWriter().u32(c.id).str(c.name).bytes(entry(inviter)).str(text).str(c.name).take(), 0);
}

void ConferenceService::gone(uint32_t member)
{
    // The names are copied first because leave may erase the map entry that a direct loop would be
    // standing on.
    std::vector<std::string> names;
    for (auto& [name, c] : m_conferences)
        names.push_back(name);
    for (const std::string& name : names)
        if (auto c = m_conferences.find(name); c != m_conferences.end())
            leave(c->second, member);
}

bool ConferenceService::request(uint32_t member, uint8_t code, const std::string& body, uint32_t requestId)
{
    WireReader r(body);
    switch (code) {
    case kJoin: {
        uint32_t zero, id;
        std::string name;
        // Both numbers are read only to reach the name, which alone picks the conference.
        if (!r.u32(zero) || !r.u32(id) || !r.str(name, kModelLongTextLimit))
            return false;
        join(member, name, requestId);
        return true;
    }
    case kSend: {
        uint32_t id;
        std::string text, data;
        if (!r.u32(id) || !r.str(text, kModelLongTextLimit) || !r.blob(data))
            return false;
        Conference* c = byId(id);
        if (!c)
            return true;
        // The denial is kept by name while the request gives an id, so the conference is looked up
        // first. One denied send uses it up and reaches nobody.
        if (auto denial = m_sendDenials.find(c->name); denial != m_sendDenials.end()) {
            m_sink(member, kSendDenied, WireWriter().u32(id).u8(denial->second).take(), 0);
            m_sendDenials.erase(denial);
            return true;
        }
        for (uint32_t to : c->members)
            m_sink(to, kSent, WireWriter().u32(id).u32(member).str(text).blob(data).take(), 0);
        return true;
    }
    case kLeave: {
        uint32_t id;
        if (!r.u32(id))
            return false;
        if (Conference* c = byId(id))
            leave(*c, member);
        return true;
    }
    case kInvite: {
        uint32_t id;
        std::string text;
        std::vector<uint32_t> invitees;
        if (!r.u32(id) || !r.str(text, kModelLongTextLimit) || !ReadIds(r, invitees))
            return false;
        if (Conference* c = byId(id))
            invite(*c, member, text, invitees);
        return true;
    }
    case kCreate: {
        std::string name, second;
        std::vector<uint32_t> invitees;
        if (!r.str(name, kModelLongTextLimit) || !r.str(second, kModelLongTextLimit) || !ReadIds(r, invitees))
            return false;
        // Tested before make, which would hand back the existing conference and let the creator
        // into it.
        if (m_conferences.count(name)) {
            m_sink(member, kCreateDenied, WireWriter().str(name).u8(kNameTaken).take(), requestId);
            return true;
        }
        Conference& c = make(name);
        // The creator is entered directly and hears Created, not Joined. Invitations follow, with
        // the second text as their message.
        c.members.push_back(member);
        m_sink(member, kCreated, WireWriter().u32(c.id).str(c.name).take(), requestId);
        invite(c, member, second, invitees);
        return true;
    }
    case kKick: {
        uint32_t id, kicked;
        uint8_t value;
        if (!r.u32(id) || !r.u32(kicked) || !r.u8(value))
            return false;
        Conference* c = byId(id);
        if (!c || std::find(c->members.begin(), c->members.end(), kicked) == c->members.end())
            return true;
        // The kicked member is told here because leave notifies only those who remain. leave comes
        // last, as it may destroy the conference.
        m_sink(kicked, kKicked, WireWriter().u32(id).bytes(entry(member)).u8(value).take(), 0);
        leave(*c, kicked);
        return true;
    }
    default:
        return false;
    }
}

} // namespace zxserver
