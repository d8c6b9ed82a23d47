/*
 * Keeps an element's name, picture reference and attributes, and converts them to and from the
 * stream. The virtual methods here only forward to the non-virtual element methods, so derived
 * records can reuse the common part. Attribute changes go through lookup by key, which keeps at
 * most one per key.
 */
#include "lib/zx/place/ZxElementInfo.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblNdrStream.h"

// Attributes are duplicated, but the picture body is shared, so picture data set through one
// record is seen through the other.
ZxElementInfo::ZxElementInfo(const ZxElementInfo& other)
    : TmblObject(other), m_name(other.m_name), m_pending(other.m_pending), m_picture(other.m_picture)
{
    for (TmblListIter it = other.m_attributes.first(); !it.atEnd(); it.next())
        m_attributes.append(new ZxAttribute(*static_cast<const ZxAttribute*>(it.item())));
}

ZxElementInfo::~ZxElementInfo() = default;

uint32_t ZxElementInfo::elementSize() const
{
    uint32_t n = static_cast<uint32_t>(m_name.size()) + 5 + 2;
    for (TmblListIter it = m_attributes.first(); !it.atEnd(); it.next())
        n += static_cast<const ZxAttribute*>(it.item())->encodedSize();
    return n;
}

uint32_t ZxElementInfo::encodedSize() const
{
    return elementSize();
}

void ZxElementInfo::writeElement(TmblNdrStream& stream, bool full) const
{
    // The flag goes first because the reader needs it to decode the picture and attributes.
    stream.writeU8(full ? 1 : 0);
    stream.writeString(m_name);
    m_picture.write(stream, full);
    stream.writeU16(static_cast<uint16_t>(m_attributes.count()));
    for (TmblListIter it = m_attributes.first(); !it.atEnd(); it.next())
        static_cast<const ZxAttribute*>(it.item())->write(stream, full);
}

void ZxElementInfo::write(TmblNdrStream& stream, bool full) const
{
    writeElement(stream, full);
}

bool ZxElementInfo::readElement(TmblNdrStream& stream)
{
    // Old content is dropped before anything is read, so a failed read does not bring it back. The
    // pending mark is left alone.
    clearAttributes();
    // A fresh body: the old one may be shared with the place's picture cache.
    m_picture = ZxPictureRef();
    uint8_t full;
    uint16_t count;
    if (!stream.readU8(full) || !stream.readString(m_name) || !m_picture.read(stream, full != 0) ||
        !stream.readU16(count))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        ZxAttribute a;
        if (!a.read(stream, full != 0))
            return false;
        // A repeated key overwrites the earlier value: keys 5, 7, 5 give two attributes, with 5
        // holding the last value read.
        if (ZxAttribute* old = findAttribute(a.key))
            *old = a;
        else
            m_attributes.append(new ZxAttribute(a));
    }
    return true;
}

bool ZxElementInfo::read(TmblNdrStream& stream)
{
    return readElement(stream);
}

// A derived record must override this, or the copy holds only the common part.
ZxElementInfo* ZxElementInfo::clone() const
{
    return new ZxElementInfo(*this);
}

void ZxElementInfo::setPicture(TmblBuffer* data)
{
    // Passing null also ends the outstanding request, so requestInfo may ask again.
    m_pending = 0;
    m_picture.body()->setData(data);
}

TmblBuffer* ZxElementInfo::takePicture(TmblBuffer* data)
{
    m_pending = 0;
    return m_picture.body()->takeData(data);
}

ZxAttribute* ZxElementInfo::findAttribute(uint16_t key) const
{
    for (TmblListIter it = m_attributes.first(); !it.atEnd(); it.next()) {
        auto* a = static_cast<ZxAttribute*>(it.item());
        if (a->key == key)
            return a;
    }
    return nullptr;
}

// The new attribute goes to the end of the list, even when it replaces one. *old is left untouched
// if the key was not present, so the caller should initialise it.
void ZxElementInfo::storeAttribute(const ZxAttribute& attribute, ZxAttribute* old)
{
    if (ZxAttribute* previous = detachAttribute(attribute.key)) {
        if (old)
            *old = *previous;
        delete previous;
    }
    m_attributes.append(new ZxAttribute(attribute));
}

bool ZxElementInfo::removeAttribute(uint16_t key)
{
    ZxAttribute* a = detachAttribute(key);
    delete a;
    return a != nullptr;
}

ZxAttribute* ZxElementInfo::detachAttribute(uint16_t key)
{
    for (TmblListIter it = m_attributes.first(); !it.atEnd(); it.next()) {
        // Returns straight after unlinking, so the iterator is not advanced from a removed entry.
        if (static_cast<ZxAttribute*>(it.item())->key == key)
            return static_cast<ZxAttribute*>(m_attributes.unlinkAt(it));
    }
    return nullptr;
}

void ZxElementInfo::clearAttributes()
{
    m_attributes.removeAll();
}
