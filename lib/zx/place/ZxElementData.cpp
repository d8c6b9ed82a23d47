/*
 * Decodes element, member location and place descriptions from a stream into standalone snapshots.
 * Constructors report success through ok, and a failed one leaves an object filled only up to the
 * bad field. The general description recurses through its children with one depth limit, while the
 * two derived kinds read their own flat layouts and reuse only the base fields. Field order in the
 * conditions is the wire order, so it must not be rearranged.
 */
#include "lib/zx/place/ZxElementData.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxLimits.h"
#include "lib/zx/place/ZxTypeWords.h"

namespace {

// Widens a byte into a 32-bit field; out keeps its value when the read fails.
bool readU8Word(TmblNdrStream& s, uint32_t& out)
{
    uint8_t v;
    if (!s.readU8(v))
        return false;
    out = v;
    return true;
}

bool readU16Word(TmblNdrStream& s, uint32_t& out)
{
    uint16_t v;
    if (!s.readU16(v))
        return false;
    out = v;
    return true;
}

void copyAttributes(ZxAttributeList& to, const ZxAttributeList& from)
{
    to.clear();
    for (TmblListIter it = from.first(); !it.atEnd(); it.next())
        to.put(*static_cast<const ZxAttribute*>(it.item()));
}

} // namespace

ZxElementData::ZxElementData(TmblNdrStream& stream, uint32_t& ok, uint32_t localId)
{
    ok = readTree(stream, localId, 1) ? 1 : 0;
}

ZxElementData::ZxElementData(uint32_t type) : m_type(type) {}

ZxElementData::ZxElementData(const ZxElementData& other) : TmblObject(other)
{
    copyFrom(other);
}

ZxElementData& ZxElementData::operator=(const ZxElementData& other)
{
    // copyFrom empties the attributes and children before copying them, so self-assignment would
    // lose both.
    if (this != &other)
        copyFrom(other);
    return *this;
}

ZxElementData::~ZxElementData() = default;

// Copies field by field, so a new base field must be added here too. Children are duplicated
// through the copy constructor, which comes back here for each level below.
void ZxElementData::copyFrom(const ZxElementData& o)
{
    m_id = o.m_id;
    m_type = o.m_type;
    m_flag = o.m_flag;
    m_name = o.m_name;
    m_locator = o.m_locator;
    copyAttributes(m_attributes, o.m_attributes);
    m_network = o.m_network;
    m_realName = o.m_realName;
    m_location = o.m_location;
    m_email = o.m_email;
    m_address = o.m_address;
    m_capacity = o.m_capacity;
    m_headCount = o.m_headCount;
    m_extraCount = o.m_extraCount;
    m_children.removeAll();
    for (TmblListIter it = o.m_children.first(); !it.atEnd(); it.next())
        m_children.append(new ZxElementData(*static_cast<const ZxElementData*>(it.item())));
    m_replicaNumber = o.m_replicaNumber;
}

void ZxElementData::markLocal(uint32_t localId)
{
    // Only members are marked; a container with the same id keeps its type word.
    if ((m_type & kZxMemberType) && m_id == localId)
        m_type = markType(m_type);
}

bool ZxElementData::readTree(TmblNdrStream& s, uint32_t localId, uint32_t depth)
{
    // The stream decides how deep the children nest, so this bounds the recursion. The outermost
    // record has depth 1.
    if (depth > kZxMaxRecordDepth)
        return false;
    if (!s.readU32(m_id) || !readTypeWord(s, m_type) || !s.readBool(m_flag) || !s.readString(m_name) ||
        !m_locator.read(s) || !m_attributes.readAll(s, /*full=*/false))
        return false;
    markLocal(localId);
    // A member's record ends here: capacity, counts and children keep their defaults.
    if (m_type & kZxMemberType) {
        return readU8Word(s, m_network) && s.readString(m_realName) && s.readString(m_location) &&
               s.readString(m_email) && s.readBytes(4, &m_address);
    }
    uint32_t childCount;
    if (!readU16Word(s, m_capacity))
        return false;
    // The capacity is read from the stream even for list1 and then replaced, so the head count
    // check below cannot fail for it.
    if (m_type == kZxList1Type)
        m_capacity = 0xFFFFFFFF;
    // Counts must fit inside each other. With capacity 10, a head count of 11 is refused, and with
    // head count 4, a child count of 5 is.
    if (!s.readU32(m_headCount) || m_headCount > m_capacity || !s.readU32(m_extraCount) ||
        !s.readU32(childCount) || childCount > m_headCount)
        return false;
    for (uint32_t i = 0; i < childCount; ++i) {
        auto* child = new ZxElementData;
        // Appended before it is read, so a child that fails halfway is already held by the list
        // and not by a loose pointer.
        m_children.append(child);
        if (!child->readTree(s, localId, depth + 1))
            return false;
    }
    if (isReplicaPlaceType(m_type)) {
        uint8_t n;
        // Replica numbers start at 1; other place types carry none and keep the default of 1.
        if (!s.readU8(n) || n == 0)
            return false;
        m_replicaNumber = n;
    }
    return true;
}

// Unlike the general record, this layout has no locator, and the attributes come last, after the
// place and group fields.
ZxMemberLocation::ZxMemberLocation(TmblNdrStream& s, uint32_t& ok, uint32_t localId)
{
    // Stays 0 on each early return; only a complete read sets it to 1.
    ok = 0;
    if (!s.readU32(m_id) || !readTypeWord(s, m_type) || !(m_type & kZxMemberType) || !s.readBool(m_flag) ||
        !s.readString(m_name) || !readU8Word(s, m_network) || !s.readString(m_realName) ||
        !s.readString(m_location) || !s.readString(m_email) || !s.readBytes(4, &m_address) ||
        !s.readString(m_placeName) || !s.readString(m_placeTitle) || !readTypeWord(s, m_placeType) ||
        !(m_placeType & kZxPlaceType))
        return;
    // Needs the id and type word, both read by now.
    markLocal(localId);
    if (isReplicaPlaceType(m_placeType) && !s.readU8(m_replicaNumber))
        return;
    if (!s.readU32(m_groupId) || !s.readString(m_groupName) || !readTypeWord(s, m_groupType) ||
        !(m_groupType & kZxContainerBits) || !s.readBool(m_inGroupFlag) ||
        !m_attributes.readAll(s, /*full=*/false))
        return;
    ok = 1;
}

ZxPlaceData::ZxPlaceData(TmblNdrStream& s, uint32_t& ok)
{
    ok = 0;
    if (!readTypeWord(s, m_type) || !(m_type & kZxPlaceType) || !s.readString(m_name) ||
        !s.readString(m_placeName) || !readU16Word(s, m_capacity) || !s.readU32(m_id) ||
        !s.readU32(m_audienceCount) || !s.readU16(m_memberCount))
        return;
    if (isReplicaPlaceType(m_type) && (!s.readU8(m_replicaNumber) || m_replicaNumber == 0))
        return;
    ok = 1;
}

ZxPlaceData::ZxPlaceData(TmblNdrStream& s, uint32_t& ok, const ZxPlaceData& previous)
{
    ok = 0;
    m_type = previous.m_type;
    m_name = previous.m_name;
    m_placeName = previous.m_placeName;
    m_capacity = previous.m_capacity;
    // The replica number must rise strictly: after replica 3, another 3 is refused and 4 accepted.
    // It is read without a type test, unlike in the first entry.
    if (!s.readU32(m_id) || !s.readU32(m_audienceCount) || !s.readU16(m_memberCount) ||
        !s.readU8(m_replicaNumber) || m_replicaNumber <= previous.m_replicaNumber)
        return;
    ok = 1;
}
