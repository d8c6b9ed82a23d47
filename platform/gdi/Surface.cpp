#include "platform/gdi/Surface.h"

#include <algorithm>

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
        std::fill_n(row(y), m_width, value);
}

} // namespace win::gdi
