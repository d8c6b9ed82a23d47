/*
 * Sets an element's position and carries it over the stream in a full form or a shorter replica
 * form. Each setter and reader starts from reset, so fields of an earlier kind never linger.
 */
#include "lib/zx/place/ZxLocator.h"

#include "lib/tmbl/TmblNdrStream.h"

ZxLocator ZxLocator::ofNumber(uint16_t n)
{
    ZxLocator l;
    l.setNumber(n);
    return l;
}

ZxLocator ZxLocator::ofPair(uint16_t x, uint16_t y)
{
    ZxLocator l;
    l.setPair(x, y);
    return l;
}

ZxLocator ZxLocator::ofText(const std::string& text)
{
    ZxLocator l;
    l.setText(text);
    return l;
}

// Equality compares all the fields, so the unused ones must hold these fixed values: number 5 set
// after the pair (5, 7) would otherwise differ from a fresh number 5.
void ZxLocator::reset()
{
    m_kind = None;
    m_first = 0xFFFF;
    m_second = 0xFFFF;
    m_text.clear();
}

void ZxLocator::setNumber(uint16_t n)
{
    reset();
    m_kind = Number;
    m_first = n;
}

void ZxLocator::setPair(uint16_t x, uint16_t y)
{
    reset();
    m_kind = Pair;
    m_first = x;
    m_second = y;
}

void ZxLocator::setText(const std::string& text)
{
    reset();
    m_kind = Text;
    m_text = text;
}

void ZxLocator::setReplicaNumber(uint8_t n)
{
    reset();
    m_kind = Number;
    m_first = n;
}

// The kind stays None, so isNone still holds although there is a text; the first field makes
// replicaNumberOf answer 1.
void ZxLocator::setReplicaText(const std::string& title)
{
    reset();
    m_first = 1;
    m_text = title;
}

void ZxLocator::write(TmblNdrStream& stream) const
{
    stream.writeU8(static_cast<uint8_t>(m_kind));
    switch (m_kind) {
    case Number:
        stream.writeU16(m_first);
        break;
    case Pair:
        stream.writeU16(m_first);
        stream.writeU16(m_second);
        break;
    case Text:
        stream.writeString(m_text);
        break;
    default:
        break;
    }
}

bool ZxLocator::read(TmblNdrStream& stream)
{
    reset();
    uint8_t kind;
    // Kinds run from 0 to 3, and a higher byte fails before anything is stored.
    if (!stream.readU8(kind) || kind > Text)
        return false;
    m_kind = kind;
    switch (kind) {
    case Number:
        return stream.readU16(m_first);
    case Pair:
        return stream.readU16(m_first) && stream.readU16(m_second);
    case Text:
        return stream.readString(m_text);
    default:
        return true;
    }
}

void ZxLocator::writeReplica(TmblNdrStream& stream) const
{
    if (m_kind == Number) {
        stream.writeU8(1);
        // The number travels as one byte, so this form suits numbers from 0 to 255.
        stream.writeU8(static_cast<uint8_t>(m_first));
    } else {
        stream.writeU8(0);
        stream.writeString(m_text);
    }
}

bool ZxLocator::readReplica(TmblNdrStream& stream)
{
    reset();
    uint8_t isNumber;
    if (!stream.readU8(isNumber))
        return false;
    // Only the lowest bit decides: 1 and 3 announce a number, 0 and 2 a title.
    if (isNumber & 1) {
        uint8_t n;
        if (!stream.readU8(n))
            return false;
        setReplicaNumber(n);
        return true;
    }
    std::string title;
    if (!stream.readString(title))
        return false;
    setReplicaText(title);
    return true;
}
