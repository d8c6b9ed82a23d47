#pragma once
// A protocol message being built: the header (u16 type, then one flag byte 0x00 unless the type
// is 2 or 4), then the body appended with the stream's writers. The session stamps the channel
// just before sending; a message for another channel than the main one travels behind a 6-byte
// envelope header in the same frame.

#include "lib/tmbl/TmblNdrStream.h"

#include <cstdint>

class ZxOutMsg : public TmblNdrStream
{
public:
    explicit ZxOutMsg(uint32_t type);

    // Sets or clears bit 0 of the first flag byte (a receiver that cannot use the message may
    // drop it instead of failing the channel).
    void setIgnorable(bool on);
    void setChannel(uint32_t id) { m_channel = id; }
    // Writes the envelope header (u16 2, u32 channel) into out and returns 6; 0 and nothing
    // written for the main channel.
    uint32_t channelPrefix(uint8_t out[6]) const;
    // Place operations begin their body with a u16 placeholder that the place fills in when the
    // message is sent.
    void setPlaceHandle(uint16_t handle);

    uint32_t type() const { return m_type; }
    uint32_t headerLength() const { return m_headerLength; }
    uint32_t channel() const { return m_channel; }
    bool placeHandleSet() const { return m_placeHandleSet; }
    bool ignorable() const;

private:
    uint8_t* bytes() { return const_cast<uint8_t*>(data()); }

    uint32_t m_type;
    uint32_t m_headerLength;
    uint32_t m_channel = 0;
    bool m_placeHandleSet = false;
};
