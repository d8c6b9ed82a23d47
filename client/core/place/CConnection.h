#pragma once
// The chat client's server connection: it opens the session to a community server, takes the
// named values of the server's hello into the application, computes the machine token the
// sign-on presents, and hands on to the application's sign-on.

#include "lib/zx/ZxConnector.h"

#include <cstdint>
#include <string>

class CRarozedApp;

// The community server's port; the library's server-port switch stands for it.
constexpr uint16_t kCommunityPort = 1533;

class CConnection : public ZxConnector
{
public:
    explicit CConnection(CRarozedApp& app);
    ~CConnection() override;

    // Starts a connection to the host; a second call for the same host while the first is still
    // connecting starts nothing. Port 1533 is carried as 0, so that the library's server-port
    // switch decides. The connector's result: 0 started.
    uint32_t connect(const std::string& host, uint16_t port);

    void connected() override;
    void disconnected(uint32_t reason) override;

    uint32_t m_connecting = 0;
    std::string m_host;

private:
    CRarozedApp& m_app;
};
