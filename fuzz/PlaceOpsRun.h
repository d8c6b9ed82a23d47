#pragma once
// The run every place-operation fuzz target shares: a populated place, then the input as a run
// of operations, each a u16 length and the operation's body (u32 element id, u16 opcode,
// fields). Whatever arrives, the tree stays a tree (every element reachable once from the place,
// parents agreeing with child lists, no element in its own subtree, the local member in it) and
// the id index agrees with a walk.

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxLimits.h"
#include "lib/zx/place/ZxMember.h"
#include "server/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace placeops {

using Writer = zxserver::WireWriter;

inline std::string info(const std::string& name)
{
    return Writer().u8(0).str(name).u8(0).u8(0).u16(0).take();
}

inline std::string member(uint32_t id, uint16_t seat)
{
    Writer w;
    w.u16(0x100).u32(id);
    seat ? w.u8(1).u16(seat) : w.u8(0);
    w.bytes(info("m" + std::to_string(id))).str("").str("").str("").str("").u32(0xFFFFFFFF).u8(1).u16(0);
    return w.take();
}

// The place of every run: the room (list0, id 2) holds two members, a game table with three
// and a tour with a nested pair; list1 (id 3) holds the local member (100) and a group of its
// own. Ids repeat once on purpose (member 11 and a member of the tour).
inline std::string enteringBody()
{
    Writer w;
    w.u32(1).u16(0x802).str("room").u8(1).u8(1).u32(3);
    w.u32(2).u8(0).bytes(info("list0")).u16(200).u16(0).u16(4);
    w.bytes(member(11, 0)).bytes(member(12, 0));
    w.u16(0x206).u32(20).u8(0).bytes(info("table")).u16(4).u16(0x05).u16(3);
    w.bytes(member(13, 1)).bytes(member(14, 2)).bytes(member(15, 3)).u8(1).u32(13);
    w.u16(0x201).u32(30).u8(0).bytes(info("tour")).u16(10).u16(0x01).u16(2);
    w.bytes(member(11, 0));
    w.u16(0x202).u32(31).u8(0).bytes(info("pair")).u16(2).u16(0x02).u16(2);
    w.bytes(member(16, 0)).bytes(member(17, 0)).u8(0);
    w.u8(0);
    w.u8(0);
    w.u16(0).str("");
    return w.take();
}

inline bool dispatch(ZxClnPlc& place, const std::string& body)
{
    std::string message = std::string("\x00\x0f\x00\x00\x00", 5) + body;
    bool ok;
    ZxInMsg m(static_cast<uint32_t>(message.size()), message.data(), ok);
    uint16_t handle;
    if (!ok || !m.readU16(handle))
        __builtin_trap();
    uint32_t result = place.boundPlace()->dispatchOperation(m);
    zxClearProtocolError();
    return result != 0;
}

// Pre-order walk in list order, as findById walks: every element once, parents agreeing with
// the child lists, and the first element of each id, which the place's index must answer.
inline void walk(const ZxElement* e, uint32_t depth, std::unordered_set<const ZxElement*>& seen,
          std::unordered_map<uint32_t, const ZxElement*>& first)
{
    if (!seen.insert(e).second || depth > kZxMaxTreeDepth)
        __builtin_trap(); // reached twice: a cycle or a shared node
    first.try_emplace(e->id(), e);
    const ZxGroup* g = e->asGroup();
    if (!g || !e->isContainer())
        return;
    for (TmblListIter it = g->children().first(); !it.atEnd(); it.next()) {
        auto* child = static_cast<const ZxElement*>(it.item());
        if (child->parent() != g)
            __builtin_trap();
        walk(child, depth + 1, seen, first);
    }
    if (g->owner() && g->owner()->parent() != g)
        __builtin_trap();
}

inline void check(ZxClnPlc& place)
{
    std::unordered_set<const ZxElement*> seen;
    std::unordered_map<uint32_t, const ZxElement*> first;
    walk(&place, 0, seen, first);
    for (const auto& [id, e] : first) {
        if (place.findById(id) != e)
            __builtin_trap();
    }
    if (!seen.count(place.myself()) || place.myself()->place() != &place ||
        place.list0()->parent() != &place || place.list1()->parent() != &place)
        __builtin_trap();
}


// Enters the place (local member 100), moves the local member into a group of its own (id 40,
// made by the caller) in list1, then applies the input; afterEach runs after every operation.
// A refused operation closes the link as the session does and ends the run. Deletes the place.
template <typename AfterEach>
void run(ZxClnPlc* place, ZxGroup* mine, const uint8_t* data, size_t size, AfterEach afterEach)
{
    place->myself()->setId(100);
    Writer own;
    own.u32(100).u16(3);
    if (!dispatch(*place, own.data() + enteringBody()))
        __builtin_trap();
    mine->setId(40);
    mine->setSeatCount(4);
    mine->groupInfo()->setGroupFlags(0x07);
    place->list1()->removeChild(place->myself());
    place->list1()->addChild(mine);
    mine->addOwnedChild(place->myself());
    check(*place);

    size_t at = 0;
    while (at + 2 <= size) {
        size_t n = (size_t(data[at]) << 8) | data[at + 1];
        at += 2;
        if (n > size - at)
            n = size - at;
        std::string body(reinterpret_cast<const char*>(data + at), n);
        at += n;
        bool applied = dispatch(*place, body);
        check(*place);
        afterEach();
        if (!applied) {
            // The session closes on a protocol error and the place empties.
            place->boundPlace()->linkClosed(222, 0);
            check(*place);
            afterEach();
            break;
        }
    }
    delete place;
}

} // namespace placeops
