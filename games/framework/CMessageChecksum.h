#pragma once
// The checked group form's trailer: a keyed sum over the message's bytes. An integrity check
// between the controls of one table: every control uses the same three constants.

#include <cstdint>
#include <string_view>

class CMessageChecksum
{
public:
    CMessageChecksum() { Reset(); }

    void Reset();
    void AddByte(uint8_t b);
    void AddBytes(const void* data, uint32_t length);
    void AddWord32(uint32_t v);
    void AddWord16(uint16_t v);
    void AddString(std::string_view text);
    uint32_t GetSum() const { return m_sum; }

    static constexpr uint16_t kSeed = 0x5A3C;
    static constexpr uint16_t kMultiplier = 0x6F29;
    static constexpr uint16_t kAddend = 0x3B17;

private:
    uint16_t m_state = 0;
    uint16_t m_multiplier = 0;
    uint16_t m_addend = 0;
    uint32_t m_sum = 0;
};
