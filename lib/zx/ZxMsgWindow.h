#pragma once
// The acknowledgement window of a safe connection: every sent message but hellos and
// acknowledgements stays stored until the peer confirms it, so that a session whose socket
// broke can be resumed on a new one without loss. Off (key 0) until the server's hello gives
// a session key.

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class ZxStoredMessage : public TmblObject
{
public:
    ZxStoredMessage(uint32_t prefixLength, const void* prefix, uint32_t bodyLength, const void* body)
        : prefix(prefixLength, prefix, /*copy=*/true), body(bodyLength, body, /*copy=*/true)
    {
    }
    TmblBuffer prefix; // the 0- or 6-byte envelope header
    TmblBuffer body;   // the message bytes
};

class ZxMsgWindow : public TmblObject
{
public:
    // Only once, and only a non-zero key.
    bool setKey(uint32_t key);
    // Counts a received message of this type while the window is on; returns the count.
    uint32_t countReceived(uint32_t type);
    void store(uint32_t type, uint32_t prefixLength, const void* prefix, uint32_t bodyLength,
               const void* body);
    // The peer confirmed n messages in all: the oldest stored ones up to n are dropped; false
    // when n reaches beyond what is stored.
    bool acknowledged(uint32_t n);

    bool on() const { return m_key != 0; }
    uint32_t key() const { return m_key; }
    uint32_t acknowledgedCount() const { return m_acknowledgedCount; }
    uint32_t received() const { return m_received; }
    uint32_t storedCount() const { return m_stored.count(); }
    const TmblList& stored() const { return m_stored; }

private:
    uint32_t m_key = 0;
    uint32_t m_acknowledgedCount = 0;
    uint32_t m_received = 0;
    TmblList m_stored{0};
};
