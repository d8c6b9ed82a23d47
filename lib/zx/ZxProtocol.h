#pragma once
// The client's protocol object: exactly one per process. It starts the socket manager, keeps
// the list of live sessions (as the process's ZxSessionList), and as the session handler does
// what the client does with each session message: reads the rest of the message, finds the
// target place by the member id (the first binding on the channel whose own member has that
// id; none: the message is dropped) and raises the place's event.

#include "lib/tmbl/TmblList.h"
#include "lib/zx/ZxSessionHandler.h"
#include "lib/zx/ZxSessionList.h"

#include <cstdint>

class ZxSession;

class ZxProtocol : public ZxSessionHandler, public ZxSessionList
{
public:
    // className: the socket manager's hidden window class; pictureLimit: the picture cache's.
    ZxProtocol(const char* className, uint32_t pictureLimit);
    ~ZxProtocol() override;

    static ZxProtocol* instance();

    // Closes every session with reason 0, then deletes the protocol object.
    void shutdown();

    bool closing() const override { return m_closing != 0; }
    uint32_t pictureLimit() const { return m_pictureLimit; }
    const TmblList& sessions() const { return m_sessions; }
    void addSession(ZxSession* session) override;
    void removeSession(ZxSession* session) override;

    uint32_t helloReceived(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t whisperReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, const std::string& text,
                             const TmblBuffer& data) override;
    uint32_t broadcastReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                               const ZxBroadcastData& data) override;
    uint32_t message10Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a) override;
    uint32_t message19Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a) override;
    uint32_t message21Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a,
                               uint32_t b, uint16_t c, uint32_t d) override;
    uint32_t message24Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a) override;
    uint32_t message25Received(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t a,
                               uint32_t b, bool c) override;
    uint32_t serviceRequestReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t value,
                                    uint16_t kind, const std::string& text, const TmblBuffer& data) override;
    uint32_t serviceReplyReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId, uint32_t value,
                                  uint16_t kind, const std::string& text, const TmblBuffer& data,
                                  uint32_t serviceId) override;
    uint32_t memberTypeReceived(ZxChannel& channel, ZxInMsg& message, uint32_t memberId,
                                uint32_t typeWord) override;
    bool dumpEnabled() override { return false; }
    uint32_t reserved1() override { return 0; }
    std::string dumpFileName() override { return {}; }
    uint32_t message6Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message8Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message9Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message11Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message12Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message13Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message16Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message17Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message18Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message20Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message22Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message23Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t serviceAddedReceived(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t serviceRemovedReceived(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message30Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message31Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message34Received(ZxChannel& channel, ZxInMsg& message) override;
    uint32_t message35Received(ZxChannel& channel, ZxInMsg& message) override;
    void channelOpened(ZxChannel&, ZxChannel&) override {}
    void channelOffered(ZxChannel&, uint32_t, uint32_t, const std::string&, ZxInMsg&) override {}
    void sessionClosed(uint32_t) override {}
    void reserved2() override {}
    void reserved3(uint32_t, uint32_t, uint32_t) override {}
    void channelDestroyed(ZxChannel&) override {}

private:
    uint32_t m_closing = 0;
    TmblList m_sessions{1};
    uint32_t m_pictureLimit;
};
