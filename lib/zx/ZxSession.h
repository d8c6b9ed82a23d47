#pragma once
// The protocol conversation carried by one framed socket: its channels (the main channel id 0
// and those the server opens), the acknowledgement window that lets a broken session resume
// on a new socket, the last received frames for the error dump, and its picture cache
// (ZxPictureCache).
//
// A session ends when its main channel is dropped; it then deletes itself as soon as the
// outermost of its own calls returns (nobody may use it after the call that ended it).
//
// It reaches the connector that runs it through ZxSessionConnector, the protocol object's list of
// live sessions through ZxSessionList, and hands received messages to its ZxSessionHandler.

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblHashTable.h"
#include "lib/tmbl/TmblObject.h"
#include "lib/zx/ZxChannelSession.h"
#include "lib/zx/ZxMsgWindow.h"
#include "lib/zx/ZxPictureCache.h"
#include "lib/zx/ZxPictureRef.h"

#include <cstdint>
#include <functional>
#include <string>

class ZxChannel;
class ZxInMsg;
class ZxOutMsg;
class ZxSessionConnector;
class ZxSessionHandler;
class ZxSessionSocket;

class ZxSession : public TmblObject, public ZxChannelSession
{
public:
    // Creates the main channel, joins the protocol's session list and sends the hello.
    ZxSession(ZxSessionConnector* connector, ZxSessionSocket* socket, const std::string& host,
              uint32_t ownAddress);
    ~ZxSession() override;

    // The session that carries the channel (sessions alone make channels); null once the channel
    // let go of it.
    static ZxSession* of(const ZxChannel& channel);

    // kZxSent: written (or stored while no socket is attached); kZxRefused: a text over the
    // limit, or the session has ended.
    uint32_t send(ZxOutMsg& message) override;
    // One frame from the socket.
    void receive(uint32_t length, const uint8_t* data);
    // The socket broke (it is gone): a session with its window on asks its connector to
    // reconnect; any other ends with the broken reason for the code.
    void broken(uint32_t code);
    // Attaches a new socket and sends the resume hello.
    void resume(ZxSessionSocket* socket);
    void close(uint32_t reason);
    // Sends every message still stored in the window, oldest first.
    void resendStored();

    ZxChannel* findChannel(uint32_t id) const;
    // The session drops a channel after closeAndDetach: deletes it; for the main channel the
    // whole session ends.
    void dropChannel(ZxChannel* channel, uint32_t reason, uint32_t value) override;
    // Passed on to the process's handler.
    void channelDestroyed(ZxChannel& channel) override;

    bool cachePicture(uint32_t elementId, ZxPictureRef& ref) { return m_pictures.cachePicture(elementId, ref); }
    void prunePictures(uint32_t limit) { m_pictures.prunePictures(limit); }
    uint32_t cachedPictures() const { return static_cast<uint32_t>(m_pictures.size()); }

    ZxSessionConnector* connector() const { return m_connector; }
    void detachConnector() { m_connector = nullptr; }
    ZxSessionSocket* socket() const { return m_socket; }
    ZxChannel* mainChannel() const { return m_mainChannel; }
    ZxMsgWindow& window() { return m_window; }
    const ZxMsgWindow& window() const { return m_window; }
    bool ended() const { return m_ended; }
    // The saved frames, 0 newest; null when none.
    const TmblBuffer* savedMessage(int i) const override { return i >= 0 && i < 3 ? m_saved[i] : nullptr; }
    uint32_t ackWindowLimit() const { return m_ackWindowLimit; }

    // Test hook: sees every frame the session writes (envelope and message), whether a socket
    // is attached or not.
    using FrameTap = std::function<void(const uint8_t* data, uint32_t length)>;
    static void setFrameTap(FrameTap tap);
    // Forgets the switches read once per process (tests).
    static void resetDebugCache();

private:
    class Guard;

    void releaseSocket();
    void saveFrame(uint32_t length, const uint8_t* data);
    void messageSwitch(ZxChannel& channel, ZxInMsg& message);
    void errorMessage(ZxChannel& channel, ZxInMsg& message);
    void hello(ZxChannel& channel, ZxInMsg& message);
    void placeOperation(ZxChannel& channel, ZxInMsg& message);
    void openChannel(ZxInMsg& message);
    void openChannelEx(ZxInMsg& message);
    void envelope(ZxInMsg& message);
    void acknowledgement(ZxInMsg& message);
    // A handler's answer: 0 means it recorded a protocol error, reported here.
    void handled(ZxChannel& channel, ZxInMsg& message, uint32_t result);
    void write(uint32_t prefixLength, const uint8_t* prefix, uint32_t length, const uint8_t* data);

    ZxSessionConnector* m_connector;
    ZxSessionSocket* m_socket;
    ZxChannel* m_mainChannel = nullptr;
    TmblHashTable m_channels{10};
    ZxPictureCache m_pictures;
    TmblBuffer* m_saved[3] = {};
    ZxMsgWindow m_window;
    ZxSessionHandler* m_handler;
    uint32_t m_ackWindowLimit;
    uint32_t m_depth = 0;
    bool m_ended = false;
};
