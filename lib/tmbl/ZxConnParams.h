#pragma once
// How a connection reaches its server: directly, through a SOCKS4, SOCKS5 or HTTP CONNECT
// proxy, or through the HTTP GET/POST tunnel. The application fills one before it connects;
// the socket keeps a copy. Addresses and proxy ports are in network order.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class ZxConnParams : public TmblObject
{
public:
    enum Kind : uint32_t
    {
        Direct = 0,
        Socks4 = 1,
        Socks5 = 2,
        HttpConnect = 3,
        HttpTunnel = 4,
    };

    static constexpr uint32_t kUnresolved = 0xFFFFFFFF;

    // Direct; port in host order (0: the port given to Connect).
    explicit ZxConnParams(uint16_t port = 0);
    // SOCKS4 with a user id.
    ZxConnParams(const char* host, uint16_t port, const char* user);
    // SOCKS5; resolveLocally 0: the proxy resolves the server's name, 1: the client must,
    // 2: the client does, and the proxy by name when that failed.
    ZxConnParams(const char* host, uint16_t port, uint32_t useAuth, const char* user, const char* password,
                 uint32_t resolveLocally);
    // HTTP CONNECT; targetPort in host order, written into the request line.
    ZxConnParams(const char* host, uint16_t port, uint16_t targetPort);
    // HTTP tunnel through a proxy; targetPort in host order.
    static ZxConnParams tunnel(const char* host, uint16_t port, uint16_t targetPort);

    void setProxyAddress(uint32_t address) { proxyAddress = address; }

    uint32_t kind = Direct;
    std::string proxyHost;
    uint16_t proxyPort = 0;
    uint16_t targetPort = 0;
    uint32_t proxyAddress = kUnresolved;
    uint32_t useAuth = 0;
    std::string user;
    std::string password;
    uint32_t resolveLocally = 1;

private:
    void setProxy(const char* host, uint16_t port);
};

// The IPv4 address of a strictly dotted text "a.b.c.d" (network order), or kUnresolved.
uint32_t tmblDottedAddress(const char* text);
// A name that may go into a proxy or tunnel request: letters, digits, '-' and '.', at most 255
// bytes (dotted addresses included). Anything else could smuggle text into the request.
bool tmblIsRequestSafeHost(const std::string& name);
