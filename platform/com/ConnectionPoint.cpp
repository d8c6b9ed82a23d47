/*
 * Keeps the sinks advised for one interface id and passes its own reference counting to the object
 * that holds it, so a reference on the point keeps that holder alive. Advise stores a sink with
 * the reference its query gave; Unadvise removes the entry and drops that reference. For a
 * delivery, Round copies the list under extra references, and IsConnected tells from the live list
 * which copied entries still count.
 */
#include "platform/com/ConnectionPoint.h"

#include <algorithm>

namespace win::com {

ConnectionPoint::ConnectionPoint(IConnectionPointContainer& owner, REFIID iid) : m_owner(owner), m_iid(iid) {}

ConnectionPoint::~ConnectionPoint()
{
    // The holder is going away: its clients lose their connections without notice.
    std::vector<Connection> left;
    // The member list is emptied first, so a sink that calls back during its Release finds no
    // connections here.
    left.swap(m_connections);
    for (const Connection& c : left)
        c.sink->Release();
}

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

ULONG ConnectionPoint::AddRef()
{
    return m_owner.AddRef();
}

ULONG ConnectionPoint::Release()
{
    return m_owner.Release();
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    m_owner.AddRef();
    *container = &m_owner;
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    void* obtained = nullptr;
    if (FAILED(sink->QueryInterface(m_iid, &obtained)) || !obtained)
        return CONNECT_E_CANNOTCONNECT;
    // Cookie 0 stays unused, since Advise returns it on failure: after 0xFFFFFFFF the counter
    // wraps to 0 and is moved on to 1.
    const DWORD given = m_nextCookie++;
    if (m_nextCookie == 0)
        m_nextCookie = 1;
    // Every interface begins with IUnknown, so the pointer the query gave is one.
    m_connections.push_back({given, static_cast<IUnknown*>(obtained)});
    *cookie = given;
    OnAdvise(true);
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie)
{
    auto found = std::find_if(m_connections.begin(), m_connections.end(),
                              [cookie](const Connection& c) { return c.cookie == cookie; });
    if (cookie == 0 || found == m_connections.end())
        return CONNECT_E_NOCONNECTION;
    // Erasing invalidates the iterator, so the pointer is saved first. Release comes last:
    // OnAdvise may still use the sink, and the list is already up to date if the release runs
    // client code.
    IUnknown* sink = found->sink;
    m_connections.erase(found);
    OnAdvise(false);
    sink->Release();
    return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

void ConnectionPoint::OnAdvise(bool) {}

ConnectionPoint::Round::Round(ConnectionPoint& point) : owner(point.m_owner), snapshot(point.m_connections)
{
    owner.AddRef();
    for (const Connection& c : snapshot)
        c.sink->AddRef();
}

ConnectionPoint::Round::~Round()
{
    for (const Connection& c : snapshot)
        c.sink->Release();
    owner.Release(); // may delete the holder and its points: nothing of the point is used after it
}

// Compares cookies, not pointers, as one sink may be advised twice: with cookies 1 and 2, dropping
// 1 leaves 2 connected.
bool ConnectionPoint::IsConnected(DWORD cookie) const
{
    return std::any_of(m_connections.begin(), m_connections.end(),
                       [cookie](const Connection& c) { return c.cookie == cookie; });
}

HRESULT FindConnectionPointIn(std::initializer_list<ConnectionPoint*> points, REFIID riid,
                              IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    for (ConnectionPoint* candidate : points) {
        if (candidate && candidate->iid() == riid) {
            // This reference is counted on the candidate's holder.
            candidate->AddRef();
            *point = candidate;
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

} // namespace win::com
