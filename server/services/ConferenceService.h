#pragma once
// The conference service (number 334) as the server plays it: one conference per name,
// made by the first JOIN (or a CREATE) of a new name and gone with its last member; Joined with
// the members present to the joiner and Entered to the others, every SEND as Sent to every
// member (the sender too), LEAVE as Left to the others, INVITE as Invited to each invitee, KICK
// as Kicked to the member put out. Join and Send are denied, and Invited sent, when a test asks. The request id
// travels back in the extra value.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zxserver {

class ConferenceService
{
public:
    // A notification to a member (by id): its code, body and extra value.
    using Sink = std::function<void(uint32_t member, uint8_t code, const std::string& body, uint32_t extra)>;
    // The name of a member by id (empty: unknown).
    using Names = std::function<std::string(uint32_t member)>;

    ConferenceService(Sink sink, Names names) : m_sink(std::move(sink)), m_names(std::move(names)) {}

    // A request of a member; false when its body does not read or its code is not a request.
    bool request(uint32_t member, uint8_t code, const std::string& body, uint32_t requestId);
    // The next JOIN of the conference of that name, or SEND to it, is denied with the reason.
    void denyNextJoin(const std::string& name, uint8_t reason) { m_joinDenials[name] = reason; }
    void denyNextSend(const std::string& name, uint8_t reason) { m_sendDenials[name] = reason; }
    // An Invited of the conference of that name from inviter to invitee, as the service sends it
    // for an INVITE; false when no conference has that name.
    bool sendInvited(const std::string& name, uint32_t inviter, uint32_t invitee, const std::string& text);
    // The names of the conferences open now.
    std::vector<std::string> names() const;
    // The members of the conference of that name, in order of arrival (empty: none).
    std::vector<uint32_t> members(const std::string& name) const;
    // The member left every conference (its connection closed).
    void gone(uint32_t member);

private:
    struct Conference
    {
        uint32_t id = 0;
        std::string name;
        std::vector<uint32_t> members;
    };

    Conference* byId(uint32_t id);
    Conference& make(const std::string& name);
    std::string entry(uint32_t member) const;
    void join(uint32_t member, const std::string& name, uint32_t requestId);
    void leave(Conference& c, uint32_t member);
    void invite(Conference& c, uint32_t inviter, const std::string& text, const std::vector<uint32_t>& invitees);

    Sink m_sink;
    Names m_names;
    std::map<std::string, Conference> m_conferences;
    std::map<std::string, uint8_t> m_joinDenials;
    std::map<std::string, uint8_t> m_sendDenials;
    uint32_t m_nextId = 1;
};

} // namespace zxserver
