#pragma once
// The DDE instance behind ZxDdeClient: opens conversations to other programs' services and
// numbers them, keeps a default conversation for the operations given id 0, and passes what
// arrives at its own service name, and the ends of its conversations, to the facade.
//
// The default conversation is forgotten whenever it ends (disconnect by id or by 0, the other
// side's DISCONNECT, uninit): operations with id 0 then fail until a new default is connected.

#include "client/browser/dde/TmblDde.h"
#include "client/browser/dde/TmblDdeConversation.h"

class ZxDdeClient;

class TmblDdeClient : public TmblDde
{
public:
    TmblDdeClient(ZxDdeClient* owner, int32_t kind);
    // Disconnects every conversation, then uninitialises.
    ~TmblDdeClient() override;

    using TmblDde::poke;
    using TmblDde::request;

    // Without an out id the new conversation becomes the default one. Ids start at 1 and count
    // failed connects too.
    int connect(const char* service, const char* topic, int32_t* id);
    // id 0: every conversation.
    void disconnect(int32_t id);
    int poke(const char* item, const uint8_t* data, uint32_t length, int32_t id, win::DWORD timeoutMs);
    int execute(const char* command, int32_t id, win::DWORD timeoutMs);
    // On failure the outs are null and 0; on success the block is the caller's (delete[]).
    int request(const char* item, uint8_t** data, uint32_t* length, int32_t id, win::DWORD timeoutMs);

    int passThroughRequest(const char* topic, const char* item, uint8_t** data, uint32_t* length) override;
    int passThroughPoke(const char* topic, const char* item, const uint8_t* data, uint32_t length) override;
    void trace(const char* format, std::span<const win::FormatArg> args) override;
    void disconnected(const char* name) override;
    void removeConversation(TmblDdeConversation* conversation) override;

    TmblDdeConversation* defaultConversation() const { return m_default; }
    int32_t lastId() const { return m_lastId; }

private:
    TmblDdeConversation* conversationFor(int32_t id) const;

    ZxDdeClient* m_owner;
    TmblDdeConversation* m_default = nullptr;
    int32_t m_lastId = 0;
};
