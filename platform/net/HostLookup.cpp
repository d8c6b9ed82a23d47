/*
 * Resolves host names to IPv4 addresses, either at once through ResolveHost or on a detached
 * thread that posts a message when it is finished. A request is shared between the handle table
 * and its thread, and its mutex decides between finishing and cancelling: a cancelled request
 * neither writes the caller's buffer nor posts. Both ways go through resolve, which prefers the
 * resolver given to SetResolver over the system's.
 */
#include "platform/net/NetSocket.h"

#include "platform/user/core/WinUser.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

namespace win::net {

namespace {

// cancelled and done exclude each other: the one set first under the mutex settles the request.
// The buffer is the caller's and must stay valid until the thread has finished or a cancel has
// succeeded.
struct Lookup
{
    std::mutex mutex;
    bool cancelled = false;
    bool done = false;
    HWND hwnd = nullptr;
    UINT message = 0;
    char* buffer = nullptr;
    int length = 0;
};

HandleTable<Lookup>& Lookups()
{
    static HandleTable<Lookup> table;
    return table;
}

std::mutex g_resolverMutex;
Resolver g_resolver;

int systemResolve(const std::string& name, std::vector<uint32_t>& addresses)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing an address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    int rc = ::getaddrinfo(name.c_str(), nullptr, &hints, &result);
    switch (rc) {
    case 0:
        break;
    case EAI_NONAME:
        return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
        return WSATRY_AGAIN;
#ifdef EAI_NODATA
    case EAI_NODATA:
        return WSANO_DATA;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
        return WSANO_DATA;
#endif
    default:
        return WSANO_RECOVERY;
    }
    for (addrinfo* a = result; a; a = a->ai_next) {
        if (a->ai_family != AF_INET)
            continue;
        // The address stays in network byte order all the way into the caller's buffer.
        uint32_t address = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            addresses.push_back(address);
    }
    ::freeaddrinfo(result);
    return addresses.empty() ? WSANO_DATA : 0;
}

int resolve(const std::string& name, std::vector<uint32_t>& addresses)
{
    Resolver resolver;
    {
        std::lock_guard lock(g_resolverMutex);
        // Copied under the lock but called outside it, so a slow lookup holds up neither other
        // lookups nor SetResolver.
        resolver = g_resolver;
    }
    return resolver ? resolver(name, addresses) : systemResolve(name, addresses);
}

// Lays a HOSTENT and what it points to into the caller's buffer; answers the bytes needed.
// Pointers are stored with memcpy: the buffer need not be aligned.
size_t layOut(char* buffer, size_t length, const std::string& name, const std::vector<uint32_t>& addresses)
{
    const size_t n = addresses.size();
    const size_t listBytes = (n + 1) * sizeof(char*);
    const size_t aliasBytes = sizeof(char*);
    // In order: the HOSTENT, the address list with its closing null, an empty alias list, the
    // address bytes, the name. With 8-byte pointers, 2 addresses and a 4-letter name that is
    // sizeof(HOSTENT) + 24 + 8 + 8 + 5.
    const size_t needed = sizeof(HOSTENT) + listBytes + aliasBytes + 4 * n + name.size() + 1;
    // Nothing is written when it does not fit; the caller sees that from the size returned.
    if (needed > length)
        return needed;
    char* list = buffer + sizeof(HOSTENT);
    char* aliases = list + listBytes;
    char* bytes = aliases + aliasBytes;
    char* text = bytes + 4 * n;
    for (size_t i = 0; i < n; ++i) {
        // The stored pointers lead into this same buffer, so a copy of it made elsewhere would
        // still point here.
        char* p = bytes + 4 * i;
        std::memcpy(p, &addresses[i], 4);
        std::memcpy(list + i * sizeof(char*), &p, sizeof p);
    }
    char* none = nullptr;
    std::memcpy(list + n * sizeof(char*), &none, sizeof none);
    std::memcpy(aliases, &none, sizeof none);
    std::memcpy(text, name.c_str(), name.size() + 1);
    HOSTENT h;
    h.h_name = text;
    h.h_aliases = reinterpret_cast<char**>(aliases);
    h.h_addrtype = AF_INET;
    h.h_length = 4;
    h.h_addr_list = reinterpret_cast<char**>(list);
    std::memcpy(buffer, &h, sizeof h);
    return needed;
}

} // namespace

void SetResolver(Resolver resolver)
{
    std::lock_guard lock(g_resolverMutex);
    // An empty resolver brings the system lookup back.
    g_resolver = std::move(resolver);
}

int ResolveHost(const std::string& name, std::vector<uint32_t>& addresses)
{
    return resolve(name, addresses);
}

} // namespace win::net

namespace win {

using namespace win::net;

HANDLE WSAAsyncGetHostByName(HWND hwnd, UINT message, const char* name, char* buffer, int bufferLength)
{
    if (int e = TakeLookupFault()) {
        WSASetLastError(e);
        return nullptr;
    }
    // The cast keeps the comparison signed, so a negative length is refused too.
    if (!name || !buffer || bufferLength < static_cast<int>(sizeof(HOSTENT))) {
        WSASetLastError(WSAEFAULT);
        return nullptr;
    }
    auto lookup = std::make_shared<Lookup>();
    lookup->hwnd = hwnd;
    lookup->message = message;
    lookup->buffer = buffer;
    lookup->length = bufferLength;
    uintptr_t handle = Lookups().add(lookup);
    if (!handle) {
        WSASetLastError(WSAENOBUFS);
        return nullptr;
    }
    // The thread needs its own copy, as the caller's string may be gone once this call returns.
    std::string text = name;
    std::thread([lookup, handle, text] {
        std::vector<uint32_t> addresses;
        // Done before the mutex is taken, so a cancel need not wait for the lookup.
        int error = resolve(text, addresses);
        std::lock_guard lock(lookup->mutex);
        if (lookup->cancelled)
            return;
        size_t needed = 0;
        if (!error) {
            needed = layOut(lookup->buffer, static_cast<size_t>(lookup->length), text, addresses);
            if (needed > static_cast<size_t>(lookup->length))
                error = WSAENOBUFS;
        }
        lookup->done = true;
        Lookups().remove(handle);
        // The size goes along with WSAENOBUFS too, so the caller can try again with a larger
        // buffer; it is capped at 0xFFFF because it travels in 16 bits.
        PostMessage(
            lookup->hwnd, lookup->message, handle,
            WSAMAKEASYNCREPLY(static_cast<WORD>(std::min<size_t>(needed, 0xFFFF)), static_cast<WORD>(error)));
    }).detach();
    return reinterpret_cast<HANDLE>(handle);
}

int WSACancelAsyncRequest(HANDLE handle)
{
    auto lookup = Lookups().find(reinterpret_cast<uintptr_t>(handle));
    if (!lookup)
        return Fail(WSAEINVAL);
    std::lock_guard lock(lookup->mutex);
    // Reached when the thread finished between the find and the lock; later the handle is out of
    // the table and the answer is WSAEINVAL.
    if (lookup->done)
        return Fail(WSAEALREADY);
    lookup->cancelled = true;
    Lookups().remove(reinterpret_cast<uintptr_t>(handle));
    return 0;
}

} // namespace win
