/*
 * The readers look up a key in the profile file at the time of the call. Four tuning values are
 * cached on first use and stay fixed until tmblResetDebugCache, while the addresses are looked up
 * afresh. A local address given by the program is kept under a mutex and goes before the one in
 * the file.
 */
#include "lib/tmbl/TmblDebug.h"

#include "platform/profile/Profile.h"

#include <arpa/inet.h>
#include <mutex>
#include <optional>

uint16_t tmblDebugU16(const char* key, uint16_t def)
{
    // The cast keeps the low 16 bits, so 65536 in the file reads as 0.
    return static_cast<uint16_t>(win::GetPrivateProfileInt(kTmblDebugSection, key, def, kTmblDebugFile));
}

uint32_t tmblDebugU32(const char* key, uint32_t def)
{
    return win::GetPrivateProfileInt(kTmblDebugSection, key, static_cast<win::INT>(def), kTmblDebugFile);
}

uint32_t tmblDebugFlag(const char* key)
{
    return win::GetPrivateProfileInt(kTmblDebugSection, key, 0, kTmblDebugFile);
}

std::string tmblDebugText(const char* key)
{
    // Room for 255 characters and the closing zero; a longer value is cut.
    char text[256] = {};
    win::GetPrivateProfileString(kTmblDebugSection, key, "", text, sizeof text, kTmblDebugFile);
    return text;
}

namespace {

struct ProgramAddress
{
    std::mutex mutex;
    std::string address;
};

ProgramAddress& programAddress()
{
    static ProgramAddress given;
    return given;
}

} // namespace

std::string tmblLocalAddress()
{
    {
        ProgramAddress& given = programAddress();
        // The lock ends with this inner block, so the file is read without holding it.
        std::lock_guard lock(given.mutex);
        if (!given.address.empty())
            return given.address;
    }
    return tmblDebugText("ZX_LOCAL_ADDRESS");
}

void tmblSetLocalAddress(const std::string& address)
{
    ProgramAddress& given = programAddress();
    std::lock_guard lock(given.mutex);
    given.address = address;
}

std::string tmblListenAddress()
{
    std::string listen = tmblDebugText("ZX_LISTEN_ADDRESS");
    // An empty key counts as missing: the program's own address comes next, then ZX_LOCAL_ADDRESS.
    return listen.empty() ? tmblLocalAddress() : listen;
}

namespace {

// An empty optional means not read yet, which a plain 0 could not tell from a real setting such as
// a timeout of 0.
struct Cache
{
    std::optional<uint16_t> timerCount;
    std::optional<uint32_t> maxMessageSize;
    std::optional<uint16_t> serverPort;
    std::optional<uint32_t> handshakeTimeout;
};

Cache& cache()
{
    static Cache c;
    return c;
}

} // namespace

uint16_t tmblTimerCount()
{
    if (!cache().timerCount) {
        uint16_t n = tmblDebugU16("QSM_TIMER_COUNT", 15);
        cache().timerCount = n ? n : 65535;
    }
    return *cache().timerCount;
}

uint32_t tmblMaxMessageSize()
{
    if (!cache().maxMessageSize) {
        uint32_t n = tmblDebugU32("QSM_MAX_MSG_SIZE", 1u << 20);
        // 0 or a negative value would refuse every frame: keep the default then.
        cache().maxMessageSize = (n == 0 || n > 0x7FFFFFFF) ? (1u << 20) : n;
    }
    return *cache().maxMessageSize;
}

uint16_t tmblServerPort()
{
    // The port is cached after htons, so callers must not swap it again: 1533 (0x05FD) is held as
    // 0xFD05 on a little-endian machine.
    if (!cache().serverPort)
        cache().serverPort = htons(tmblDebugU16("ZXS_PORT_NUM", 1533));
    return *cache().serverPort;
}

uint32_t tmblHandshakeTimeout()
{
    if (!cache().handshakeTimeout)
        cache().handshakeTimeout = tmblDebugU32("ZX_HANDSHAKE_TIMEOUT", 60);
    return *cache().handshakeTimeout;
}

// An address given through tmblSetLocalAddress is not part of the cache and stays in force.
void tmblResetDebugCache()
{
    cache() = Cache{};
}
