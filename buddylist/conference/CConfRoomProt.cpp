/*
 * Turns method calls into request bodies and service notifications back into handler calls. Each
 * request method writes its fields in wire order to a stream from Writer and gives it to SendBody,
 * which passes the bytes to the derived class's SendRequest. In the other direction Dispatch
 * filters the code and wraps the bytes, then DispatchDecoded reads the fields and calls the
 * matching handler. The invitee list is shared between calls: AddInvitee fills it, and the next
 * Create or Invite takes all of it, whichever conference that is for.
 */
#include "buddylist/conference/CConfRoomProt.h"

#include "buddylist/core/KestoNdrLimits.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblNdrStream.h"

namespace {

constexpr uint32_t kInviteeCapacity = 10;

// Every body is written and read with kesto's string limit of 32,767 bytes.
TmblNdrStream Writer()
{
    TmblNdrStream stream;
    stream.setLimits(kesto::kNdrLimits);
    return stream;
}

// Reads a count and then that many members. The count is not compared with the body's size; the
// loop stops at the first member that does not read. A count of 3 followed by two members thus
// returns false, with three entries in the list.
bool ReadMemberList(TmblNdrStream& body, TmblList& members)
{
    uint32_t count = 0;
    if (!body.readU32(count, /*network=*/true))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        auto* entry = new CMemberEntry;
        // Appended before it is read, so an entry whose Read fails is still held by the list.
        members.append(entry);
        if (!entry->Read(body))
            return false;
    }
    return true;
}

} // namespace

CConfRoomProt::CConfRoomProt() : m_inviteeIds(kInviteeCapacity), m_trace("ZX_CR_DEBUG", "ZX_CR") {}

int CConfRoomProt::AddInvitee(uint32_t memberId)
{
    m_inviteeIds.append(memberId);
    return 0;
}

int CConfRoomProt::SendBody(uint16_t code, const TmblNdrStream& body, uint32_t requestId)
{
    // The one check for all the writes before it: request methods ignore single failures and rely
    // on the stream remembering them.
    if (body.failed())
        return kNotWritten;
    return SendRequest(code, body.data(), body.size(), requestId);
}

int CConfRoomProt::Create(const std::string& name, const std::string& secondText, uint32_t requestId)
{
    tmblTrace(m_trace, "<%lu> send CREATE <%.100s,%lu>", requestId, name.c_str(), m_inviteeIds.count());
    TmblNdrStream body = Writer();
    body.writeString(name);
    body.writeString(secondText);
    m_inviteeIds.write(body);
    // Emptied as soon as the ids are in the body, whatever SendBody returns. After a failed
    // request the caller has to add the invitees again before retrying.
    m_inviteeIds.removeAll();
    return SendBody(kCreate, body, requestId);
}

int CConfRoomProt::Invite(uint32_t conferenceId, const std::string& message)
{
    tmblTrace(m_trace, "<0> send INVITE <%lu,%lu>", conferenceId, m_inviteeIds.count());
    TmblNdrStream body = Writer();
    body.writeU32(conferenceId, /*network=*/true);
    body.writeString(message);
    m_inviteeIds.write(body);
    m_inviteeIds.removeAll();
    return SendBody(kInvite, body, 0);
}

int CConfRoomProt::Join(const CConfRef& conference, uint32_t requestId)
{
    tmblTrace(m_trace, "<%lu> send JOIN <%.100s,%lu>", requestId, conference.name.c_str(), conference.id);
    TmblNdrStream body = Writer();
    // A zero goes ahead of the reference. Joining by name alone, with id 0, therefore sends two
    // zero numbers and then the name.
    body.writeU32(0, /*network=*/true);
    conference.Write(body);
    return SendBody(kJoin, body, requestId);
}

int CConfRoomProt::Leave(uint32_t conferenceId)
{
    tmblTrace(m_trace, "<0> send LEAVE <%lu>", conferenceId);
    TmblNdrStream body = Writer();
    body.writeU32(conferenceId, /*network=*/true);
    return SendBody(kLeave, body, 0);
}

int CConfRoomProt::Send(uint32_t conferenceId, const std::string& text, const TmblBuffer& data)
{
    tmblTrace(m_trace, "<0> send SEND <%lu>", conferenceId);
    TmblNdrStream body = Writer();
    body.writeU32(conferenceId, /*network=*/true);
    body.writeString(text);
    data.putBlob(body);
    return SendBody(kSend, body, 0);
}

int CConfRoomProt::Kick(uint32_t conferenceId, uint32_t memberId, uint8_t value)
{
    tmblTrace(m_trace, "<0> send KICK <%lu,%lu,%lu>", conferenceId, memberId, static_cast<uint32_t>(value));
    TmblNdrStream body = Writer();
    body.writeU32(conferenceId, /*network=*/true);
    body.writeU32(memberId, /*network=*/true);
    body.writeU8(value);
    return SendBody(kKick, body, 0);
}

int CConfRoomProt::Dispatch(uint32_t /*handle*/, uint32_t code, uint32_t length, const uint8_t* data,
                            uint32_t requestId)
{
    // Only the low 16 bits select the notification: 0x00010004 is taken as 4, kJoined. Values
    // outside 1 to 12 are dropped before the body is looked at.
    const uint16_t notification = static_cast<uint16_t>(code & 0xFFFF);
    if (notification < kCreated || notification > kIntrude)
        return kDropped;
    // With null data the length is ignored and the stream is empty, so the first read fails and
    // the notification is dropped.
    TmblNdrStream body(data ? length : 0, data);
    body.setLimits(kesto::kNdrLimits);
    return DispatchDecoded(notification, body, requestId);
}

// Each case reads the whole body before its trace line and its handler: a body that does not
// decode calls nothing.
int CConfRoomProt::DispatchDecoded(uint16_t code, TmblNdrStream& body, uint32_t requestId)
{
    uint32_t id = 0;
    // The second number of a body: the member who left in kLeft, the sender in kSent. In kJoined
    // it is read only to get past it.
    uint32_t second = 0;
    uint8_t value = 0;
    std::string text;
    std::string key;
    CConfRef conference;
    CMemberEntry member;
    // Handlers receive references to these locals, so one that defers work must copy what it needs
    // before returning.
    TmblBuffer block;
    switch (code) {
    case kCreated:
        if (!body.readU32(id) || !body.readString(text))
            return kDropped;
        tmblTrace(m_trace, "<%lu> Created <%lu>", requestId, id);
        OnCreated(id, text, requestId);
        return kHandled;
    case kCreateDenied:
        if (!body.readString(text) || !body.readU8(value))
            return kDropped;
        tmblTrace(m_trace, "<%lu> Create denied <%lu>", requestId, static_cast<uint32_t>(value));
        OnCreateDenied(text, value, requestId);
        return kHandled;
    case kInvited:
        // On the wire the text comes before the key, while OnInvited takes the key first; both are
        // strings, so the compiler would not notice a swap.
        if (!conference.Read(body) || !member.Read(body) || !body.readString(text) || !body.readString(key))
            return kDropped;
        tmblTrace(m_trace, "<0> Invited <%lu,%.100s> by <%lu,%.100s>", conference.id, conference.name.c_str(),
                  member.memberId, member.memberName.c_str());
        OnInvited(conference, key, text, member);
        return kHandled;
    case kJoined: {
        TmblList members;
        if (!body.readU32(second) || !conference.Read(body) || !ReadMemberList(body, members))
            return kDropped;
        tmblTrace(m_trace, "<%lu> Joined <%lu,%.100s>", requestId, conference.id, conference.name.c_str());
        // OnJoined runs before the members are reported, so a handler can set up the conference
        // that each OnEntered call then refers to by id. The list is complete by now: a bad member
        // would have dropped the notification before either handler ran.
        OnJoined(conference, requestId);
        for (TmblListIter it = members.first(); !it.atEnd(); it.next())
            OnEntered(conference.id, *static_cast<CMemberEntry*>(it.item()));
        return kHandled;
    }
    case kJoinDenied:
        if (!conference.Read(body) || !body.readU8(value))
            return kDropped;
        tmblTrace(m_trace, "<%lu> Join denied <%lu>", requestId, static_cast<uint32_t>(value));
        OnJoinDenied(conference, value, requestId);
        return kHandled;
    case kEntered:
        if (!body.readU32(id) || !member.Read(body))
            return kDropped;
        tmblTrace(m_trace, "<0> Entered <%lu,%.100s> to <%lu>", member.memberId, member.memberName.c_str(), id);
        OnEntered(id, member);
        return kHandled;
    case kLeft:
        if (!body.readU32(id) || !body.readU32(second))
            return kDropped;
        tmblTrace(m_trace, "<0> Left <%lu> from <%lu>", second, id);
        OnLeft(id, second);
        return kHandled;
    case kSent:
        if (!body.readU32(id) || !body.readU32(second) || !body.readString(text) || !body.readBlob(block, false))
            return kDropped;
        tmblTrace(m_trace, "<0> Sent <%lu> to <%lu>", second, id);
        OnSent(id, second, text, block);
        return kHandled;
    case kSendDenied:
        if (!body.readU32(id) || !body.readU8(value))
            return kDropped;
        tmblTrace(m_trace, "<0> Send denied <%lu> to <%lu>", static_cast<uint32_t>(value), id);
        OnSendDenied(id, value);
        return kHandled;
    case kKicked:
        // The member in this body is the one who kicked, not the one removed; OnKicked receives it
        // as byWhom.
        if (!body.readU32(id) || !member.Read(body) || !body.readU8(value))
            return kDropped;
        tmblTrace(m_trace, "<0> Kicked <%lu> from <%lu> by <%lu>", static_cast<uint32_t>(value), id,
                  member.memberId);
        OnKicked(id, member, value);
        return kHandled;
    case kAdmin:
        // Carries no conference id, so the handler cannot tie the text to one conference.
        if (!body.readString(text) || !body.readBlob(block, false))
            return kDropped;
        tmblTrace(m_trace, "<0> Admin");
        OnAdmin(text, block);
        return kHandled;
    case kIntrude:
        // As in the other cases, bytes left after the last field are not checked; a longer body
        // still counts as handled.
        if (!body.readU32(id) || !member.Read(body) || !body.readString(text) || !body.readBlob(block, false))
            return kDropped;
        tmblTrace(m_trace, "<0> Intrude <%lu> by <%lu>", id, member.memberId);
        OnIntrude(id, member, text, block);
        return kHandled;
    default:
        return kDropped;
    }
}
