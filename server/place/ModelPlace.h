#pragma once
// A place of the server's place model: its root with the two containers, and the entry a test
// sets, which is how the place describes itself to a member who enters it (operation 3) or is
// moved into it by the server (operation 1).

#include "server/wire/WireWriter.h"
#include "server/place/ModelNode.h"
#include "server/place/TypeWord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace zxserver {

struct PlaceEntry
{
    // The status of an entry (0: entered). It goes only to a member who asked for a position in
    // the room, and a non-zero one leaves that member outside the room (107, 307, 308 are the
    // server's refusals; a full room gives 307 on its own).
    uint16_t status = 0;
    // The text that comes with the entry; unset: "Welcome to " and the place's name.
    std::optional<std::string> text;
    // The replica the place is, unless it has a title: a title goes in the replica's place.
    uint8_t replica = 1;
    std::string title;
};

// An auditorium's rows: how many, the seats of each and the label the client numbers them
// with. Row k is a group of type Row in list1 whose id is list1's plus k.
struct AuditoriumRows
{
    uint16_t count = 0;
    uint16_t seats = 0;
    std::string label = "Row";
};

struct ModelPlace
{
    std::string url;
    uint16_t type = TypeWord::OrdinaryPlace;
    // The type word the places list gives, with the bits a community marks its cool places with
    // (0x800 and 0x080); the place itself goes without the 0x080, which a member's client would
    // take for its own mark.
    uint16_t listedType = TypeWord::OrdinaryPlace;
    std::unique_ptr<ModelNode> root;
    ModelNode* list0 = nullptr;
    ModelNode* list1 = nullptr;
    PlaceEntry entry;
    AuditoriumRows rows;
    // An auditorium's invited guests, by name, whom its stage takes as it takes its hosts.
    std::set<std::string> stageGuests;

    bool isAuditorium() const { return TypeWord::base(type) == TypeWord::Auditorium; }
    bool hasFreeSeat() const { return list0->children.size() < list0->seats; }
    // The ancestor of n (or n itself) that stands directly in list1; null outside list1.
    const ModelNode* topInList1(const ModelNode* n) const;
    // The status for a member (its type and name) entering now, who asked for a position in
    // the room or not: an auditorium's room is its stage, which takes only its hosts and the
    // guests they invited; anyone else is refused with 308 and stays in the audience.
    uint16_t entryStatus(bool askedForRoom, uint16_t memberType, const std::string& name) const;
    // The replica locator: the replica number, or the title as the place's text.
    void writeReplica(WireWriter& w) const;
    // What follows the place's head in operations 3 and 1: list1's id, the room as a record,
    // the status, an auditorium's row count, seats per row and row label, then the entry's text.
    void writeContents(WireWriter& w, uint16_t status) const;
};

} // namespace zxserver
