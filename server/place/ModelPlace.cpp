/*
 * Decides whether a member entering a place may stand in its room, and writes the description of
 * the place that the member gets. Both go by the tree as it stands, so the caller asks before it
 * adds the member.
 */
#include "server/place/ModelPlace.h"

#include "server/place/RefusalCode.h"
#include "server/place/StageRequest.h"

namespace zxserver {

namespace {

// The replica locator's first byte: 1 when a number follows, 0 when a text does.
constexpr uint8_t kReplicaByNumber = 1;
constexpr uint8_t kReplicaByText = 0;
} // namespace

uint16_t ModelPlace::entryStatus(bool askedForRoom, uint16_t memberType, const std::string& name) const
{
    if (!askedForRoom)
        return 0;
    // A status set for the entry comes before the stage and seat checks, so it refuses even where
    // a seat is free.
    if (entry.status != 0)
        return entry.status;
    if (isAuditorium() && !isStageHost(memberType) && !stageGuests.count(name))
        return RefusalCode::StageRefused;
    return hasFreeSeat() ? 0 : RefusalCode::RoomFull;
}

const ModelNode* ModelPlace::topInList1(const ModelNode* n) const
{
    while (n && n->parent != list1)
        n = n->parent;
    return n;
}

void ModelPlace::writeReplica(WireWriter& w) const
{
    if (entry.title.empty())
        w.u8(kReplicaByNumber).u8(entry.replica);
    else
        w.u8(kReplicaByText).str(entry.title);
}

void ModelPlace::writeContents(WireWriter& w, uint16_t status) const
{
    w.u32(list1->id);
    list0->writeRecord(w);
    w.u16(status);
    if (isAuditorium())
        w.u16(rows.count).u16(rows.seats).str(rows.label);
    w.str(entry.text ? *entry.text : "Welcome to " + url);
}

} // namespace zxserver
