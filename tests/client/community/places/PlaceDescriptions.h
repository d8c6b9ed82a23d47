#pragma once
// Place descriptions as a places answer carries them, read by the library's own reader.

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxElementData.h"
#include "server/wire/WireWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace placestest {

struct PlaceFields
{
    uint32_t type = 0x800;
    std::string address;
    std::string title;
    uint16_t capacity = 25;
    uint32_t audience = 0;
    uint16_t members = 0;
    uint8_t replica = 1; // written only for a replica place (type bit 0x40)
};

inline std::unique_ptr<ZxPlaceData> MakePlace(const PlaceFields& f)
{
    // u16 type word, address, title, u16 capacity, u32 id, u32 audience, u16 members, [u8 replica]
    zxserver::WireWriter w;
    w.u16(uint16_t(f.type)).str(f.address).str(f.title).u16(f.capacity).u32(7).u32(f.audience).u16(f.members);
    if (f.type & 0x40)
        w.u8(f.replica);
    const std::string bytes = w.take();
    TmblNdrStream stream(uint32_t(bytes.size()), bytes.data());
    uint32_t ok = 0;
    auto place = std::make_unique<ZxPlaceData>(stream, ok);
    EXPECT_EQ(ok, 1u) << f.address;
    return place;
}

} // namespace placestest
