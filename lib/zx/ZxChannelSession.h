#pragma once
// What a channel needs of the session that carries it: its messages written, itself dropped once
// it closed and let go of the session, and the application told when a channel it was offered is
// deleted. The error path of a message found bad on the channel also takes the session's last
// received frames for its dump from here. The session implements it.

#include <cstdint>

class TmblBuffer;
class ZxChannel;
class ZxOutMsg;

class ZxChannelSession
{
public:
    virtual ~ZxChannelSession() = default;

    // kZxSent: written (or stored while no socket is attached); kZxRefused.
    virtual uint32_t send(ZxOutMsg& message) = 0;
    // The channel closed and let go of the session: the session deletes it; for the main channel
    // the whole session ends.
    virtual void dropChannel(ZxChannel* channel, uint32_t reason, uint32_t value) = 0;
    // A channel with application data (extra) is being deleted.
    virtual void channelDestroyed(ZxChannel& channel) = 0;
    // The saved frames, 0 newest; null when none.
    virtual const TmblBuffer* savedMessage(int i) const = 0;
};
