/*
 * Drives a connection to a server from name lookup to a running session, and connects again when a
 * session is to be resumed. The state goes from Idle through the lookups to Connecting, HelloSent
 * and Up; a resume goes from Reconnecting back to Up. Socket notifications move it on, and
 * failures pass through lookupFailed or connectionFailed to giveUp unless another try is left. The
 * connector releases the socket itself until the first frame hands it to a session. Places wait in
 * a queue and are served one at a time while the socket's input is held.
 */
#include "lib/zx/ZxConnector.h"

#include "lib/tmbl/TmblAddressItem.h"
#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/tmbl/TmblTransportCodes.h"
#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxReasonCodes.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/ZxSession.h"
#include "lib/zx/ZxSessionList.h"
#include "lib/zx/ZxSessionSocket.h"
#include "platform/user/core/WinUser.h"

#include <cstring>
#include <map>

namespace {

constexpr uint32_t kDefaultHelloTimeout = 60;

// Thread timers carry no data: the connector of each hello timer is found by its id.
std::map<win::UINT_PTR, ZxConnector*>& helloTimers()
{
    static std::map<win::UINT_PTR, ZxConnector*> timers;
    return timers;
}

void helloTimerProc(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD)
{
    // A timer message may still be queued when its timer is killed; its id is then no longer in
    // the map and the call does nothing.
    auto it = helloTimers().find(id);
    if (it != helloTimers().end())
        it->second->helloTimedOut();
}

// True when the server's address must be looked up on this side. The HTTP kinds, and SOCKS5 with
// resolveLocally 0, hand the name to the proxy instead.
bool resolvesServerHere(const ZxConnParams& params)
{
    return params.kind == ZxConnParams::Socks4 ||
           (params.kind == ZxConnParams::Socks5 && params.resolveLocally != 0);
}

} // namespace

ZxConnector::ZxConnector() = default;

ZxConnector::~ZxConnector()
{
    stopHelloTimer();
    if (ZxSession* session = m_session) {
        m_session = nullptr;
        // Detached before it is closed, so that the session's end is not reported to an object
        // being destroyed. The session releases the socket, hence the null below, which leaves
        // releaseSocket nothing to do.
        session->detachConnector();
        session->close(kZxReasonClosed);
        m_socket = nullptr;
    }
    releaseSocket();
}

ZxConnector* ZxConnector::of(const ZxSession* session)
{
    return session ? static_cast<ZxConnector*>(session->connector()) : nullptr;
}

void ZxConnector::connected() {}
void ZxConnector::disconnected(uint32_t) {}

// ---- sockets ----------------------------------------------------------------------------------

uint32_t ZxConnector::makeSocket()
{
    uint32_t error = 0;
    auto* socket = new ZxSessionSocket(this, error);
    if (error == kTmblOk && TmblSockManager::instance().add(socket) != 0)
        error = kTmblBadState;
    if (error != kTmblOk) {
        // Without an owner, nothing the socket does while it is deleted can reach this connector.
        socket->setOwner(nullptr);
        delete socket;
        return error;
    }
    m_socket = socket;
    // runPlaceQueue compares this count to see whether the socket it held is still the current
    // one; a pointer alone could match a new socket at the same address.
    ++m_socketGeneration;
    return kTmblOk;
}

void ZxConnector::releaseSocket()
{
    if (ZxSessionSocket* socket = m_socket) {
        // The member is cleared and the owner removed before Close, so closing cannot lead back
        // into this connector. The socket is not deleted here: the manager it was added to reaps
        // it.
        m_socket = nullptr;
        ++m_socketGeneration;
        socket->setOwner(nullptr);
        socket->Close();
    }
}

// Returns the connector to Idle but leaves m_session and m_socket alone; the callers deal with
// those. Queued places are forgotten without being called.
void ZxConnector::clear()
{
    stopHelloTimer();
    m_state = Idle;
    m_host.clear();
    m_address = ZxConnParams::kUnresolved;
    m_port = 0;
    m_params = ZxConnParams();
    m_addresses.removeAll();
    m_namedValues.clear();
    m_services.removeAll();
    m_placeQueue.clear();
}

// ---- requests ---------------------------------------------------------------------------------

uint32_t ZxConnector::connect(const char* host, const ZxConnParams& params)
{
    if (!ZxSessionList::current())
        return kZxRefused;
    // Ends an earlier attempt or session first; disconnect does not call disconnected itself.
    disconnect();
    m_params = params;
    m_host = host ? host : "";
    m_port = tmblServerPort();
    if (uint32_t code = makeSocket()) {
        uint32_t reason = zxConnectingReason(code);
        // Cleared before the application is told, so it may call connect again from within
        // disconnected. The failure is reported by that call, and the return value still says
        // kZxSent.
        clear();
        disconnected(reason);
        return kZxSent;
    }
    uint32_t rc;
    // With a proxy, the proxy's own name is looked up first; addressesResolved then decides
    // whether the server's name needs a lookup too.
    if (m_params.kind != ZxConnParams::Direct) {
        m_state = ResolvingProxy;
        rc = m_socket->resolve(m_params.proxyHost.c_str());
    } else {
        m_state = ResolvingServer;
        rc = m_socket->resolve(m_host.c_str());
    }
    if (rc != kTmblOk)
        lookupFailed(rc);
    return kZxSent;
}

void ZxConnector::disconnect()
{
    if (m_state == Idle)
        return;
    ZxSession* session = m_session;
    m_session = nullptr;
    // Sets the state to Idle before the session is closed, so a nested disconnect returns at once.
    clear();
    if (session) {
        session->detachConnector();
        m_socket = nullptr; // the session's socket: the session releases it
        ++m_socketGeneration;
        session->close(kZxReasonClosed);
    } else {
        releaseSocket();
    }
}

void ZxConnector::queuePlace(ZxBoundPlace* place)
{
    m_placeQueue.push_back(place);
    // While the input is held the place just waits; the queue is run again from eventDone.
    if (!m_socket || !m_socket->held())
        runPlaceQueue();
}

void ZxConnector::unqueuePlace(ZxBoundPlace* place)
{
    // Removes each entry for the place, since queuePlace does not check for duplicates.
    for (auto it = m_placeQueue.begin(); it != m_placeQueue.end();)
        it = *it == place ? m_placeQueue.erase(it) : it + 1;
}

bool ZxConnector::isQueued(const ZxBoundPlace* place) const
{
    for (const ZxBoundPlace* queued : m_placeQueue)
        if (queued == place)
            return true;
    return false;
}

void ZxConnector::runPlaceQueue()
{
    // Places are served one at a time: the hold keeps the socket's input (and this queue)
    // waiting until the place's request is done. The release ends in eventDone, which comes
    // back here; the loop below serves the next place instead of recursing.
    if (m_runningQueue)
        return;
    m_runningQueue = true;
    while (!m_placeQueue.empty() && !(m_socket && m_socket->held())) {
        ZxBoundPlace* place = m_placeQueue.front();
        // Taken off before the call, because requestCompleted may queue the place again, unqueue
        // it or disconnect, which empties the queue.
        m_placeQueue.pop_front();
        ZxSessionSocket* socket = m_socket;
        uint32_t generation = m_socketGeneration;
        if (socket)
            socket->hold();
        place->requestCompleted(*this);
        // A socket replaced meanwhile is no longer ours to touch (the manager may reap it).
        if (socket && generation == m_socketGeneration)
            socket->release();
    }
    m_runningQueue = false;
}

void ZxConnector::eventDone()
{
    runPlaceQueue();
}

ZxServiceRecord* ZxConnector::findService(uint32_t id, uint32_t number) const
{
    for (TmblListIter it = m_services.first(); !it.atEnd(); it.next()) {
        auto* record = static_cast<ZxServiceRecord*>(it.item());
        if (record->id == id && record->number == number)
            return record;
    }
    return nullptr;
}

ZxServiceRecord* ZxConnector::findServiceById(uint32_t id) const
{
    for (TmblListIter it = m_services.first(); !it.atEnd(); it.next()) {
        auto* record = static_cast<ZxServiceRecord*>(it.item());
        if (record->id == id)
            return record;
    }
    return nullptr;
}

ZxServiceRecord* ZxConnector::findServiceByNumber(uint32_t number) const
{
    for (TmblListIter it = m_services.first(); !it.atEnd(); it.next()) {
        auto* record = static_cast<ZxServiceRecord*>(it.item());
        if (record->number == number)
            return record;
    }
    return nullptr;
}

ZxServiceRecord* ZxConnector::addService(ZxInMsg& message)
{
    auto* record = new ZxServiceRecord;
    if (!record->read(message)) {
        delete record;
        return nullptr;
    }
    // The list keeps the record; the returned pointer is for looking at it.
    m_services.append(record);
    return record;
}

ZxServiceRecord* ZxConnector::removeService(ZxInMsg& message)
{
    uint32_t id;
    if (!message.readU32(id))
        return nullptr;
    for (TmblListIter it = m_services.first(); !it.atEnd(); it.next()) {
        auto* record = static_cast<ZxServiceRecord*>(it.item());
        if (record->id == id) {
            // Unlinked but not deleted: the caller receives the record and must delete it. Null
            // means either an unreadable id or an id that is not in the list.
            m_services.unlinkAt(it);
            return record;
        }
    }
    return nullptr;
}

// ---- the server's hello -----------------------------------------------------------------------

bool ZxConnector::takeHello(ZxInMsg& message)
{
    if (!m_session)
        return false;
    // The first hello of a new session: a counted run of services, the named values, then an
    // optional key. Services read before a failure stay in the list until clear.
    if (m_state == HelloSent) {
        uint16_t count;
        if (!message.readU16(count))
            return false;
        for (uint16_t i = 0; i < count; ++i) {
            if (!addService(message))
                return false;
        }
        if (!m_namedValues.readAll(message, /*full=*/true))
            return false;
        uint32_t key;
        // The key may be missing, and 0 counts as none; in both cases the window's key is left as
        // it is.
        if (message.remaining() >= 4 && message.readU32(key) && key != 0)
            m_session->window().setKey(key);
        stopHelloTimer();
        m_state = Up;
        return true;
    }
    // A hello in any other state, Up included, is refused.
    if (m_state != Reconnecting)
        return false;
    uint32_t n;
    // The window must accept the server's number before stored messages are sent again. On a
    // refusal the state stays Reconnecting and the hello timer keeps running.
    if (!message.readU32(n) || !m_session->window().acknowledged(n))
        return false;
    m_session->resendStored();
    stopHelloTimer();
    m_state = Up;
    return true;
}

void ZxConnector::sessionUp()
{
    connected();
}

// ---- socket notifications ---------------------------------------------------------------------

void ZxConnector::addressesResolved(TmblList& addresses)
{
    if (m_state == ResolvingProxy) {
        // Changed before the second lookup starts, so that if it fails at once lookupFailed takes
        // it for the server's name and not the proxy's.
        m_state = ResolvingServer;
        auto* first = static_cast<TmblAddressItem*>(addresses.first().item());
        // The first address of the proxy is the one used; the others are not tried.
        m_params.setProxyAddress(first ? first->address : ZxConnParams::kUnresolved);
        if (resolvesServerHere(m_params)) {
            if (uint32_t rc = m_socket->resolve(m_host.c_str()))
                lookupFailed(rc);
            return;
        }
        // The proxy is given the host name.
        m_addresses.append(new TmblAddressItem(ZxConnParams::kUnresolved));
    } else if (m_state == ResolvingServer) {
        for (TmblListIter it = addresses.first(); !it.atEnd(); it.next())
            m_addresses.append(new TmblAddressItem(static_cast<TmblAddressItem*>(it.item())->address));
    } else {
        // An answer that arrives in another state is ignored.
        return;
    }
    TmblListIter head = m_addresses.first();
    if (head.atEnd())
        return giveUp(kTmblLookupFailed);
    m_address = static_cast<TmblAddressItem*>(head.item())->address;
    // The address in use leaves the list, so what remains is what connectionFailed may still try.
    m_addresses.removeAt(head);
    m_state = Connecting;
    startConnect();
}

void ZxConnector::startConnect()
{
    // Armed before Connect, so one time limit covers both the connecting and the wait for the
    // hello.
    armHelloTimer();
    // A Connect that fails at once may come back here through connectionFailed. Each round uses up
    // one address, so this ends when the list is empty.
    if (uint32_t rc = m_socket->Connect(m_host.c_str(), m_address, m_port, m_params))
        connectionFailed(rc);
}

void ZxConnector::resolveFailed(uint32_t code)
{
    lookupFailed(code);
}

void ZxConnector::lookupFailed(uint32_t code)
{
    // With resolveLocally 2 a server name unknown here is not final: kUnresolved is passed on and
    // the proxy gets the name. A failed lookup of the proxy itself ends the attempt, as there is
    // then nothing to connect to.
    if (m_state != ResolvingProxy && m_params.kind == ZxConnParams::Socks5 && m_params.resolveLocally == 2) {
        m_address = ZxConnParams::kUnresolved;
        m_state = Connecting;
        startConnect();
        return;
    }
    giveUp(code);
}

void ZxConnector::connectFailed(uint32_t code)
{
    connectionFailed(code);
}

void ZxConnector::connectionFailed(uint32_t code)
{
    // Another address is tried only before a session exists. With A, B and C, a failure of A leads
    // to B and then to C; when C fails the list is empty and the attempt is given up. Each try
    // gets a new socket.
    if (m_state != Reconnecting && m_state != HelloSent && m_addresses.count() != 0) {
        releaseSocket();
        if (uint32_t error = makeSocket())
            return giveUp(error);
        TmblListIter head = m_addresses.first();
        m_address = static_cast<TmblAddressItem*>(head.item())->address;
        m_addresses.removeAt(head);
        m_state = Connecting;
        startConnect();
        return;
    }
    giveUp(code);
}

// The single end of a failed attempt or resume. The reason is worked out first, an existing
// session is closed with it, and the application is told last, when the connector is Idle again
// and can be reused.
void ZxConnector::giveUp(uint32_t code)
{
    uint32_t reason = zxConnectingReason(code);
    if (ZxSession* session = m_session) {
        m_session = nullptr;
        session->detachConnector();
        m_socket = nullptr; // the session's socket: the session releases it
        ++m_socketGeneration;
        session->close(reason);
    }
    clear();
    releaseSocket();
    disconnected(reason);
}

void ZxConnector::messageReceived(uint32_t length, const uint8_t* data)
{
    ZxSessionList* sessions = ZxSessionList::current();
    if (!sessions || sessions->closing())
        return;
    // In a resume the session has no socket until its first frame has come, which tells that frame
    // from the ones after it.
    bool firstFrame = m_state == Connecting || (m_state == Reconnecting && m_session && !m_session->socket());
    if (firstFrame) {
        // The first frame is exactly four bytes, the own address, copied as it came without
        // swapping. Another length counts as a failed connection, so a remaining address may still
        // be tried.
        if (length != 4)
            return connectionFailed(kTmblSequenceError);
        uint32_t ownAddress;
        std::memcpy(&ownAddress, data, 4);
        if (m_state == Connecting) {
            // This server has answered, so the other addresses are dropped; from here on a failure
            // ends the attempt.
            m_addresses.removeAll();
            m_state = HelloSent;
            m_session = new ZxSession(this, m_socket, m_host, ownAddress);
        } else {
            m_session->resume(m_socket);
        }
        return;
    }
    if (m_session)
        m_session->receive(length, data);
}

void ZxConnector::broken(uint32_t code)
{
    // A session that is not up yet (awaiting the hello, or resuming) fails as a connection
    // attempt: the application hears the connecting reason, and a resume is tried only once.
    if (m_session && m_state == Up) {
        if (m_socket)
            m_socket->setOwner(nullptr);
        // Cleared before the session is told, so that a socket made by reconnect during that call
        // is not wiped out afterwards.
        m_socket = nullptr;
        ++m_socketGeneration;
        m_session->broken(code);
        return;
    }
    connectionFailed(code);
}

// Connects again to the address already in m_address, with no new lookup and no other address to
// turn to: an error here goes straight to giveUp.
void ZxConnector::reconnect()
{
    m_state = Reconnecting;
    if (m_socket) {
        m_socket->setOwner(nullptr);
        m_socket = nullptr;
        ++m_socketGeneration;
    }
    if (uint32_t error = makeSocket())
        return giveUp(error);
    armHelloTimer();
    if (uint32_t rc = m_socket->Connect(m_host.c_str(), m_address, m_port, m_params))
        giveUp(rc);
}

// For a session that ended by itself: it is not closed again here, and its socket is just
// forgotten. The application is told after clear, so it may connect anew from the call.
void ZxConnector::sessionEnded(uint32_t reason)
{
    m_session = nullptr;
    m_socket = nullptr;
    ++m_socketGeneration;
    clear();
    disconnected(reason);
}

// ---- hello time-out ---------------------------------------------------------------------------

void ZxConnector::armHelloTimer()
{
    // At most one hello timer runs per connector, so a new try starts the full time again.
    stopHelloTimer();
    uint32_t seconds = tmblDebugU32("ZX_HELLO_TIMEOUT", kDefaultHelloTimeout);
    // Keeps the milliseconds within 31 bits: 2147483 seconds is the largest value taken, and
    // 2147484 falls back to 60, as 0 does.
    if (seconds == 0 || seconds > 0x7FFFFFFF / 1000)
        seconds = kDefaultHelloTimeout;
    // With no window given, the timer belongs to the calling thread, which must run a message loop
    // for it to fire.
    m_helloTimer = win::SetTimer(nullptr, 0, seconds * 1000, helloTimerProc);
    if (m_helloTimer)
        helloTimers()[m_helloTimer] = this;
}

void ZxConnector::stopHelloTimer()
{
    if (!m_helloTimer)
        return;
    win::KillTimer(nullptr, m_helloTimer);
    // The entry must go with the timer, or the map would keep a pointer to a connector that may be
    // gone.
    helloTimers().erase(m_helloTimer);
    m_helloTimer = 0;
}

void ZxConnector::helloTimedOut()
{
    // A timer repeats until killed, so it is stopped first. Doing this later would kill the new
    // timer that connectionFailed arms when it tries the next address.
    stopHelloTimer();
    if (m_state == Connecting || m_state == HelloSent || m_state == Reconnecting)
        connectionFailed(kTmblTimedOut);
}
