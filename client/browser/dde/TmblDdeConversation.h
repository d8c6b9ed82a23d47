#pragma once
// One DDE conversation of an instance: opened by this side (by TmblDdeClient, with the id the
// caller knows it by) or accepted from another program (id 0). The instance's list holds its
// one reference; the last release disconnects it and takes it off the list. Every transaction
// this side starts is synchronous, bounded by the time-out passed with it.

#include "client/browser/dde/TmblDdeRefObject.h"
#include "lib/tmbl/TmblString.h"
#include "platform/ipc/Ipc.h"

#include <cstdint>

class TmblDde;

// The platform's time-out of a DDE transaction; tests pass shorter ones.
constexpr win::DWORD kTmblDdeTimeoutMs = 5000;

class TmblDdeConversation : public TmblDdeRefObject
{
public:
    // A conversation this side will open.
    TmblDdeConversation(TmblDde* owner, int32_t id);
    // A conversation another program opened with this instance.
    TmblDdeConversation(TmblDde* owner, win::HCONV handle, const char* topic);
    // Disconnects first.
    ~TmblDdeConversation() override;

    // Only with an owner and no handle yet. On success the owner lists the conversation.
    virtual int connect(const char* service, const char* topic);
    virtual int disconnect();
    // This side never takes advise data; it always fails.
    virtual int adviseData(win::UINT format, const char* topic, const char* item, const uint8_t* data,
                           uint32_t length);
    // On success the caller owns the block (delete[]); on failure the outs are null and 0.
    virtual int request(const char* item, uint8_t** data, uint32_t* length, win::DWORD timeoutMs);
    virtual int adviseStart(const char* item, win::DWORD timeoutMs);
    virtual int poke(win::UINT format, const char* item, const uint8_t* data, uint32_t length,
                     win::DWORD timeoutMs);
    // Sends the text with its terminating zero.
    virtual int execute(const char* command, win::DWORD timeoutMs);

    win::HCONV handle() const { return m_handle; }
    const TmblString& name() const { return m_name; }
    int32_t id() const { return m_id; }

private:
    win::HDDEDATA transact(const uint8_t* data, uint32_t length, const char* item, win::UINT format,
                           win::UINT type, win::DWORD timeoutMs);

    TmblDde* m_owner;
    win::HCONV m_handle = nullptr;
    TmblString m_name;
    int32_t m_id = 0;
};
