#pragma once
// The broadcast record's values that the library keeps unnamed, by the names the client gives
// them: whether the picture takes its own outline, whether it flashes before it shows, how long
// a timed broadcast stays on display (the time entered beside Blink) and the time entered beside
// Permanent. The promotion, the broadcast page and the broadcast dialog read and write them only
// through these.

#include "lib/zx/ZxBroadcastData.h"

#include <cstdint>

namespace broadcast {

inline uint16_t Shape(const ZxBroadcastData& d)
{
    return d.values1[1];
}
inline void SetShape(ZxBroadcastData& d, uint16_t value)
{
    d.values1[1] = value;
}

inline uint16_t Flash(const ZxBroadcastData& d)
{
    return d.values1[2];
}
inline void SetFlash(ZxBroadcastData& d, uint16_t value)
{
    d.values1[2] = value;
}

inline uint16_t DisplaySeconds(const ZxBroadcastData& d)
{
    return d.values2[2];
}
inline void SetDisplaySeconds(ZxBroadcastData& d, uint16_t value)
{
    d.values2[2] = value;
}

// The library names the getter only.
inline void SetPermanentTime(ZxBroadcastData& d, uint16_t value)
{
    d.values2[3] = value;
}

// ---- The broadcast's identifier ----
// The first four bytes of the extra block, most significant first; 0 when the block is shorter.
// Clicks on the filed broadcast report it to the server.
inline uint32_t ExtraValue(const ZxBroadcastData& d)
{
    if (d.extraBlock.length() < 4 || !d.extraBlock.data())
        return 0;
    const uint8_t* b = d.extraBlock.data();
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

} // namespace broadcast
