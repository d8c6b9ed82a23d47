#pragma once
// What the framed socket of a session needs of its owner (the connector): the socket's hooks, each
// passed on as it comes.

#include <cstdint>

class TmblList;

class ZxSessionSocketOwner
{
public:
    virtual ~ZxSessionSocketOwner() = default;

    virtual void addressesResolved(TmblList& addresses) = 0;
    virtual void resolveFailed(uint32_t code) = 0;
    virtual void connectFailed(uint32_t code) = 0;
    virtual void messageReceived(uint32_t length, const uint8_t* data) = 0;
    virtual void broken(uint32_t code) = 0;
    virtual void eventDone() = 0;
};
