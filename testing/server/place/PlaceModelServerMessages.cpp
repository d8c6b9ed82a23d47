// Messages the place model sends of its own accord, as a test asks: broadcasts and whispers
// from the members it plays.

#include "testing/server/place/PlaceModel.h"

#include "testing/server/MessageKind.h"

namespace zxtest {

namespace {

// A broadcast's member id 0 reaches every place a client is in.
constexpr uint32_t kToEveryPlace = 0;

} // namespace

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

} // namespace zxtest
