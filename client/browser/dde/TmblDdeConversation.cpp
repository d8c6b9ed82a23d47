/*
 * Wraps a DDE conversation handle and turns requests, pokes, advise starts and commands into
 * synchronous client transactions. The public operations check the owner and then go through
 * transact, which adds the instance, the conversation handle and a string handle for the item; a
 * null result from the library becomes 0 for the caller. A successful connect enters the
 * conversation in the owner's list, and disconnect has the owner take it out.
 */
#include "client/browser/dde/TmblDdeConversation.h"

#include "client/browser/dde/TmblDde.h"
#include "client/browser/dde/TmblDdeString.h"

#include <cstring>

TmblDdeConversation::TmblDdeConversation(TmblDde* owner, int32_t id) : m_owner(owner), m_id(id) {}

TmblDdeConversation::TmblDdeConversation(TmblDde* owner, win::HCONV handle, const char* topic)
    : m_owner(owner), m_handle(handle), m_name(topic)
{
}

TmblDdeConversation::~TmblDdeConversation()
{
    disconnect();
}

int TmblDdeConversation::connect(const char* service, const char* topic)
{
    if (!m_owner || m_handle)
        return 0;
    // The name is stored before the attempt, so it holds the new topic even when the connection
    // fails.
    m_name.assign(topic);
    TmblDdeString serviceName(m_owner->instanceId(), service);
    TmblDdeString topicName(m_owner->instanceId(), topic);
    m_handle = win::DdeConnect(m_owner->instanceId(), serviceName.handle(), topicName.handle(), nullptr);
    if (!m_handle) {
        m_owner->tracef("DDE: Failed to connect to %s|%s.", service, topic);
        return 0;
    }
    m_owner->addConversation(this);
    return 1;
}

int TmblDdeConversation::disconnect()
{
    if (!m_handle)
        return 0;
    // The handle is cleared last, so the owner can still read it from this object while it unlists
    // the conversation. A second call finds it null and returns 0.
    win::DdeDisconnect(m_handle);
    if (m_owner)
        m_owner->removeConversation(this);
    m_handle = nullptr;
    return 1;
}

int TmblDdeConversation::adviseData(win::UINT, const char*, const char*, const uint8_t*, uint32_t)
{
    return 0;
}

// Dereferences m_owner unchecked, so each caller tests it first. A null item, as execute passes,
// gives a null string handle.
win::HDDEDATA TmblDdeConversation::transact(const uint8_t* data, uint32_t length, const char* item,
                                            win::UINT format, win::UINT type, win::DWORD timeoutMs)
{
    TmblDdeString itemName(m_owner->instanceId(), item);
    return win::DdeClientTransaction(const_cast<uint8_t*>(data), length, m_handle, itemName.handle(), format,
                                     type, timeoutMs, nullptr);
}

int TmblDdeConversation::request(const char* item, uint8_t** data, uint32_t* length, win::DWORD timeoutMs)
{
    *data = nullptr;
    *length = 0;
    if (!m_owner)
        return 0;
    m_owner->tracef("DDE: Request: %s", item);
    win::HDDEDATA reply = transact(nullptr, 0, item, win::CF_TEXT, win::XTYP_REQUEST, timeoutMs);
    if (!reply) {
        m_owner->tracef("DDE: Request: %s failed", item);
        return 0;
    }
    win::DWORD size = 0;
    // The bytes belong to the reply, so they are copied before it is unaccessed and freed. A reply
    // of 0 bytes still yields a block for the caller to delete.
    const uint8_t* bytes = win::DdeAccessData(reply, &size);
    *data = new uint8_t[size];
    if (size)
        std::memcpy(*data, bytes, size);
    *length = size;
    win::DdeUnaccessData(reply);
    win::DdeFreeDataHandle(reply);
    return 1;
}

int TmblDdeConversation::adviseStart(const char* item, win::DWORD timeoutMs)
{
    if (!m_owner)
        return 0;
    return transact(nullptr, 0, item, win::CF_TEXT, win::XTYP_ADVSTART, timeoutMs) ? 1 : 0;
}

int TmblDdeConversation::poke(win::UINT format, const char* item, const uint8_t* data, uint32_t length,
                              win::DWORD timeoutMs)
{
    if (!m_owner)
        return 0;
    return transact(data, length, item, format, win::XTYP_POKE, timeoutMs) ? 1 : 0;
}

int TmblDdeConversation::execute(const char* command, win::DWORD timeoutMs)
{
    if (!m_owner || !command)
        return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(command);
    // The count includes the zero: a command of 3 characters goes out as 4 bytes.
    const auto length = static_cast<uint32_t>(std::strlen(command) + 1);
    return transact(bytes, length, nullptr, win::CF_TEXT, win::XTYP_EXECUTE, timeoutMs) ? 1 : 0;
}
