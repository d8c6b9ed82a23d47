#pragma once
// What the buddy-list service's coder reports as it reads the service's messages, and the road its
// requests take out. Each report is optional: a receiver takes the ones it needs.

#include <cstdint>
#include <string>

class IBLProtReceiver
{
public:
    virtual ~IBLProtReceiver() = default;

    // The service's hello: its handle is known, requests may go.
    virtual void OnHello() {}
    virtual void OnPresence(bool /*online*/, const std::string& /*memberName*/, uint32_t /*number*/) {}
    // Around the reports of one update (begins true, then false).
    virtual void OnUpdateReports(bool /*begins*/) {}
    virtual void OnError(const std::string& /*text*/) {}
    // Sends a request's body to the service: 0 when it went, else the transport's result.
    virtual int Transmit(uint32_t /*handle*/, uint8_t /*code*/, const uint8_t* /*bytes*/, uint32_t /*length*/)
    {
        return 0;
    }
};
