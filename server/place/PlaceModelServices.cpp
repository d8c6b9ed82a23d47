// The place model's services: requests to the server's services and its replies, the proof
// exchange of service 289, requests the server hands to a client on another member's behalf,
// the member search, and elements described on request.

#include "server/place/PlaceModel.h"

#include "server/wire/MessageKind.h"
#include "server/place/ElementDescription.h"
#include "server/place/MemberRef.h"
#include "server/services/MemberSearch.h"
#include "server/place/ModerationRequest.h"
#include "server/place/RefusalCode.h"

namespace zxserver {

namespace {

// A service request's sender that the server does not know: id 1, an ordinary member.
constexpr uint32_t kUnknownSenderId = 1;
constexpr uint8_t kUnknownSenderNetwork = 1;

} // namespace

bool PlaceModel::writeSender(WireWriter& w, const std::string& name) const
{
    if (const Client* c = clientByName(name)) {
        writeMemberRef(w, c->id, c->type, c->name, c->network, c->address);
        return true;
    }
    if (const ModelNode* m = playedMember(name)) {
        writeMemberRef(w, m->id, m->type, m->name, m->network);
        return true;
    }
    return false;
}

void PlaceModel::addService(uint32_t id, const std::string& place)
{
    m_services.insert(id);
    if (!place.empty())
        m_servicePlaces[id] = place;
}

bool PlaceModel::servesIn(uint32_t serviceId, const Client& c) const
{
    auto only = m_servicePlaces.find(serviceId);
    return only == m_servicePlaces.end() || (c.place && c.place->url == only->second);
}

void PlaceModel::setEventQuestion(const std::string& place, std::string question)
{
    m_eventQuestions[place] = std::move(question);
}

void PlaceModel::enterBuddyPlace(const Client& c)
{
    if (m_buddyListService == 0 || !c.place)
        return;
    // The service knows members by their normalised names, as the buddy-list program lists them.
    if (c.place->url == kBuddyPlace)
        m_buddyList.signOn(normalisedName(c.name), c.id);
    else
        m_buddyList.signOnElsewhere(normalisedName(c.name), c.id);
}

void PlaceModel::playedServiceReply(uint32_t serviceId, const std::string& member, uint16_t code,
                                    const std::string& text, const std::string& data, uint32_t extra)
{
    if (Client* c = clientByName(member))
        toClient(*c, WireWriter(MessageKind::ServiceReply)
                         .u32(c->id)
                         .u32(extra)
                         .u16(code)
                         .str(text)
                         .blob(data)
                         .u32(serviceId)
                         .take());
}

void PlaceModel::askEventQuestion(const Client& c)
{
    if (!c.place || !c.place->isAuditorium() || !servesIn(m_auditoriumService, c))
        return;
    auto question = m_eventQuestions.find(c.place->url);
    if (question == m_eventQuestions.end())
        question = m_eventQuestions.find("");
    if (question != m_eventQuestions.end())
        auditoriumReply(c.name, AuditoriumService::kEventQuestion, question->second);
}

void PlaceModel::service(Client& c, WireReader& r)
{
    uint32_t id, value, serviceId;
    uint16_t kind;
    std::string text, data;
    if (!r.u32(id) || !r.u32(value) || !r.u16(kind) || !r.str(text, kModelLongTextLimit) || !r.blob(data) ||
        !r.u32(serviceId))
        return;
    m_serviceRequests.push_back({c.name, serviceId, value, kind, text, data});
    if (m_proof.serviceId != 0 && serviceId == m_proof.serviceId && kind == kProofRequestKind) {
        proofRequest(c, value, kind, text);
        return;
    }
    if (m_proof.serviceId != 0 && serviceId == m_proof.serviceId &&
        (kind == kSanctionKind || kind == kWarningKind)) {
        moderationRequest(c, kind, data);
        return;
    }
    // A withdrawn buddy-list service answers nothing: its answer to a request that was on the
    // way would reach a client that no longer lists the service.
    if (m_buddyListService != 0 && serviceId == m_buddyListService && !m_withdrawn.count(serviceId)) {
        if (!m_buddyList.request(c.name, static_cast<uint8_t>(kind), data))
            problem("unreadable buddy-list request from " + c.name);
        return;
    }
    if (m_conferenceService != 0 && serviceId == m_conferenceService) {
        if (!m_conferences.request(c.id, static_cast<uint8_t>(kind), data, value))
            problem("unreadable conference request from " + c.name);
        return;
    }
    if (m_listStoreService != 0 && serviceId == m_listStoreService) {
        if (!m_listStore.request(c.name, kind, text, value))
            problem("unreadable list-store request from " + c.name);
        return;
    }
    if (m_auditoriumService != 0 && serviceId == m_auditoriumService && c.place && c.place->isAuditorium() &&
        servesIn(serviceId, c)) {
        m_auditoriumTexts.push_back({c.name, c.place->url, kind, text});
        // A contribution is confirmed with the option it came as: "ADD " + place name + " " + the
        // option's digit + " " + the text.
        const std::string head = "ADD " + c.place->root->name + " ";
        if (kind == AuditoriumService::kAdd && text.size() > head.size() && text.compare(0, head.size(), head) == 0 &&
            text[head.size()] >= '1' && text[head.size()] <= '6') {
            WireWriter w(MessageKind::ServiceReply);
            w.u32(c.id).u32(value).u16(AuditoriumService::kReceived).str(std::string(1, text[head.size()])).blob("");
            w.u32(serviceId);
            toClient(c, w.take());
        }
        return;
    }
    if (m_gameService != 0 && serviceId == m_gameService && servesIn(serviceId, c)) {
        gameServiceRequest(c, value, kind, text, data);
        return;
    }
    if (!m_services.count(serviceId) || !servesIn(serviceId, c)) {
        toClient(c, WireWriter(MessageKind::ServiceFailed)
                        .u32(c.id)
                        .u32(value)
                        .u32(serviceId)
                        .u16(RefusalCode::UnknownService)
                        .take());
        return;
    }
    WireWriter w(MessageKind::ServiceReply);
    w.u32(c.id).u32(value).u16(kind).str("re: " + text).blob(data).u32(serviceId);
    toClient(c, w.take());
}

void PlaceModel::gameServiceRequest(Client& c, uint32_t value, uint16_t kind, const std::string& text,
                                    const std::string& data)
{
    m_gameRequests.push_back({c.name, kind, text, data});
    if ((kind != GameService::kOpen && kind != GameService::kResult) || m_gameAnswer == GameService::Answer::Silent)
        return;
    uint32_t recordId = 0;
    if (kind == GameService::kOpen) {
        recordId = m_nextGameRecord++;
    } else if (data.size() >= 4) {
        for (int i = 0; i < 4; ++i)
            recordId = recordId << 8 | uint8_t(data[i]);
    }
    const uint32_t status = m_gameAnswer == GameService::Answer::Open ? 1 : 0;
    std::string answer;
    for (uint32_t word : {recordId, status})
        for (int shift = 24; shift >= 0; shift -= 8)
            answer += char(uint8_t(word >> shift));
    WireWriter w(MessageKind::ServiceReply);
    w.u32(c.id).u32(value).u16(kind).str("").blob(answer).u32(m_gameService);
    toClient(c, w.take());
}

// The client's token and proof ("token:proof") are noted with whether the proof holds; the
// answer, the server's proof unless a test asked for another, is a reply of the same kind.
void PlaceModel::proofRequest(Client& c, uint32_t value, uint16_t kind, const std::string& text)
{
    size_t colon = text.find(':');
    if (colon == std::string::npos) {
        problem("proof request without its proof from " + c.name);
        return;
    }
    ProofRequest q;
    q.member = c.name;
    q.token = text.substr(0, colon);
    q.clientProof = text.substr(colon + 1);
    const std::string& nickname = m_proof.nickname ? *m_proof.nickname : c.name;
    q.clientProofHolds = q.clientProof == proofText(m_proof.loginUserName, q.token + nickname);
    if (std::optional<std::string> answer = m_proof.answerTo(q.token, nickname)) {
        q.answer = *answer;
        WireWriter w(MessageKind::ServiceReply);
        w.u32(c.id).u32(value).u16(kind).str(*answer).blob("").u32(m_proof.serviceId);
        toClient(c, w.take());
    }
    m_proofRequests.push_back(std::move(q));
}

void PlaceModel::serviceRequest(const std::string& to, const std::string& from, uint32_t value, uint16_t kind,
                                const std::string& text, const std::string& data)
{
    Client* c = clientByName(to);
    if (!c)
        return;
    WireWriter w(MessageKind::ServiceRequest);
    w.u32(c->id).u32(value).u16(kind).str(text).blob(data);
    if (!writeSender(w, from))
        writeMemberRef(w, kUnknownSenderId, TypeWord::Member, from, kUnknownSenderNetwork);
    toClient(*c, w.take());
}

// ---- the member search ----

void PlaceModel::memberSearch(Client& c, WireReader& r)
{
    uint32_t id;
    MemberSearchRequest q;
    if (!r.u32(id) || !q.read(r, kModelTextLimit)) {
        problem("unreadable member search from " + c.name);
        return;
    }
    if (m_searchRefusal != 0) {
        toClient(c, memberSearchRefusal(c.id, q.number, m_searchRefusal));
        return;
    }
    toClient(c, memberSearchAnswer(c.id, q, membersFound(q)));
}

// Every member the request finds in a place, clients and played members alike, with who it says
// it is and where it stands; a private room's name and title are not given away. Then the signed-on
// clients the request finds in no place, with no place's name, title or container.
std::vector<MemberLocation> PlaceModel::membersFound(const MemberSearchRequest& q) const
{
    std::vector<MemberLocation> found;
    std::function<void(const Place&, const ModelNode&)> walk = [&](const Place& p, const ModelNode& n) {
        for (const auto& child : n.children) {
            if (!child->isMember()) {
                walk(p, *child);
                continue;
            }
            if (!q.finds(child->name))
                continue;
            const ModelNode& holder = *child->parent;
            MemberLocation m;
            m.id = child->id;
            m.type = child->type;
            m.name = child->name;
            m.network = child->network;
            m.realName = child->identity.realName;
            m.location = child->identity.location;
            m.email = child->identity.email;
            m.address = kMemberAddress;
            const bool privateRoom = (p.type & TypeWord::PrivateBit) != 0;
            m.placeName = privateRoom ? std::string() : p.url;
            m.placeTitle = privateRoom ? std::string() : p.entry.title;
            m.placeType = p.type;
            m.replica = p.entry.replica;
            m.groupId = holder.id;
            m.groupName = holder.name;
            m.groupType = holder.type;
            m.inGroup = &holder != p.list0 && &holder != p.list1 ? 1 : 0;
            m.attributes = child->attributes;
            found.push_back(std::move(m));
        }
    };
    for (const auto& p : m_places)
        walk(*p, *p->root);
    for (const auto& [connection, c] : m_clients) {
        if (c.place || c.id == 0 || !q.finds(c.name))
            continue;
        MemberLocation m;
        m.id = c.id;
        m.type = c.type;
        m.name = c.name;
        m.network = c.network;
        m.realName = c.identity.realName;
        m.location = c.identity.location;
        m.email = c.identity.email;
        m.address = c.address;
        found.push_back(std::move(m));
    }
    return found;
}

// ---- elements described on request ----

// Any element of the client's place but the place itself, wherever the client stands; no answer
// for an element the place does not hold.
void PlaceModel::descriptionRequest(Client& c, WireReader& r)
{
    uint32_t id;
    DescriptionRequest q;
    if (!r.u32(id) || !q.read(r)) {
        problem("unreadable description request from " + c.name);
        return;
    }
    const ModelNode* e = c.place ? c.place->root->find(q.elementId) : nullptr;
    if (e && e != c.place->root.get())
        toClient(c, descriptionAnswer(c.id, q, *e));
}

} // namespace zxserver
