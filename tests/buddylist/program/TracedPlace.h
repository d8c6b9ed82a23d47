#pragma once
// What kesto traces of where it drew something on the screen ("... at x,y WxH"), and whether a
// picture of the display shows it there: a test takes its picture once the drawing is traced and
// until the picture shows it, instead of after a fixed pause.

#include "platform/gdi/Surface.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>

namespace kestotest {

struct TracedPlace
{
    int x = 0, y = 0, width = 0, height = 0;
};

// The place after the last line of the trace that begins with `drawn` (which ends before "x,y").
inline std::optional<TracedPlace> LastTracedPlace(const std::string& trace, const std::string& drawn)
{
    const size_t at = trace.rfind(drawn);
    TracedPlace place;
    if (at == std::string::npos ||
        std::sscanf(trace.c_str() + at + drawn.size(), "%d,%d %dx%d", &place.x, &place.y, &place.width,
                    &place.height) != 4)
        return std::nullopt;
    return place;
}

// Whether a pixel inside the place has one of the colours (0xRRGGBB).
inline bool ShowsColourIn(const win::gdi::Surface& shot, const TracedPlace& place,
                          std::initializer_list<uint32_t> colours)
{
    for (int y = place.y; y < place.y + place.height; ++y)
        for (int x = place.x; x < place.x + place.width; ++x)
            if (shot.contains(x, y))
                for (const uint32_t colour : colours)
                    if ((shot.pixel(x, y) & 0xffffff) == colour)
                        return true;
    return false;
}

} // namespace kestotest
