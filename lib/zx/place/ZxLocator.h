#pragma once
// The position of an element inside its parent: none, a number (seat or slot), a pair of
// coordinates, or a text. The same object serves as the replica locator that selects a place:
// kind 1 with the replica number in first, or kind 0 with the place's title as text.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class TmblNdrStream;

class ZxLocator : public TmblObject
{
public:
    enum Kind : uint32_t
    {
        None = 0,
        Number = 1,
        Pair = 2,
        Text = 3,
    };

    ZxLocator() = default;
    ZxLocator(const ZxLocator&) = default;
    ZxLocator& operator=(const ZxLocator&) = default;

    static ZxLocator ofNumber(uint16_t n);
    static ZxLocator ofPair(uint16_t x, uint16_t y);
    static ZxLocator ofText(const std::string& text);

    void reset();
    void setNumber(uint16_t n);
    void setPair(uint16_t x, uint16_t y);
    void setText(const std::string& text);

    uint32_t kind() const { return m_kind; }
    uint16_t number() const { return m_kind == Number ? m_first : 0; }
    uint16_t firstCoordinate() const { return m_kind == Pair ? m_first : 0xFFFF; }
    uint16_t secondCoordinate() const { return m_kind == Pair ? m_second : 0xFFFF; }
    const std::string& text() const { return m_text; }
    bool isNone() const { return m_kind == None; }
    bool isNumber() const { return m_kind == Number; }
    bool isPair() const { return m_kind == Pair; }

    // Replica form.
    void setReplicaNumber(uint8_t n);
    void setReplicaText(const std::string& title);
    uint8_t replicaNumberOf() const { return static_cast<uint8_t>(m_first); }

    // Full form: u8 kind, then u16 number, two u16 coordinates or a string by kind.
    void write(TmblNdrStream& stream) const;
    bool read(TmblNdrStream& stream);
    // Replica form: u8 is-number, then u8 number or a string.
    void writeReplica(TmblNdrStream& stream) const;
    bool readReplica(TmblNdrStream& stream);

    friend bool operator==(const ZxLocator& a, const ZxLocator& b)
    {
        return a.m_kind == b.m_kind && a.m_first == b.m_first && a.m_second == b.m_second &&
               a.m_text == b.m_text;
    }

private:
    uint32_t m_kind = None;
    uint16_t m_first = 0xFFFF;
    uint16_t m_second = 0xFFFF;
    std::string m_text;
};
