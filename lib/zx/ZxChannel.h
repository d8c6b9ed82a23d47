#pragma once
// A logical channel of a session. The main channel (id 0) always exists; the server may open
// others, whose messages travel inside channel envelopes. Places are bound to a channel under
// 16-bit place handles. The channel reaches its session through ZxChannelSession.

#include "lib/tmbl/TmblHashTable.h"
#include "lib/tmbl/TmblList.h"

#include <cstdint>
#include <string>

class ZxBoundPlace;
class ZxChannelSession;
class ZxOutMsg;
class ZxPendingRequest;
class ZxPlaceLink;

class ZxChannel : public TmblHashEntry
{
public:
    enum State : uint32_t
    {
        Opening = 0, // only a hello is accepted
        Established = 1,
        Closed = 2,
    };

    ZxChannel(ZxChannelSession* session, uint32_t id, const std::string& name, uint32_t extra);
    ~ZxChannel() override;

    uint32_t hashKey() const override { return m_id; }
    bool matches(const void* key) const override { return *static_cast<const uint32_t*>(key) == m_id; }

    // Nothing once closed (answers kZxRefused); otherwise stamps the channel on the message and
    // hands it to the session (kZxSent, also when stored; kZxRefused).
    uint32_t send(ZxOutMsg& message);

    ZxPlaceLink* bindPlace(ZxBoundPlace* place);
    ZxPlaceLink* findBindingByHandle(uint16_t handle) const;
    ZxPlaceLink* findBindingByMember(uint32_t memberId) const;
    // Takes the link out, tells its place that the binding ended, and deletes it.
    void endBinding(ZxPlaceLink* link, uint32_t reason, uint32_t value);
    // Takes a link out without ending it (its place dropped it).
    void removeLink(ZxPlaceLink* link);
    // kAlreadyClosed when already closed; otherwise closed, every binding ended with (reason,
    // value), and kClosedNow.
    static constexpr uint32_t kClosedNow = 0;
    static constexpr uint32_t kAlreadyClosed = 2;
    uint32_t close(uint32_t reason, uint32_t value);
    // close, then the session drops the channel (which deletes it: do not touch it afterwards).
    void closeAndDetach(uint32_t reason, uint32_t value);

    void addPendingRequest(ZxPendingRequest* request);
    ZxPendingRequest* findPendingRequest(uint16_t handle) const;
    void dropPendingRequest(ZxPendingRequest* request);

    uint32_t id() const { return m_id; }
    const std::string& name() const { return m_name; }
    uint32_t state() const { return m_state; }
    void setState(uint32_t state) { m_state = state; }
    bool established() const { return m_state == Established; }
    ZxChannelSession* session() const { return m_session; }
    void detachSession() { m_session = nullptr; }
    uint32_t ownAddress() const { return m_ownAddress; }
    void setOwnAddress(uint32_t address) { m_ownAddress = address; }
    uint16_t peerMajor() const { return m_peerMajor; }
    uint16_t peerMinor() const { return m_peerMinor; }
    void setPeerVersion(uint16_t major, uint16_t minor)
    {
        m_peerMajor = major;
        m_peerMinor = minor;
    }
    uint32_t extra() const { return m_extra; }
    const TmblList& bindings() const { return m_bindings; }
    uint32_t pendingCount() const { return m_pendingRequests.count(); }

private:
    uint32_t m_id;
    std::string m_name;
    uint32_t m_state = Opening;
    ZxChannelSession* m_session;
    // The session that made the channel: it alone deletes channels, so it outlives this one even
    // after the channel let go of it, and hears of the channel's end.
    ZxChannelSession* m_owner;
    TmblList m_bindings{1};
    TmblList m_pendingRequests{1};
    uint32_t m_nextHandle = 0;
    uint32_t m_ownAddress = 0;
    uint16_t m_peerMajor = 0;
    uint16_t m_peerMinor = 0;
    uint32_t m_extra;
};
