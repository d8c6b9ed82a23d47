#include "testing/server/place/ModelPlace.h"

#include "testing/server/place/RefusalCode.h"

namespace zxtest {

namespace {

// The replica locator's first byte: 1 when a number follows, 0 when a text does.
constexpr uint8_t kReplicaByNumber = 1;
constexpr uint8_t kReplicaByText = 0;
// What an auditorium tells of its rows.
constexpr uint16_t kAuditoriumRows = 0;
constexpr uint16_t kAuditoriumValue = 0;
constexpr char kAuditoriumRowName[] = "Row";

} // namespace

uint16_t ModelPlace::entryStatus(bool askedForRoom) const
{
    if (!askedForRoom)
        return 0;
    if (entry.status != 0)
        return entry.status;
    return hasFreeSeat() ? 0 : RefusalCode::RoomFull;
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
        w.u16(kAuditoriumRows).u16(kAuditoriumValue).str(kAuditoriumRowName);
    w.str(entry.text ? *entry.text : "Welcome to " + url);
}

} // namespace zxtest
