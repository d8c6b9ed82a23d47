/*
 * Turns the stored connectivity settings into one call on the service link, so a single connection
 * kind is chosen each time. Values of the proxy setting other than 1, 2 and 3, including negative
 * ones, mean a direct connection.
 */
#include "buddylist/presence/ConnectionKind.h"

#include "buddylist/core/CSettings.h"
#include "buddylist/service/CServiceLink.h"

namespace {

constexpr uint16_t kPort21 = 21;

uint16_t Port(int32_t value)
{
    // Only the low 16 bits are kept: 70000 becomes 4464, and no range check is made here.
    return static_cast<uint16_t>(value);
}

} // namespace

void ApplyConnectionKind(const CSettings& settings, CServiceLink& link)
{
    switch (settings.GetUseSocksProxy()) {
    case 1:
        if (settings.GetProtocol() == 0)
            link.UseSocks4(settings.GetServer(), Port(settings.GetPort()), settings.Get4UserId());
        else
            link.UseSocks5(settings.GetServer(), Port(settings.GetPort()),
                           static_cast<uint32_t>(settings.Get5NamePassword()), settings.Get5Name(),
                           settings.Get5Password(), static_cast<uint16_t>(settings.Get5NameResolution()));
        break;
    case 2:
        link.UsePort(kPort21);
        break;
    case 3:
        link.UseHttpsProxy(settings.GetHttpsServer(), Port(settings.GetHttpsPort()));
        break;
    default:
        link.UseDirect();
        break;
    }
}
