/*
 * Builds the route of a connection and checks the host texts it may use. The proxy constructors
 * end in setProxy, which keeps the host text, swaps the port to network order and tries to read
 * the host as a dotted address, with no lookup. The two free functions work on their argument
 * alone and can be called without an object.
 */
#include "lib/tmbl/ZxConnParams.h"

#include <arpa/inet.h>

// Direct kind: targetPort is stored in network order here, while the two HTTP kinds keep it in
// host order, so look at kind before using it.
ZxConnParams::ZxConnParams(uint16_t port) : targetPort(htons(port)) {}

ZxConnParams::ZxConnParams(const char* host, uint16_t port, const char* user)
    : kind(Socks4), user(user ? user : "")
{
    setProxy(host, port);
}

ZxConnParams::ZxConnParams(const char* host, uint16_t port, uint32_t useAuth, const char* user,
                           const char* password, uint32_t resolveLocally)
    : kind(Socks5), useAuth(useAuth), user(user ? user : ""), password(password ? password : ""),
      resolveLocally(resolveLocally)
{
    setProxy(host, port);
}

ZxConnParams::ZxConnParams(const char* host, uint16_t port, uint16_t targetPort)
    : kind(HttpConnect), targetPort(targetPort)
{
    setProxy(host, port);
}

ZxConnParams ZxConnParams::tunnel(const char* host, uint16_t port, uint16_t targetPort)
{
    ZxConnParams p(host, port, targetPort);
    p.kind = HttpTunnel;
    return p;
}

void ZxConnParams::setProxy(const char* host, uint16_t port)
{
    proxyHost = host ? host : "";
    proxyPort = htons(port);
    // A host name gives kUnresolved here; setProxyAddress fills the address in once a lookup has
    // answered.
    proxyAddress = tmblDottedAddress(proxyHost.c_str());
}

uint32_t tmblDottedAddress(const char* text)
{
    if (!text)
        return ZxConnParams::kUnresolved;
    uint8_t parts[4];
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        if (*p < '0' || *p > '9')
            return ZxConnParams::kUnresolved;
        unsigned value = 0;
        int digits = 0;
        // A fourth digit is taken so that a part like 0001 is refused by the digits check, though
        // its value is just 1. Stopping there keeps value at 9999 or less.
        while (*p >= '0' && *p <= '9' && digits < 4) {
            value = value * 10 + unsigned(*p++ - '0');
            ++digits;
        }
        if (value > 255 || digits > 3)
            return ZxConnParams::kUnresolved;
        parts[i] = uint8_t(value);
        if (i < 3 && *p++ != '.')
            return ZxConnParams::kUnresolved;
    }
    if (*p)
        return ZxConnParams::kUnresolved;
    uint32_t address;
    static_assert(sizeof address == sizeof parts);
    __builtin_memcpy(&address, parts, 4);
    return address;
}

bool tmblIsRequestSafeHost(const std::string& name)
{
    if (name.empty() || name.size() > 255)
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '.';
        if (!ok)
            return false;
    }
    return true;
}
