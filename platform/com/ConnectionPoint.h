#pragma once
// One connection point of an object: the clients advised on it for one interface id.
//
// The point is a member of the object that holds it and shares that object's reference count.
// Advise asks the advised object for the point's interface id and keeps what comes back (which
// may be another object than the one advised) with the one reference the query gave; Unadvise
// releases it. Cookies start at 1 and are not reused while the point lives.
//
// ForEach delivers an event to every connection. It works on a copy of the list holding a
// reference on each client, and skips a client unadvised meanwhile, so a client may advise,
// unadvise or release anything from inside the event.

#include "platform/com/Com.h"

#include <initializer_list>
#include <vector>

namespace win::com {

class ConnectionPoint : public IConnectionPoint
{
public:
    ConnectionPoint(IConnectionPointContainer& owner, REFIID iid);
    virtual ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    // E_POINTER without a sink or cookie; CONNECT_E_CANNOTCONNECT (cookie 0) when the sink does
    // not answer the point's interface id.
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    // CONNECT_E_NOCONNECTION for a cookie the point does not hold.
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override; // E_NOTIMPL

    const IID& iid() const { return m_iid; }
    size_t ConnectionCount() const { return m_connections.size(); }
    // The first client's interface pointer (as its query for iid() gave it), or nullptr; the
    // point keeps the reference.
    IUnknown* FirstConnection() const { return m_connections.empty() ? nullptr : m_connections.front().sink; }

    // Calls fn(I*) for each client; I is the interface the point's id names.
    template <typename I, typename Fn> void ForEach(Fn&& fn)
    {
        // A client may release the last reference on the holder (and so on this point) from
        // inside an event: the holder stays alive until the round is over.
        const Round round(*this);
        for (const Connection& c : round.snapshot) {
            if (IsConnected(c.cookie))
                fn(static_cast<I*>(c.sink));
        }
    }

protected:
    // After a connection was added (advised true) or removed (false; its pointer is still alive
    // and is released after the call).
    virtual void OnAdvise(bool advised);

private:
    struct Connection
    {
        DWORD cookie;
        IUnknown* sink;
    };

    // One delivery: the holder and every client held by a reference of their own.
    struct Round
    {
        explicit Round(ConnectionPoint& point);
        ~Round();
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;
        IConnectionPointContainer& owner;
        std::vector<Connection> snapshot;
    };

    bool IsConnected(DWORD cookie) const;

    IConnectionPointContainer& m_owner;
    IID m_iid;
    std::vector<Connection> m_connections;
    DWORD m_nextCookie = 1;
};

// For an object's FindConnectionPoint: the point of points whose interface id is riid, with a
// reference; CONNECT_E_NOCONNECTION when there is none.
HRESULT FindConnectionPointIn(std::initializer_list<ConnectionPoint*> points, REFIID riid,
                              IConnectionPoint** point);

} // namespace win::com
