/*
 * Encodes the buddy-list requests and decodes the service's messages; the receiver transmits the
 * former and is told the contents of the latter. Parse must see a hello first, because StartBody
 * refuses requests while the handle is 0. Each request then takes the same path: StartBody rewinds
 * the one shared output stream, the fields are written in wire order, and Send transmits the body.
 * Presence and update messages are read in full before being reported, so a parse error yields
 * OnError and no presence.
 */
#include "buddylist/core/CBLProt.h"

#include "buddylist/core/CNameList.h"
#include "buddylist/core/KestoNdrLimits.h"
#include "lib/zx/place/ZxMemberKey.h"

namespace {

// Takes every report and lets every request go, for a coder with no receiver.
IBLProtReceiver& NoReceiver()
{
    static IBLProtReceiver none;
    return none;
}

} // namespace

// The receiver pointer is never null after this, so no call site tests it. The limits set here
// bound what is written; Parse sets the same ones on each incoming stream.
CBLProt::CBLProt(IBLProtReceiver* receiver) : m_receiver(receiver ? receiver : &NoReceiver())
{
    m_out.setLimits(kesto::kNdrLimits);
}

CBLProt::~CBLProt() = default;

bool CBLProt::StartBody()
{
    if (m_serviceId == 0) {
        m_receiver->OnError("ServiceID not set");
        return false;
    }
    m_out.rewind();
    return true;
}

int CBLProt::Send(uint8_t code)
{
    // Writes are not checked field by field: the stream's failed state is looked at once, here,
    // and the receiver hears "Send failed" for it just as for a non-zero transport result.
    const int result =
        m_out.failed() ? kSendFailed : m_receiver->Transmit(m_serviceId, code, m_out.data(), m_out.size());
    if (result != 0)
        m_receiver->OnError("Send failed");
    return result;
}

int CBLProt::SendName(uint8_t code, std::string_view memberName)
{
    if (!StartBody())
        return kServiceIdNotSet;
    // Normalised like the names in the lists SendState writes, so an add or remove names a person
    // as the watch list does.
    m_out.writeString(ZxMemberKey::normalised(std::string(memberName)));
    return Send(code);
}

int CBLProt::SendState(uint32_t first, uint8_t visible, CNameList& watch, uint8_t blockFlag,
                       CNameList& visibility)
{
    if (!StartBody())
        return kServiceIdNotSet;
    m_out.writeU32(first, /*network=*/true);
    m_out.writeU8(visible);
    watch.WriteNormalized(m_out);
    m_out.writeU8(blockFlag);
    visibility.WriteNormalized(m_out);
    return Send(kState);
}

int CBLProt::SendAdd(std::string_view memberName)
{
    return SendName(kAdd, memberName);
}

int CBLProt::SendRemove(std::string_view memberName)
{
    return SendName(kRemove, memberName);
}

int CBLProt::SendVisibility(uint8_t blockFlag, CNameList& list)
{
    if (!StartBody())
        return kServiceIdNotSet;
    m_out.writeU8(blockFlag);
    list.WriteNormalized(m_out);
    return Send(kVisibility);
}

int CBLProt::SendVisible(uint8_t visible)
{
    if (!StartBody())
        return kServiceIdNotSet;
    m_out.writeU8(visible);
    return Send(kVisible);
}

int CBLProt::ParsePresence(TmblNdrStream& in)
{
    uint8_t flag = 0;
    std::string name;
    uint32_t number = 0;
    // The number is read only after a non-zero flag; with flag 0 reading stops at the name, and
    // the person is reported offline with number 0.
    if (!in.readU8(flag) || !in.readString(name) || (flag != 0 && !in.readU32(number, /*network=*/true))) {
        m_receiver->OnError("Parse error");
        return kParseError;
    }
    m_receiver->OnPresence(flag != 0, name, number);
    return 0;
}

int CBLProt::ParseUpdate(TmblNdrStream& in)
{
    // Both lists are read before anything is reported: a cut message changes nothing.
    CNameList online;
    CNameList offline;
    if (!online.ReadWithTags(in) || !offline.Read(in)) {
        m_receiver->OnError("Parse error");
        return kParseError;
    }
    std::string name;
    uint32_t number = 0;
    // Reached only with both lists read, so each opening call has its closing one below.
    m_receiver->OnUpdateReports(true);
    // An empty list must skip the loop, whose body runs once before MoveNext is asked.
    if (online.GetCurrent(name) && online.GetCurrentTag(number)) {
        do {
            online.GetCurrent(name);
            online.GetCurrentTag(number);
            m_receiver->OnPresence(true, name, number);
        } while (online.MoveNext());
    }
    if (offline.GetCurrent(name)) {
        do {
            offline.GetCurrent(name);
            m_receiver->OnPresence(false, name, 0);
        } while (offline.MoveNext());
    }
    m_receiver->OnUpdateReports(false);
    return 0;
}

int CBLProt::Parse(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length)
{
    TmblNdrStream in(length, bytes);
    in.setLimits(kesto::kNdrLimits);
    switch (code) {
    case kHello:
        // The handle comes from the argument, not from the message body, and a later hello
        // replaces it.
        m_serviceId = handle;
        m_receiver->OnHello();
        return 0;
    case kPresence:
        return ParsePresence(in);
    case kUpdate:
        return ParseUpdate(in);
    default:
        m_receiver->OnError("Unrecognized command code");
        return kParseError;
    }
}
