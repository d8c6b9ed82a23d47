// Messages the place model sends of its own accord, as a test asks: broadcasts, whispers and chat
// lines from the members it plays, the auditorium service's replies, server notices, services
// announced and withdrawn, and a new password on service 289.

#include "server/place/PlaceModel.h"

#include "server/wire/MessageKind.h"
#include "server/place/PlaceOpcode.h"

namespace zxserver {

namespace {

// A broadcast's member id 0 reaches every place a client is in.
constexpr uint32_t kToEveryPlace = 0;
constexpr uint16_t kChatLineKind = 5;

} // namespace

void PlaceModel::serverNotice(const std::string& text, const std::string& to)
{
    for (auto& [n, c] : m_clients)
        if (to.empty() || c.name == to)
            toClient(c, WireWriter(MessageKind::ServerNotice).str(text).take());
}

void PlaceModel::announceService(const ServiceRecord& record)
{
    m_services.insert(record.id);
    m_withdrawn.erase(record.id);
    for (auto& [n, c] : m_clients) {
        WireWriter w(MessageKind::ServiceAdded);
        record.write(w);
        toClient(c, w.take());
    }
}

void PlaceModel::withdrawService(uint32_t id)
{
    m_services.erase(id);
    m_withdrawn.insert(id);
    for (auto& [n, c] : m_clients)
        toClient(c, WireWriter(MessageKind::ServiceRemoved).u32(id).take());
}

void PlaceModel::sendNewPassword(const std::string& to, const std::string& password)
{
    constexpr uint16_t kNewPasswordCode = 9;
    if (Client* c = clientByName(to))
        toClient(*c, WireWriter(MessageKind::ServiceReply)
                         .u32(c->id)
                         .u32(0)
                         .u16(kNewPasswordCode)
                         .str(password)
                         .blob("")
                         .u32(m_proof.serviceId)
                         .take());
}

void PlaceModel::sendBroadcast(const BroadcastRecord& record, const std::string& to)
{
    for (auto& [n, c] : m_clients) {
        if (!to.empty() && c.name != to)
            continue;
        WireWriter w(MessageKind::Broadcast);
        w.u32(to.empty() ? kToEveryPlace : c.id);
        record.write(w);
        toClient(c, w.take());
    }
}

bool PlaceModel::whisperFrom(const std::string& from, const std::string& to, const std::string& text,
                             const std::string& data, std::optional<std::string> second)
{
    const Client* c = clientByName(to);
    if (!c)
        return false;
    // The recipient's own id, text, data, the sender's reference, then the second text.
    WireWriter w(MessageKind::Whisper);
    w.u32(c->id).str(text).blob(data);
    if (!writeSender(w, from))
        return false;
    if (second)
        w.str(*second);
    toClient(*c, w.take());
    return true;
}

bool PlaceModel::sayFrom(const std::string& from, const std::string& text, const std::string& data)
{
    const Place* where = nullptr;
    const ModelNode* m = playedMember(from, &where);
    if (!m)
        return false;
    // The place itself is the line's target: it reaches the stage and the rows alike.
    const std::string fields =
        WireWriter().u32(where->root->id).u16(kChatLineKind).str(text).blob(data).take();
    for (Client* v : clientsIn(where))
        if (sees(*v, m))
            operation(*v, m->id, PlaceOpcode::Say, fields);
    return true;
}

bool PlaceModel::auditoriumReply(const std::string& to, uint16_t kind, const std::string& text,
                                 const std::string& data)
{
    const Client* c = clientByName(to);
    if (!c || m_auditoriumService == 0)
        return false;
    WireWriter w(MessageKind::ServiceReply);
    w.u32(c->id).u32(0).u16(kind).str(text).blob(data).u32(m_auditoriumService);
    toClient(*c, w.take());
    return true;
}

} // namespace zxserver
