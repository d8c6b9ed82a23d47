#pragma once
// The server's restrictions on a member: bit 1 bars speaking and whispering, bit 2 blocks the
// face picture, bit 3 bars joining other members. A u16 in network order on the wire.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblNdrStream;

class ZxMemberFlags : public TmblObject
{
public:
    ZxMemberFlags() = default;
    explicit ZxMemberFlags(uint16_t bits) : m_bits(bits) {}
    ZxMemberFlags(const ZxMemberFlags&) = default;
    ZxMemberFlags& operator=(const ZxMemberFlags&) = default;

    uint16_t bits() const { return m_bits; }
    void setBits(uint16_t bits) { m_bits = bits; }
    void setBit(unsigned n) { m_bits = static_cast<uint16_t>(m_bits | (1u << n)); }
    void clearBit(unsigned n) { m_bits = static_cast<uint16_t>(m_bits & ~(1u << n)); }

    bool canWhisper() const { return !(m_bits & 0x0002); }
    bool canShowPicture() const { return !(m_bits & 0x0004); }
    bool canJoin() const { return !(m_bits & 0x0008); }
    void blockWhisper() { setBit(1); }
    void unblockWhisper() { clearBit(1); }
    void blockPicture() { setBit(2); }
    void unblockPicture() { clearBit(2); }

    void write(TmblNdrStream& stream) const;
    bool read(TmblNdrStream& stream);

private:
    uint16_t m_bits = 0;
};
