#pragma once
// A DDE service for the tests, shaped like the chat client's automation service ("Rarozed"
// with its marker "RarozedRun"), and clients; each endpoint's callback records every call.

#include "platform/base/StrCase.h"
#include "tests/platform/ipc/IpcTestSupport.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace win::test {

struct Event
{
    UINT type = 0;
    std::string a; // hsz1: topic (service for registrations)
    std::string b; // hsz2: item (service for connections)
    std::optional<std::string> data;
    HCONV hconv = nullptr;
    DWORD thread = 0;
};

// One DDE instance of a test, as a service or a client. Its callback records every call.
class Endpoint
{
public:
    DWORD inst = 0;
    bool server = false;
    std::set<std::string, LessNoCase> topics{"ZX_Place", "ZX_Message", "ZX_Slow"};
    std::map<std::string, std::string, LessNoCase> adviseData;
    HANDLE release = nullptr; // what the "ZX_Slow" service waits for
    std::function<void()> duringRequest;
    DWORD notifyThread = 0;

    HDDEDATA handle(UINT type, UINT, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA data)
    {
        Event e;
        e.type = type;
        e.a = text(hsz1);
        e.b = text(hsz2);
        e.hconv = hconv;
        e.thread = GetCurrentThreadId();
        if (data) {
            DWORD size = 0;
            LPBYTE bytes = DdeAccessData(data, &size);
            e.data.emplace(reinterpret_cast<const char*>(bytes), size);
            DdeUnaccessData(data);
        }
        {
            std::lock_guard lock(m_mutex);
            m_events.push_back(e);
        }
        // The test's thread may wait for this in its message loop.
        if (notifyThread)
            PostThreadMessage(notifyThread, WM_NULL, 0, 0);
        if (!server)
            return type == XTYP_ADVDATA ? reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK)) : nullptr;
        switch (type) {
        case XTYP_CONNECT:
            // The marker announces that the service runs; this callback refuses its connections.
            if (EqualsNoCase(e.b, "RarozedRun"))
                return nullptr;
            return topics.count(e.a) ? reinterpret_cast<HDDEDATA>(uintptr_t(1)) : nullptr;
        case XTYP_REQUEST:
            if (duringRequest)
                duringRequest();
            if (EqualsNoCase(e.a, "ZX_Slow") && EqualsNoCase(e.b, "Wait")) {
                WaitForSingleObject(release, INFINITE);
                return bytes("late", hsz2);
            }
            return EqualsNoCase(e.b, "PlaceInfo") ? bytes("Lobby", hsz2) : nullptr;
        case XTYP_POKE:
            return reinterpret_cast<HDDEDATA>(
                uintptr_t(EqualsNoCase(e.b, "Say") ? DDE_FACK : DDE_FNOTPROCESSED));
        case XTYP_EXECUTE:
            return reinterpret_cast<HDDEDATA>(uintptr_t(e.data->rfind("[Refuse", 0) == 0 ? 0 : DDE_FACK));
        case XTYP_ADVSTART:
            return reinterpret_cast<HDDEDATA>(uintptr_t(EqualsNoCase(e.b, "Say") ? 1 : 0));
        case XTYP_ADVREQ: {
            auto it = adviseData.find(e.b);
            return it == adviseData.end() ? nullptr : bytes(it->second, hsz2);
        }
        default:
            return nullptr;
        }
    }

    std::vector<Event> events(UINT type) const
    {
        std::lock_guard lock(m_mutex);
        std::vector<Event> out;
        for (const Event& e : m_events)
            if (e.type == type)
                out.push_back(e);
        return out;
    }

    std::vector<Event> events(UINT type, HCONV hconv) const
    {
        std::vector<Event> out = events(type);
        std::erase_if(out, [hconv](const Event& e) { return e.hconv != hconv; });
        return out;
    }

    HSZ hsz(const char* s) { return DdeCreateStringHandle(inst, s, CP_WINANSI); }

private:
    std::string text(HSZ hsz) const
    {
        if (!hsz)
            return {};
        char buf[256];
        DdeQueryString(inst, hsz, buf, sizeof buf, CP_WINANSI);
        return buf;
    }

    HDDEDATA bytes(const std::string& s, HSZ item)
    {
        return DdeCreateDataHandle(inst, reinterpret_cast<LPBYTE>(const_cast<char*>(s.data())),
                                   static_cast<DWORD>(s.size()), 0, item, CF_TEXT, 0);
    }

    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
};

inline Endpoint* g_endpoints[3];

template <int N>
HDDEDATA Callback(UINT type, UINT format, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR,
                  ULONG_PTR)
{
    return g_endpoints[N]->handle(type, format, hconv, hsz1, hsz2, data);
}

inline constexpr PFNCALLBACK kCallbacks[] = {Callback<0>, Callback<1>, Callback<2>};

inline std::string dataText(HDDEDATA h)
{
    DWORD size = 0;
    LPBYTE p = DdeAccessData(h, &size);
    return p ? std::string(reinterpret_cast<const char*>(p), size) : std::string();
}

// DDE tests run on the real clock: their threads hand work to each other, and the virtual
// clock's idle detection misses a wake that comes just before a thread blocks, which would end
// a wait early.
class DdeFixture : public RendezvousFixture
{
protected:
    void TearDown() override
    {
        if (m_serverThread)
            m_serverThread->call([this] { stopServer(); });
        m_serverThread.reset();
        stopServer();
        for (int i = 1; i < 3; ++i)
            if (m_endpoints[i].inst)
                DdeUninitialize(m_endpoints[i].inst);
        if (m_release)
            CloseHandle(m_release);
        RendezvousFixture::TearDown();
    }

    // Starts an instance on the calling thread; endpoint 0 is the service.
    Endpoint& start(int n)
    {
        Endpoint& e = m_endpoints[n];
        g_endpoints[n] = &e;
        e.server = n == 0;
        e.notifyThread = m_testThread;
        EXPECT_EQ(DdeInitialize(&e.inst, kCallbacks[n], 0, 0), DMLERR_NO_ERROR);
        return e;
    }

    // The service: "Rarozed" and its marker "RarozedRun".
    Endpoint& startServer()
    {
        Endpoint& s = start(0);
        m_release = CreateEvent(TRUE, FALSE);
        s.release = m_release;
        HSZ service = s.hsz("Rarozed");
        HSZ marker = s.hsz("RarozedRun");
        EXPECT_TRUE(DdeNameService(s.inst, service, nullptr, DNS_REGISTER));
        EXPECT_TRUE(DdeNameService(s.inst, marker, nullptr, DNS_REGISTER));
        DdeFreeStringHandle(s.inst, service);
        DdeFreeStringHandle(s.inst, marker);
        return s;
    }

    Endpoint& startServerThread()
    {
        m_serverThread = std::make_unique<UiThread>();
        Endpoint* s = nullptr;
        m_serverThread->call([&] { s = &startServer(); });
        return *s;
    }

    void stopServer()
    {
        if (m_endpoints[0].inst)
            DdeUninitialize(m_endpoints[0].inst);
        m_endpoints[0].inst = 0;
    }

    HCONV connect(Endpoint& client, const char* service, const char* topic)
    {
        HSZ s = client.hsz(service);
        HSZ t = client.hsz(topic);
        HCONV c = DdeConnect(client.inst, s, t, nullptr);
        DdeFreeStringHandle(client.inst, s);
        DdeFreeStringHandle(client.inst, t);
        return c;
    }

    HDDEDATA transact(Endpoint& client, HCONV conv, UINT type, const char* item,
                      const std::string* data = nullptr, DWORD timeout = 20000)
    {
        HSZ i = item ? client.hsz(item) : nullptr;
        HDDEDATA r = DdeClientTransaction(
            data ? reinterpret_cast<LPBYTE>(const_cast<char*>(data->data())) : nullptr,
            data ? static_cast<DWORD>(data->size()) : 0, conv, i, CF_TEXT, type, timeout, nullptr);
        if (i)
            DdeFreeStringHandle(client.inst, i);
        return r;
    }

    DWORD m_testThread = GetCurrentThreadId();
    Endpoint m_endpoints[3];
    std::unique_ptr<UiThread> m_serverThread;
    HANDLE m_release = nullptr;
};

} // namespace win::test
