#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cstring>

namespace win::gdi {

std::shared_ptr<Surface> Surface::create(int width, int height)
{
    std::shared_ptr<Surface> s(new Surface);
    s->m_width = std::max(width, 0);
    s->m_height = std::max(height, 0);
    s->m_owned.assign(size_t(s->m_width) * size_t(s->m_height), 0);
    s->m_origin = reinterpret_cast<uint8_t*>(s->m_owned.data());
    s->m_stride = ptrdiff_t(s->m_width) * 4;
    return s;
}

std::shared_ptr<Surface> Surface::view(int width, int height, uint8_t* pixels, ptrdiff_t strideBytes)
{
    std::shared_ptr<Surface> s(new Surface);
    s->m_width = width;
    s->m_height = height;
    s->m_origin = pixels;
    s->m_stride = strideBytes;
    return s;
}

void Surface::fill(uint32_t value)
{
    for (int y = 0; y < m_height; ++y)
        FillPixels(row(y), size_t(m_width), value);
}

void FillPixels(uint32_t* pixels, size_t count, uint32_t value)
{
    // The first pixel, then what is done copied on to the rest in doubling blocks: a handful of
    // block copies instead of a store per pixel, which a build without optimisation (or with
    // coverage counters) pays for on every pass round the loop.
    if (count == 0)
        return;
    pixels[0] = value;
    for (size_t done = 1; done < count; done *= 2)
        std::memcpy(pixels + done, pixels, std::min(done, count - done) * sizeof(uint32_t));
}

} // namespace win::gdi
