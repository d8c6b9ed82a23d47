// The place tree at scale: a place of N members (1,000 and 10,000, so that the cost per
// operation can be compared as the place grows). (a) applying the entering snapshot
// (operation 3) and the memory each member takes; (b) one member joining (operation 4) and
// leaving (operation 5); (c) chat lines (operation 17) dispatched to the room. Operations go
// straight to the place's dispatcher, as the session hands them over.

#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxMember.h"
#include "server/wire/WireWriter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Writer = zxserver::WireWriter;

// A member record with its type word: a typical name and a position in the room.
std::string member(uint32_t id)
{
    Writer w;
    w.u16(0x100).u32(id).u8(2).u16(uint16_t(id % 10000)).u16(uint16_t(id / 7 % 10000));
    w.u8(0).str("member" + std::to_string(id)).u8(1).u8(1).u16(0);
    return w.str("").str("").str("").str("").u32(0xFFFFFFFF).u8(1).u16(0).take();
}

// The place operation message as the session hands it on: header, handle, then the body.
std::string message(uint32_t element, uint16_t opcode, const std::string& fields)
{
    Writer w;
    w.u16(15).u8(0).u16(0).u32(element).u16(opcode);
    return w.data() + fields;
}

void dispatch(ZxClnPlc& place, const std::string& bytes)
{
    bool ok;
    ZxInMsg m(static_cast<uint32_t>(bytes.size()), bytes.data(), ok);
    uint16_t handle;
    if (!m.readU16(handle))
        std::abort();
    if (!place.boundPlace()->dispatchOperation(m)) {
        zxClearProtocolError();
        std::abort();
    }
}

std::string snapshot(uint32_t members)
{
    Writer w;
    w.u32(1).u16(0x802).str("room").u8(1).u8(1).u32(3);
    w.u32(2).u8(0).u8(0).str("list0").u8(0).u8(0).u16(0).u16(65535).u16(0);
    w.u16(static_cast<uint16_t>(members));
    for (uint32_t i = 0; i < members; ++i)
        w.bytes(member(1000 + i));
    w.u8(0).u16(0).str("");
    return message(100, 3, w.data());
}

// A signed-on place whose local member waits in the room for the snapshot.
std::unique_ptr<ZxClnPlc> emptyPlace()
{
    auto place = std::make_unique<ZxClnPlc>(new ZxMember, new ZxGroup, new ZxGroup);
    ZxMember* me = place->myself();
    me->setId(100);
    place->list1()->removeChild(me);
    place->list0()->addChild(me);
    return place;
}

std::unique_ptr<ZxClnPlc> filledPlace(uint32_t members)
{
    auto place = emptyPlace();
    dispatch(*place, snapshot(members));
    return place;
}

void BM_EnterSnapshot(benchmark::State& state)
{
    const uint32_t n = static_cast<uint32_t>(state.range(0));
    const std::string bytes = snapshot(n);
    size_t bytesPerMember = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto place = emptyPlace();
        size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        dispatch(*place, bytes);
        state.PauseTiming();
        bytesPerMember = (mallinfo2().uordblks - before) / n;
        place.reset();
        state.ResumeTiming();
    }
    state.counters["members"] = n;
    state.counters["ns_per_member"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_member"] = double(bytesPerMember);
}
BENCHMARK(BM_EnterSnapshot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Join(benchmark::State& state)
{
    const uint32_t n = static_cast<uint32_t>(state.range(0));
    auto place = filledPlace(n);
    const std::string join = message(2, 4, member(900000));
    const std::string leave = message(900000, 5, Writer().str("").data());
    for (auto _ : state) {
        dispatch(*place, join);
        state.PauseTiming();
        dispatch(*place, leave);
        state.ResumeTiming();
    }
    state.counters["members"] = n;
}
BENCHMARK(BM_Join)->Arg(1000)->Arg(10000);

void BM_Leave(benchmark::State& state)
{
    const uint32_t n = static_cast<uint32_t>(state.range(0));
    auto place = filledPlace(n);
    const std::string join = message(2, 4, member(900000));
    const std::string leave = message(900000, 5, Writer().str("bye").data());
    for (auto _ : state) {
        state.PauseTiming();
        dispatch(*place, join);
        state.ResumeTiming();
        dispatch(*place, leave);
    }
    state.counters["members"] = n;
}
BENCHMARK(BM_Leave)->Arg(1000)->Arg(10000);

// A member in the middle of the room speaks to the room (a typical short line with markup).
void BM_ChatLine(benchmark::State& state)
{
    const uint32_t n = static_cast<uint32_t>(state.range(0));
    auto place = filledPlace(n);
    const std::string line =
        message(1000 + n / 2, 17,
                Writer().u32(2).u16(5).str("hello, everybody in the room").blob("\x01\x02rich").data());
    for (auto _ : state)
        dispatch(*place, line);
    state.SetItemsProcessed(state.iterations());
    state.counters["members"] = n;
}
BENCHMARK(BM_ChatLine)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
