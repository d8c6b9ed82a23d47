#pragma once
// What the session layer needs of a place bound to a channel: its own member's id, the end of
// its binding, the run of its queued request, and the events that session messages addressed
// to it raise. The client place implements it; every event does nothing by default.
//
// For the messages whose rest holds place-tree records (types 10, 12, 21, 24, 25 and place
// operations) the place reads the rest itself from the message; it answers false when the
// records cannot be read, and the handler reports its protocol error.

#include "lib/tmbl/TmblObject.h"
#include "lib/zx/ZxProtocolError.h"

#include <cstdint>
#include <string>

class TmblBuffer;
class ZxBroadcastData;
class ZxChannel;
class ZxConnector;
class ZxInMsg;
class ZxMemberRef;
class ZxServiceRecord;

class ZxBoundPlace
{
public:
    virtual ~ZxBoundPlace() = default;

    // The element id of the place's own member (0 before it signed on), and the place's id.
    virtual uint32_t boundMemberId() const = 0;
    virtual uint32_t boundPlaceId() const { return 0; }
    // The binding to the channel ended (the link is deleted after the call).
    virtual void linkClosed(uint32_t reason, uint32_t value) = 0;
    // The connector runs the place's queued request now (for a new session: entering the place).
    virtual void requestCompleted(ZxConnector& connector) = 0;

    virtual void whispered(const ZxMemberRef&, const std::string& /*text*/, const TmblBuffer& /*data*/,
                           const std::string& /*second*/)
    {
    }
    virtual void requestFailed(uint32_t, uint16_t) {}
    virtual void broadcast(const ZxBroadcastData&) {}
    virtual void superUserFailed(uint16_t) {}
    virtual void warned(const std::string&) {}
    // Type 17 kinds kZxBlockWhispers and kZxBlockPictures (the avatar), and type 18 undoing them.
    virtual void blocked(uint8_t /*kind*/, uint32_t /*value*/) {}
    virtual void unblocked(uint8_t /*kind*/) {}
    virtual void pictureReceived(uint32_t, const TmblBuffer* /*data or none*/) {}
    virtual void valueReceived(uint32_t, uint16_t) {}
    virtual void elementNoted(uint32_t /*a*/, uint32_t /*c*/, bool /*b non-zero*/, uint16_t /*d*/) {}
    virtual void serviceAdded(const ZxServiceRecord&) {}
    virtual void serviceRemoved(const ZxServiceRecord&) {}
    virtual void serviceRequested(uint32_t /*value*/, const ZxMemberRef&, uint16_t /*kind*/,
                                  const std::string&, const TmblBuffer&)
    {
    }
    virtual void serviceReplied(uint32_t /*value*/, const ZxServiceRecord&, uint16_t /*kind*/,
                                const std::string&, const TmblBuffer&)
    {
    }
    virtual void serviceFailed(uint32_t, uint32_t, uint16_t) {}
    virtual void serviceNotice(uint32_t, uint32_t, uint16_t) {}
    virtual void serverText(const std::string&) {}
    virtual void memberTypeReceived(uint32_t /*typeWord*/) {}

    // Readers of the rest of place-tree messages.
    virtual bool placeEntered(ZxChannel&, ZxInMsg&) { return true; }
    virtual bool requestAnswered(uint32_t /*a*/, const std::string& /*text*/, uint32_t /*count*/, ZxInMsg&)
    {
        return true;
    }
    virtual bool elementDescribed(uint32_t /*a*/, uint32_t /*b*/, uint16_t /*c*/, uint32_t /*d*/, ZxInMsg&)
    {
        return true;
    }
    virtual bool placesReceived(ZxInMsg&) { return true; }
    virtual bool placesListed(uint32_t /*a*/, uint32_t /*b*/, bool /*c*/, uint32_t /*x*/, uint32_t /*y*/,
                              uint32_t /*z*/, uint32_t /*count*/, ZxInMsg&)
    {
        return true;
    }
    // A place operation (type 15) for this place: kZxHandled when applied, kZxNotHandled with
    // the protocol error recorded.
    virtual uint32_t dispatchOperation(ZxInMsg&) { return kZxHandled; }
};

// A place request waiting on a channel for the server's answer.
class ZxPendingRequest : public TmblObject
{
public:
    virtual uint16_t placeHandle() const = 0;
    // The session dropped the request unanswered.
    virtual void dropped() {}
};
