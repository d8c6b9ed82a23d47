#pragma once
// What a session needs of the connector that runs it: one try at resuming when its socket broke,
// word of its end, and whether a resume is under way (the server's hello may then come again on
// the established main channel). The connector implements it.

#include <cstdint>

class ZxSessionConnector
{
public:
    virtual ~ZxSessionConnector() = default;

    // The socket broke under a session whose window is on: connect again and resume on the new
    // socket once.
    virtual void reconnect() = 0;
    // The session ended (its main channel was dropped); it no longer knows the connector.
    virtual void sessionEnded(uint32_t reason) = 0;
    virtual bool isReconnecting() const = 0;
};
