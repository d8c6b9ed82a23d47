// CGame's client of the game service: requests numbered 1 to 7 whose data are big-endian words,
// the record id first; until the service has answered an open or a result they wait in order.

#include "games/framework/CGame.h"

#include "games/framework/CGameGroup.h"
#include "games/framework/GameMessages.h"
#include "lib/tmbl/TmblNdrStream.h"

namespace {

// An answer's status word is stored as the state unchanged, so these values must match the numbers
// the service sends.
constexpr int kStateNone = 0;
constexpr int kStateOpen = 1;
constexpr int kStateWaiting = 2;
constexpr int32_t kRequestId = 1;
constexpr int32_t kTextAnswerType = 8;
// The game controls' longest string (the stream's long-string bound).
constexpr uint32_t kLongestText = 32767;

std::vector<uint32_t> Words(std::initializer_list<uint32_t> first, std::span<const uint32_t> more = {})
{
    std::vector<uint32_t> words(first);
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

} // namespace

void CGame::FireRequest(int32_t number, const std::string& text, std::span<const uint32_t> values)
{
    if (!m_group)
        return;
    TmblNdrStream stream;
    for (uint32_t value : values)
        stream.writeU32(value, /*network=*/true);
    m_group->FireSendToService(m_serviceId, number, text, stream.data(), stream.size(), kRequestId);
}

// Only the open state sends at once; every other state queues. Queued values are kept without a
// record id, because the answer that releases them may bring a different one, which is then put in
// front.
void CGame::SendOrQueue(int32_t number, const std::string& text, std::vector<uint32_t> values)
{
    if (m_serviceState == kStateOpen) {
        values.insert(values.begin(), m_recordId);
        FireRequest(number, text, values);
    } else {
        m_queue.push_back({number, text, std::move(values)});
    }
}

void CGame::OpenService(const std::string& text, std::span<const uint32_t> values)
{
    // Waiting is set before the open request goes out, so an answer arriving inside that call
    // would not be overwritten.
    m_serviceState = kStateWaiting;
    m_inGame = true;
    m_resumed = false;
    m_resultSent = false;
    int32_t id = m_serviceId;
    int16_t type = kGameServiceType;
    if (m_group)
        m_group->FireQueryService(id, type);
    m_serviceId = id;
    // An id of 0 after the query means there is no service: the state goes back to none, and the
    // other service calls then return at once.
    if (m_serviceId == 0) {
        m_serviceState = kStateNone;
        return;
    }
    // Requests still queued from an earlier open must not be sent under the new record.
    m_queue.clear();
    FireRequest(kRequestOpen, text, values);
}

void CGame::ServiceOpen(uint32_t gameCode, const std::string& text)
{
    const uint32_t values[] = {gameCode};
    OpenService(text, values);
}

void CGame::ServiceOpenWithBuild(uint32_t gameCode, const std::string& text, uint32_t build)
{
    const uint32_t values[] = {gameCode, build};
    OpenService(text, values);
}

void CGame::ServiceMemberJoined(uint32_t value, const std::string& name)
{
    if (m_serviceState == kStateNone)
        return;
    m_inGame = true;
    SendOrQueue(kRequestMemberJoined, name, {value});
}

void CGame::ServiceGameStarted()
{
    if (m_serviceState == kStateNone)
        return;
    SendOrQueue(kRequestGameStarted, {}, {});
    // A start that follows a result begins another game in the same record, so the in-game flag
    // comes back without a new open.
    if (m_resultSent) {
        m_resultSent = false;
        m_inGame = true;
    }
}

void CGame::ServiceSessionEnd(uint32_t reason)
{
    if (m_serviceState == kStateNone)
        return;
    // Only reason 1 clears the in-game flag, but the request goes out for every reason.
    if (reason == 1)
        m_inGame = false;
    SendOrQueue(kRequestSessionEnd, {}, {reason});
}

void CGame::ServiceGameResult(uint32_t count, std::span<const uint32_t> values)
{
    if (m_serviceState == kStateNone)
        return;
    // A count above 2 takes four values, otherwise two: count 3 gives the words 3, v0, v1, v2, v3,
    // and count 2 gives 2, v0, v1. With too few values nothing is sent and the state stays as it
    // was.
    const size_t taken = count > 2 ? 4 : 2;
    if (values.size() < taken)
        return;
    m_resultSent = true;
    SendOrQueue(kRequestResult, {}, Words({count}, values.first(taken)));
    // Set after the send, since in the waiting state SendOrQueue would queue the result itself.
    // Requests made from here on wait for the next answer.
    m_serviceState = kStateWaiting;
}

void CGame::ServiceStatistics(std::span<const uint32_t> values)
{
    if (m_serviceState == kStateNone)
        return;
    // Bypasses the queue: it goes out even while waiting, with the record id held at that moment.
    FireRequest(kRequestStatistics, {}, Words({m_recordId}, values));
}

void CGame::OnServiceAnswer(int32_t, int32_t srvSendType, const uint8_t* data, uint32_t length)
{
    if (m_serviceState == kStateNone)
        return;
    const int32_t last = m_options.lastAnswerType;
    // A last type of 0 accepts every answer; otherwise only types 1 up to it pass, and others
    // leave record id and state alone.
    if (last != 0 && (srvSendType < 1 || srvSendType > last))
        return;
    // A short answer reads its missing words as 0.
    TmblNdrStream reader(length, data);
    uint32_t recordId = 0;
    uint32_t status = 0;
    if (!reader.readU32(recordId, /*network=*/true))
        recordId = 0;
    if (!reader.readU32(status, /*network=*/true))
        status = 0;
    m_recordId = recordId;
    m_serviceState = int(status);
    if (m_options.answerTexts && srvSendType == kTextAnswerType) {
        TmblNdrLimits limits = reader.limits();
        limits.stringRead = kLongestText;
        reader.setLimits(limits);
        std::string text;
        if (m_group && reader.readString(text)) {
            // The members get a four-byte length in the machine's own byte order, unlike the
            // request words, then the text without a terminator: "abc" makes 7 bytes.
            std::string payload(4, '\0');
            const uint32_t n = uint32_t(text.size());
            payload.replace(0, 4, reinterpret_cast<const char*>(&n), 4);
            payload += text;
            m_group->SendGameMessage(reinterpret_cast<const uint8_t*>(payload.data()),
                                     uint32_t(payload.size()), gamemsg::MSG_SERVICE_TEXT,
                                     m_group->GetMembership().GetGroupId());
        }
        return;
    }
    if (m_serviceState == kStateNone)
        return;
    // The second word is 0 for the first such answer after an open and 1 for later ones.
    const uint32_t resumed[] = {m_recordId, m_resumed ? 1u : 0u};
    FireRequest(kRequestResumed, {}, resumed);
    m_resumed = true;
    // Moved to a local first, so a request queued while these are sent lands in the member and
    // cannot disturb the loop.
    std::vector<QueuedRequest> queue = std::move(m_queue);
    m_queue.clear();
    for (QueuedRequest& request : queue) {
        request.values.insert(request.values.begin(), m_recordId);
        FireRequest(request.number, request.text, request.values);
    }
}
