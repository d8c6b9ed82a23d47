#pragma once
// Turns a server host name and connection parameters into a live session: resolves names (the
// proxy's first when one is used), tries the resolved addresses one after the other, creates
// the session when the server's first frame arrives, takes the connector's part of the
// server's hello (services, named values, session key), reconnects once when a safe-connection
// session loses its socket, and turns every failure into one reason code for the application.
// The application derives from it and overrides connected and disconnected.
//
// It runs its session as the session's ZxSessionConnector and owns the socket as its
// ZxSessionSocketOwner; the protocol object it asks about is the process's ZxSessionList.

#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblObject.h"
#include "lib/tmbl/ZxConnParams.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxSessionConnector.h"
#include "lib/zx/ZxSessionSocketOwner.h"

#include <cstdint>
#include <deque>
#include <string>

class ZxBoundPlace;
class ZxInMsg;
class ZxServiceRecord;
class ZxSession;
class ZxSessionSocket;

class ZxConnector : public TmblObject, public ZxSessionConnector, public ZxSessionSocketOwner
{
public:
    enum State : uint32_t
    {
        Idle = 0,
        ResolvingProxy = 1,
        ResolvingServer = 2,
        Connecting = 3, // connecting to address, awaiting the first frame
        HelloSent = 4,  // session created, awaiting the server's hello
        Up = 5,
        Reconnecting = 6,
    };

    ZxConnector();
    ~ZxConnector() override;

    // The connector that runs the session (connectors alone run sessions); null for none.
    static ZxConnector* of(const ZxSession* session);

    // The session is up (after the server's hello was accepted, also after a resume).
    virtual void connected();
    // Connecting failed, or the session ended.
    virtual void disconnected(uint32_t reason);

    // kZxRefused at once when the protocol object does not exist; otherwise kZxSent, and the
    // outcome comes later through connected or disconnected.
    uint32_t connect(const char* host, const ZxConnParams& params);
    // Drops any attempt or session without calling disconnected.
    void disconnect();
    bool isConnected() const { return m_state == Up || m_state == Reconnecting; }

    void queuePlace(ZxBoundPlace* place);
    void unqueuePlace(ZxBoundPlace* place);
    bool isQueued(const ZxBoundPlace* place) const;

    ZxServiceRecord* findService(uint32_t id, uint32_t number) const;
    ZxServiceRecord* findServiceById(uint32_t id) const;
    ZxServiceRecord* findServiceByNumber(uint32_t number) const;

    // Used by the protocol handler.
    bool takeHello(ZxInMsg& message);
    // Reads a service record and appends it; null when it cannot be read.
    ZxServiceRecord* addService(ZxInMsg& message);
    // Reads a u32 id and takes that record out of the list (the caller deletes it); null when
    // unreadable or absent.
    ZxServiceRecord* removeService(ZxInMsg& message);
    // The handler accepted the server's hello.
    void sessionUp();

    // Called by the session.
    void reconnect() override;
    void sessionEnded(uint32_t reason) override;
    bool isReconnecting() const override { return m_state == Reconnecting; }

    // Notifications of the socket.
    void addressesResolved(TmblList& addresses) override;
    void resolveFailed(uint32_t code) override;
    void connectFailed(uint32_t code) override;
    void messageReceived(uint32_t length, const uint8_t* data) override;
    void broken(uint32_t code) override;
    void eventDone() override;

    uint32_t state() const { return m_state; }
    ZxSession* session() const { return m_session; }
    ZxSessionSocket* socket() const { return m_socket; }
    const std::string& host() const { return m_host; }
    uint32_t address() const { return m_address; }
    uint16_t port() const { return m_port; }
    const ZxConnParams& params() const { return m_params; }
    const ZxAttributeList& namedValues() const { return m_namedValues; }
    const TmblList& services() const { return m_services; }
    uint32_t untriedAddresses() const { return m_addresses.count(); }
    size_t queuedPlaces() const { return m_placeQueue.size(); }

private:
    // Makes and registers a socket owned by this connector; 0 or the transport code.
    uint32_t makeSocket();
    void releaseSocket();
    void clear();
    void startConnect();
    void lookupFailed(uint32_t code);
    void connectionFailed(uint32_t code);
    void giveUp(uint32_t code);
    void runPlaceQueue();
    void armHelloTimer();
    void stopHelloTimer();

public:
    // The hello time-out fired (from its timer).
    void helloTimedOut();

private:
    uint32_t m_state = Idle;
    ZxSessionSocket* m_socket = nullptr;
    uint32_t m_socketGeneration = 0;
    std::string m_host;
    uint32_t m_address = ZxConnParams::kUnresolved;
    uint16_t m_port = 0;
    ZxConnParams m_params;
    TmblList m_addresses{0};
    ZxSession* m_session = nullptr;
    ZxAttributeList m_namedValues;
    TmblList m_services{0};
    std::deque<ZxBoundPlace*> m_placeQueue;
    uintptr_t m_helloTimer = 0;
    bool m_runningQueue = false;
};
