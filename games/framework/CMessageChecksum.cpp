/*
 * Feeds bytes through a 16-bit state that depends on every byte before, so the sum changes with
 * their order too. Words enter in the machine's own byte order, strings without length or
 * terminator, and Reset must come before the next message.
 */
#include "games/framework/CMessageChecksum.h"

#include <cstring>

void CMessageChecksum::Reset()
{
    m_sum = 0;
    m_state = kSeed;
    m_multiplier = kMultiplier;
    m_addend = kAddend;
}

void CMessageChecksum::AddByte(uint8_t b)
{
    // After Reset a first byte of 0x00 becomes 0x00 ^ 0x5A = 0x5A, which is what the sum receives.
    const uint8_t c = uint8_t(b ^ (m_state >> 8));
    m_state = uint16_t((uint32_t(c) + m_state) * m_multiplier + m_addend);
    m_sum += c;
}

void CMessageChecksum::AddBytes(const void* data, uint32_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < length; ++i)
        AddByte(bytes[i]);
}

void CMessageChecksum::AddWord32(uint32_t v)
{
    AddBytes(&v, sizeof v);
}

void CMessageChecksum::AddWord16(uint16_t v)
{
    AddBytes(&v, sizeof v);
}

void CMessageChecksum::AddString(std::string_view text)
{
    AddBytes(text.data(), uint32_t(text.size()));
}
