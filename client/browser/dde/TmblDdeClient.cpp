/*
 * Opens, numbers and closes conversations with other services and forwards incoming traffic to an
 * owner. Outgoing operations choose their conversation through conversationFor, where id 0 means
 * the default one, and return 0 if there is none. Incoming requests, pokes, traces and disconnects
 * are passed on only while an owner is set.
 */
#include "client/browser/dde/TmblDdeClient.h"

#include "client/browser/dde/ZxDdeClient.h"

#include <vector>

TmblDdeClient::TmblDdeClient(ZxDdeClient* owner, int32_t kind) : TmblDde(kind), m_owner(owner) {}

TmblDdeClient::~TmblDdeClient()
{
    // Both calls run here, while the overrides of this class still apply; from the base destructor
    // the traces and removeConversation would no longer reach them.
    disconnect(0);
    uninit();
}

int TmblDdeClient::connect(const char* service, const char* topic, int32_t* id)
{
    // Counted without overflow; an id below 1 is skipped.
    m_lastId = static_cast<int32_t>(static_cast<uint32_t>(m_lastId) + 1);
    if (m_lastId < 1)
        m_lastId = static_cast<int32_t>(static_cast<uint32_t>(m_lastId) + 1);
    // Kept: the connect's wait dispatches, and a connect made meanwhile takes the next id.
    const int32_t newId = m_lastId;
    auto* conversation = new TmblDdeConversation(this, newId);
    // On failure neither the out id nor the default conversation changes.
    if (!conversation->connect(service, topic)) {
        delete conversation;
        return 0;
    }
    if (id)
        *id = newId;
    else
        m_default = conversation;
    tracef("StdDDE Client: Connected with %s", topic);
    return 1;
}

void TmblDdeClient::disconnect(int32_t id)
{
    if (id != 0) {
        if (TmblDdeConversation* conversation = findConversation(id)) {
            // Traced before the release, which may delete the conversation and its name.
            tracef("StdDDE Client: Disconnect with %s", conversation->name().c_str());
            conversation->release();
        }
        return;
    }
    std::vector<TmblDdeConversation*> listed;
    for (TmblPtrNode* at = conversations().head(); at; at = at->next)
        listed.push_back(static_cast<TmblDdeConversation*>(at->item));
    for (TmblDdeConversation* conversation : listed) {
        // An earlier release, or the owner's reaction to a trace, may already have ended this one.
        if (!conversations().find(conversation))
            continue;
        tracef("DDE Client: Disconnect with %s", conversation->name().c_str());
        conversation->release();
    }
    m_default = nullptr;
}

TmblDdeConversation* TmblDdeClient::conversationFor(int32_t id) const
{
    return id == 0 ? m_default : findConversation(id);
}

int TmblDdeClient::poke(const char* item, const uint8_t* data, uint32_t length, int32_t id,
                        win::DWORD timeoutMs)
{
    TmblDdeConversation* conversation = conversationFor(id);
    return conversation ? conversation->poke(win::CF_TEXT, item, data, length, timeoutMs) : 0;
}

int TmblDdeClient::execute(const char* command, int32_t id, win::DWORD timeoutMs)
{
    TmblDdeConversation* conversation = conversationFor(id);
    return conversation ? conversation->execute(command, timeoutMs) : 0;
}

int TmblDdeClient::request(const char* item, uint8_t** data, uint32_t* length, int32_t id,
                           win::DWORD timeoutMs)
{
    *data = nullptr;
    *length = 0;
    TmblDdeConversation* conversation = conversationFor(id);
    return conversation ? conversation->request(item, data, length, timeoutMs) : 0;
}

int TmblDdeClient::passThroughRequest(const char* topic, const char* item, uint8_t** data, uint32_t* length)
{
    if (m_owner)
        m_owner->onRequest(topic, item, data, length);
    // Success is judged by the length alone, so the caller must pass it in as 0, as
    // clientTransaction does; without an owner it stays as it was.
    return *length != 0;
}

int TmblDdeClient::passThroughPoke(const char* topic, const char* item, const uint8_t* data, uint32_t length)
{
    if (m_owner)
        m_owner->onPoke(topic, item, data, length);
    return 1;
}

void TmblDdeClient::trace(const char* format, std::span<const win::FormatArg> args)
{
    if (m_owner)
        m_owner->onTrace(traceText(format, args).c_str());
}

void TmblDdeClient::disconnected(const char* name)
{
    if (m_owner)
        m_owner->onDisconnected(name);
}

void TmblDdeClient::removeConversation(TmblDdeConversation* conversation)
{
    // Cleared before the conversation goes, so that operations with id 0 fail instead of using a
    // dead pointer.
    if (conversation == m_default)
        m_default = nullptr;
    TmblDde::removeConversation(conversation);
}
