#pragma once
// The automation messages of topic "ZX_Place".

#include "client/browser/dde/ZxDdeTypeCodes.h"
#include "client/browser/messages/ZxDdeMessageBases.h"
#include "client/browser/messages/ZxDdeRecordList.h"

// 0 "ConnectCommunity". Service: community, place address, member id; client: community.
class ZxConnectCommunityMsg : public ZxDdeMessage
{
public:
    explicit ZxConnectCommunityMsg(int32_t form);
    ZxConnectCommunityMsg(const char* community, const char* placeAddress, uint32_t memberId);
    int32_t typeCode() const override { return kZxDdeConnectCommunity; }

    TmblString m_community; // a server host
    TmblString m_placeAddress;
    uint32_t m_memberId = 0;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 1 "Navigate": the place address.
class ZxNavigateMsg : public ZxDdeMessage
{
public:
    explicit ZxNavigateMsg(const char* address = nullptr);
    int32_t typeCode() const override { return kZxDdeNavigate; }

    TmblString m_address;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 2 "DisconnectCommunity": the reason.
class ZxDisconnectCommunityMsg : public ZxTextMsg
{
public:
    explicit ZxDisconnectCommunityMsg(const char* reason = nullptr) : ZxTextMsg(kSingleForm, reason) {}
    int32_t typeCode() const override { return kZxDdeDisconnectCommunity; }
};

// 3 "PlaceInfo": community, place name.
class ZxPlaceInfoMsg : public ZxDdeMessage
{
public:
    ZxPlaceInfoMsg() : ZxDdeMessage(kSingleForm) {}
    int32_t typeCode() const override { return kZxDdePlaceInfo; }

    TmblString m_community; // empty while not connected
    TmblString m_placeName;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// One place of a places list; the list ends with an empty one.
struct ZxPlaceEntry
{
    TmblString name;
    TmblString place;
    uint32_t audienceCount = 0;
    uint32_t memberCount = 0;

    bool empty() const { return !name.length() && !place.length() && !audienceCount && !memberCount; }
};

// 4 "QueryPlaces". Service: the entries one after another, no separators, ending with an
// empty entry (written even when the list lacks it); client: nothing.
class ZxQueryPlacesMsg : public ZxDdeMessage
{
public:
    explicit ZxQueryPlacesMsg(int32_t form);
    // Copies the entries and appends an empty one unless the list ends with one.
    explicit ZxQueryPlacesMsg(const ZxDdeRecordList<ZxPlaceEntry>& entries);
    int32_t typeCode() const override { return kZxDdeQueryPlaces; }

    // Read back without the empty end entry.
    ZxDdeRecordList<ZxPlaceEntry> m_entries;

protected:
    void walkFields(ZxDdeFields& fields) override;
};
