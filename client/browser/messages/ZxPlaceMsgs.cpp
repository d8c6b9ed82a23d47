/*
 * Walks the fields of the connect, navigate, place and place-query messages, and builds those
 * given their values. The place query is a list without a count: an empty entry ends it, and both
 * the constructor and the writer make sure one is there. The reader stops at that entry and leaves
 * it out of m_entries.
 */
#include "client/browser/messages/ZxPlaceMsgs.h"

using Then = ZxDdeThen;

namespace {

void walkPlaceEntry(ZxDdeFields& f, ZxPlaceEntry& e)
{
    // No separators stand between the fields or between entries, so a reader relies on this exact
    // order to find where each begins.
    f.text(e.name, Then::Nothing);
    f.text(e.place, Then::Nothing);
    f.u32(e.audienceCount, Then::Nothing);
    f.u32(e.memberCount, Then::Nothing);
}

} // namespace

ZxConnectCommunityMsg::ZxConnectCommunityMsg(int32_t form) : ZxDdeMessage(form) {}

ZxConnectCommunityMsg::ZxConnectCommunityMsg(const char* community, const char* placeAddress,
                                             uint32_t memberId)
    : ZxDdeMessage(kServiceForm), m_community(community), m_placeAddress(placeAddress), m_memberId(memberId)
{
}

void ZxConnectCommunityMsg::walkFields(ZxDdeFields& f)
{
    // A client names only the community; the address and member id are left untouched when its
    // request is read.
    if (!serviceLayout(f)) {
        f.text(m_community, Then::Nothing);
        return;
    }
    f.text(m_community, Then::Comma);
    f.text(m_placeAddress, Then::Comma);
    f.u32(m_memberId, Then::Nothing);
}

ZxNavigateMsg::ZxNavigateMsg(const char* address) : ZxDdeMessage(kSingleForm), m_address(address) {}

void ZxNavigateMsg::walkFields(ZxDdeFields& f)
{
    f.text(m_address, Then::Nothing);
}

void ZxPlaceInfoMsg::walkFields(ZxDdeFields& f)
{
    f.text(m_community, Then::Comma);
    f.text(m_placeName, Then::Nothing);
}

ZxQueryPlacesMsg::ZxQueryPlacesMsg(int32_t form) : ZxDdeMessage(form) {}

ZxQueryPlacesMsg::ZxQueryPlacesMsg(const ZxDdeRecordList<ZxPlaceEntry>& entries)
    : ZxDdeMessage(kServiceForm), m_entries(entries)
{
    // Adds the ending entry to the message's own copy, so the caller's list does not change.
    if (m_entries.empty() || !m_entries.last()->empty())
        m_entries.append(ZxPlaceEntry());
}

void ZxQueryPlacesMsg::walkFields(ZxDdeFields& f)
{
    if (!serviceLayout(f))
        return;
    if (f.reading()) {
        m_entries.clear();
        for (;;) {
            ZxPlaceEntry entry;
            walkPlaceEntry(f, entry);
            // An entry cut short is dropped along with the ending one; the whole entries before it
            // stay.
            if (!f.ok() || entry.empty())
                return;
            m_entries.append(entry);
        }
    }
    // Only measuring and writing get this far, as the reading loop leaves by its return.
    for (ZxPlaceEntry& entry : m_entries)
        walkPlaceEntry(f, entry);
    // Entries A, B from a decode go out as A, B, end; a list from the constructor has its end
    // already and gets no second one.
    if (m_entries.empty() || !m_entries.last()->empty()) {
        ZxPlaceEntry end;
        walkPlaceEntry(f, end);
    }
}
