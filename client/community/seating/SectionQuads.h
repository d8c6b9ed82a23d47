#pragma once
// The seat map's chart: 108 sections, each a convex quadrilateral of four corners in chart
// coordinates (inner-left, outer-left, outer-right, inner-right round the stage), on eight arcs
// numbered from the stage outwards, each arc left to right. The table is generated together
// with the chart picture 348 (resources/art/draw_seatmap.py), so the two cannot drift apart.

#include "platform/gdi/WinGdi.h"

#include <array>

constexpr int kSectionCount = 108;
using SectionQuad = std::array<win::POINT, 4>;

extern const std::array<SectionQuad, kSectionCount> kSectionQuads;
