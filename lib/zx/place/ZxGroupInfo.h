/*
 * Holds the two numbers by which a group decides whom it accepts and when it ends. The named
 * queries and setters each work on one bit of the flags word, so several rules can hold at once.
 */
#pragma once
// A group's (or place's) info record: the element info, then the seat count (the group's
// capacity) and the group flags that rule dissolving and taking over.

#include "lib/zx/place/ZxElementInfo.h"

// Each flag is a single bit, so they combine by or: 0x05 means dissolving both when empty and when
// the owner leaves.
constexpr uint16_t kZxDissolveWhenEmpty = 0x01;
constexpr uint16_t kZxDissolveWithOneLeft = 0x02;
constexpr uint16_t kZxDissolveWhenOwnerLeaves = 0x04;
constexpr uint16_t kZxPlaceGroupFlag = 0x08;
constexpr uint16_t kZxTakeOverable = 0x10;

class ZxGroupInfo : public ZxElementInfo
{
public:
    ZxGroupInfo() = default;
    ZxGroupInfo(const ZxGroupInfo&) = default;

    uint32_t encodedSize() const override;
    void write(TmblNdrStream& stream, bool full) const override;
    bool read(TmblNdrStream& stream) override;
    ZxElementInfo* clone() const override;

    uint16_t seatCount() const { return m_seatCount; }
    void setSeatCount(uint16_t n) { m_seatCount = n; }
    uint16_t groupFlags() const { return m_groupFlags; }
    void setGroupFlags(uint16_t flags) { m_groupFlags = flags; }

    bool dissolvesWhenEmpty() const { return m_groupFlags & kZxDissolveWhenEmpty; }
    bool dissolvesWithOneLeft() const { return m_groupFlags & kZxDissolveWithOneLeft; }
    bool dissolvesWhenOwnerLeaves() const { return m_groupFlags & kZxDissolveWhenOwnerLeaves; }
    bool takeOverable() const { return m_groupFlags & kZxTakeOverable; }
    void setDissolveWhenEmpty(bool on) { setFlag(kZxDissolveWhenEmpty, on); }
    void setDissolveWithOneLeft(bool on) { setFlag(kZxDissolveWithOneLeft, on); }
    void setDissolveWhenOwnerLeaves(bool on) { setFlag(kZxDissolveWhenOwnerLeaves, on); }
    void setPlaceFlag(bool on) { setFlag(kZxPlaceGroupFlag, on); }

private:
    // Changes one bit and leaves the others: clearing 0x04 in 0x05 gives 0x01. The cast brings the
    // int result back to 16 bits.
    void setFlag(uint16_t bit, bool on)
    {
        m_groupFlags = static_cast<uint16_t>(on ? m_groupFlags | bit : m_groupFlags & ~bit);
    }

    // At 0 a group takes no ordinary newcomers, so the count has to be set or read before it is
    // filled.
    uint16_t m_seatCount = 0;
    uint16_t m_groupFlags = 0;
};
