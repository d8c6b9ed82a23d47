#pragma once
// Element descriptions: read-only snapshots of elements that session messages carry (answers,
// searches, place lists), not tree elements. The general description is recursive: a group or
// place lists its children, read to a bounded depth.

#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblObject.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxLocator.h"

#include <cstdint>
#include <string>

class TmblNdrStream;

class ZxElementData : public TmblObject
{
public:
    // Reads a description; ok is 0 at the first missing or invalid field. A member whose id
    // is localId gets the local mark.
    ZxElementData(TmblNdrStream& stream, uint32_t& ok, uint32_t localId);
    // An empty description of the given type.
    explicit ZxElementData(uint32_t type);
    ZxElementData(const ZxElementData& other);
    ZxElementData& operator=(const ZxElementData& other);
    ~ZxElementData() override;

    uint32_t id() const { return m_id; }
    uint32_t type() const { return m_type; }
    uint32_t flag() const { return m_flag; }
    const std::string& name() const { return m_name; }
    const ZxLocator& locator() const { return m_locator; }
    const ZxAttributeList& attributes() const { return m_attributes; }
    uint32_t network() const { return m_network; }
    const std::string& realName() const { return m_realName; }
    const std::string& location() const { return m_location; }
    const std::string& email() const { return m_email; }
    uint32_t address() const { return m_address; }
    uint32_t capacity() const { return m_capacity; }
    uint32_t headCount() const { return m_headCount; }
    uint32_t extraCount() const { return m_extraCount; }
    // Items are ZxElementData.
    const TmblList& children() const { return m_children; }
    uint8_t replicaNumber() const { return m_replicaNumber; }

protected:
    ZxElementData() = default;
    void copyFrom(const ZxElementData& other);
    bool readTree(TmblNdrStream& stream, uint32_t localId, uint32_t depth);
    void markLocal(uint32_t localId);

    uint32_t m_id = 0;
    uint32_t m_type = 0;
    uint32_t m_flag = 0;
    std::string m_name;
    ZxLocator m_locator;
    ZxAttributeList m_attributes;
    uint32_t m_network = 1;
    std::string m_realName;
    std::string m_location;
    std::string m_email;
    uint32_t m_address = 0;
    uint32_t m_capacity = 0;
    uint32_t m_headCount = 0;
    uint32_t m_extraCount = 0;
    TmblList m_children{0};
    uint8_t m_replicaNumber = 1;
};

// A member found by a search, with where it stands.
class ZxMemberLocation : public ZxElementData
{
public:
    ZxMemberLocation(TmblNdrStream& stream, uint32_t& ok, uint32_t localId);
    ZxMemberLocation(const ZxMemberLocation&) = default;

    const std::string& placeName() const { return m_placeName; }
    const std::string& placeTitle() const { return m_placeTitle; }
    uint32_t placeType() const { return m_placeType; }
    uint32_t groupId() const { return m_groupId; }
    const std::string& groupName() const { return m_groupName; }
    uint32_t groupType() const { return m_groupType; }
    uint32_t inGroupFlag() const { return m_inGroupFlag; }

private:
    std::string m_placeName;
    std::string m_placeTitle;
    uint32_t m_placeType = 0;
    uint32_t m_groupId = 0;
    std::string m_groupName;
    uint32_t m_groupType = 0;
    uint32_t m_inGroupFlag = 0;
};

// One entry of a places list.
class ZxPlaceData : public ZxElementData
{
public:
    ZxPlaceData(TmblNdrStream& stream, uint32_t& ok);
    // A further replica of the place described by previous: its type, names and capacity are
    // copied, the rest read; the replica number must be above previous's.
    ZxPlaceData(TmblNdrStream& stream, uint32_t& ok, const ZxPlaceData& previous);
    ZxPlaceData(const ZxPlaceData&) = default;

    const std::string& placeName() const { return m_placeName; }
    uint32_t audienceCount() const { return m_audienceCount; }
    uint16_t memberCount() const { return m_memberCount; }

private:
    std::string m_placeName;
    uint32_t m_audienceCount = 0;
    uint16_t m_memberCount = 0;
};
