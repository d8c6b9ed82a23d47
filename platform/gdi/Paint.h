#pragma once
// What a brush or pen puts down in one context, and the clipped span and rectangle fills that
// every drawing call goes through.

#include "platform/gdi/DeviceContext.h"

namespace win::gdi {

class Paint
{
public:
    static Paint none() { return Paint(); }
    static Paint solid(uint32_t pixel);
    // The brush as the context draws it: hatches and monochrome patterns take the context's
    // colours, hatches leave their gaps alone in transparent mode.
    static Paint fromBrush(const DeviceContext& dc, const BrushObject* brush);

    bool isNull() const { return m_kind == Kind::None; }
    bool isSolid() const { return m_kind == Kind::Solid; }
    bool masked() const { return m_kind == Kind::Hatch && m_transparent; }
    uint32_t color() const { return m_color; }

    // Pixels for surface row y, columns x .. x + n - 1; `mask`, when masked(), gets 1 where the
    // paint covers the destination.
    void row(LONG y, LONG x, int n, uint32_t* out, uint8_t* mask) const;

private:
    enum class Kind
    {
        None,
        Solid,
        Hatch,
        Pattern
    };
    Kind m_kind = Kind::None;
    uint32_t m_color = 0; // solid colour, hatch lines
    uint32_t m_back = 0;  // hatch gaps
    bool m_transparent = false;
    int m_hatch = 0;
    std::shared_ptr<const Surface> m_pattern;
    bool m_patternMono = false;
    uint32_t m_zero = 0, m_one = 0; // colours of a monochrome pattern's black and white
    bool m_mono = false;            // the destination is monochrome
    POINT m_org{};                  // surface position of the pattern's (0, 0)
};

// Fills [x0, x1) of surface row y, clipped, with the paint under the ternary operation.
void FillSpan(DeviceContext& dc, LONG y, LONG x0, LONG x1, const Paint& paint, uint8_t rop);
void FillSurfaceRect(DeviceContext& dc, const RECT& r, const Paint& paint, uint8_t rop);
void FillSurfaceRegion(DeviceContext& dc, const Region& region, const Paint& paint, uint8_t rop);

// Normalised logical rectangle to surface coordinates.
RECT SurfaceRect(const DeviceContext& dc, const RECT& logical);

} // namespace win::gdi
