#pragma once
// The one class through which the chat client talks to other programs' DDE services. A user
// derives from it, starts it (optionally under a service name of its own, to be asked by the
// other side), opens conversations by service and topic, and sends requests, pokes and
// executes as text (CF_TEXT). An id of 0 names the default conversation: the last one opened
// without asking for its id. Every operation answers 0 before start and after stop.
//
//     class CSlideShowClient : public ZxDdeClient { ... };      // kind 0
//     client.start(nullptr, nullptr);
//     if (client.connect("CssPlug", "SlideShow", nullptr))
//         client.execute(command, 0);
//     client.disconnect(0);
//
// Everything runs on the thread that started it; each transaction blocks it for at most the
// time-out it is given (5000 ms unless a caller passes another).

#include "client/browser/dde/TmblDdeConversation.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class TmblDdeClient;

class ZxDdeClient
{
public:
    // kind 0 answers what arrives at the own service through the table handler (it has no
    // topics); any other kind passes requests and pokes to onRequest and onPoke.
    explicit ZxDdeClient(int32_t kind);
    virtual ~ZxDdeClient();
    ZxDdeClient(const ZxDdeClient&) = delete;
    ZxDdeClient& operator=(const ZxDdeClient&) = delete;

    // Replaces any running implementation (with its conversations) by a new one.
    int start(win::HINSTANCE unused, const char* serviceName);
    void stop();
    int connect(const char* service, const char* topic, int32_t* id);
    // id 0: every conversation.
    void disconnect(int32_t id);
    int poke(const char* item, const void* data, uint32_t length, int32_t id,
             win::DWORD timeoutMs = kTmblDdeTimeoutMs);
    int execute(const char* command, int32_t id, win::DWORD timeoutMs = kTmblDdeTimeoutMs);
    // On success the block is the caller's, freed with delete[]; on failure null and 0.
    int request(const char* item, uint8_t** data, uint32_t* length, int32_t id,
                win::DWORD timeoutMs = kTmblDdeTimeoutMs);

    virtual void onTrace(const char* text);
    // The other side ended the conversation on this topic; it is already gone.
    virtual void onDisconnected(const char* name);
    // A request at the own service: a block left in *data (made with new[]) and a length other
    // than 0 are the answer; the base answers nothing.
    virtual void onRequest(const char* topic, const char* item, uint8_t** data, uint32_t* length);
    // A poke at the own service, always acknowledged; the bytes are valid only during the call.
    virtual void onPoke(const char* topic, const char* item, const uint8_t* data, uint32_t length);

protected:
    TmblDdeClient* implementation() const { return m_impl; }

private:
    TmblDdeClient* m_impl = nullptr;
    int32_t m_kind;
};
