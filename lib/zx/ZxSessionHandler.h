#pragma once
// What a session hands received messages to, after the library has read their leading fields.
// The client's implementation is ZxProtocol. Operations return kZxHandled when the message was
// taken (or dropped on purpose) and kZxNotHandled after recording a protocol error with
// protocolError; the session then answers the peer and closes the channel. helloReceived
// answers a code instead: kZxHelloAccepted, kZxReasonProtocolError when the rest of the hello
// could not be taken, anything else a refusal with that reason.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class TmblBuffer;
class ZxBroadcastData;
class ZxChannel;
class ZxElement;
class ZxInMsg;

class ZxSessionHandler : public TmblObject
{
public:
    ~ZxSessionHandler() override;

    virtual uint32_t helloReceived(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t whisperReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                     const std::string& text, const TmblBuffer& data) = 0;
    virtual uint32_t broadcastReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                       const ZxBroadcastData& data) = 0;
    virtual uint32_t message10Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                       uint32_t a) = 0;
    virtual uint32_t message19Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                       uint32_t a) = 0;
    virtual uint32_t message21Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a,
                                       uint32_t b, uint16_t c, uint32_t d) = 0;
    virtual uint32_t message24Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                       uint32_t a) = 0;
    virtual uint32_t message25Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a,
                                       uint32_t b, bool c) = 0;
    virtual uint32_t serviceRequestReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                            uint32_t value, uint16_t kind, const std::string& text,
                                            const TmblBuffer& data) = 0;
    virtual uint32_t serviceReplyReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                          uint32_t value, uint16_t kind, const std::string& text,
                                          const TmblBuffer& data, uint32_t serviceId) = 0;
    virtual uint32_t memberTypeReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                        uint32_t typeWord) = 0;
    virtual bool dumpEnabled() = 0;
    virtual uint32_t reserved1() = 0;
    virtual std::string dumpFileName() = 0;
    virtual uint32_t message6Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message8Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message9Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message11Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message12Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message13Received(ZxChannel& channel, ZxInMsg& message) = 0;
    // Type 14: the binding of the member (or, for member id 0, of the place handle) ends with
    // the reason; without one, a pending request with that handle is dropped.
    virtual uint32_t placeLeaveReceived(ZxChannel& channel, ZxInMsg& message);
    virtual uint32_t message16Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message17Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message18Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message20Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message22Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message23Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t serviceAddedReceived(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t serviceRemovedReceived(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message30Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message31Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message34Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual uint32_t message35Received(ZxChannel& channel, ZxInMsg& message) = 0;
    virtual void channelOpened(ZxChannel& main, ZxChannel& channel) = 0;
    virtual void channelOffered(ZxChannel& main, uint32_t id, uint32_t extra, const std::string& name,
                                ZxInMsg& message) = 0;
    virtual void sessionClosed(uint32_t reason) = 0;
    virtual void reserved2() = 0;
    virtual void elementDestroyed(ZxElement* element);
    virtual void reserved3(uint32_t, uint32_t, uint32_t) = 0;
    virtual void channelDestroyed(ZxChannel& channel) = 0;
    // The support address named in the closing message of a dump.
    virtual std::string dumpSupportAddress() { return {}; }

    // The process's handler (the protocol object while it exists).
    static ZxSessionHandler* current();
    static void setCurrent(ZxSessionHandler* handler);
};
