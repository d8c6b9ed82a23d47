/*
 * Creates pixel surfaces, fills them and gathers the area that drawing has changed. Owned and
 * viewed pixels are both reached through an origin and a stride, so row() works alike for either.
 * On a tracked surface noteChange grows one pending rectangle under a lock, and takeChanges hands
 * it over and clears it.
 */
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace win::gdi {

std::shared_ptr<Surface> Surface::create(int width, int height)
{
    std::shared_ptr<Surface> s(new Surface);
    // Negative sizes become 0, which gives an empty surface.
    s->m_width = std::max(width, 0);
    s->m_height = std::max(height, 0);
    s->m_owned.assign(size_t(s->m_width) * size_t(s->m_height), 0);
    s->m_origin = reinterpret_cast<uint8_t*>(s->m_owned.data());
    s->m_stride = ptrdiff_t(s->m_width) * 4;
    return s;
}

// No pixels are copied, so the memory must outlive the view.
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

void FillLongPixels(uint32_t* pixels, size_t count, uint32_t value)
{
    // The first block stored, then what is done copied on to the rest in doubling blocks: a
    // handful of block copies, where a build without optimisation (or with coverage counters)
    // would pay for every pass round a store loop.
    const size_t head = std::min(count, kShortFill);
    FillPixels(pixels, head, value);
    // For a count of 200, 64 pixels are stored, then 64 and 72 are copied. A block is never longer
    // than what is done, so source and target do not overlap.
    for (size_t done = head; done < count; done *= 2)
        std::memcpy(pixels + done, pixels, std::min(done, count - done) * sizeof(uint32_t));
}

void Surface::trackChanges(std::function<void()> onChange)
{
    if (!m_changes)
        m_changes = std::make_unique<Changes>();
    m_changes->onChange = std::move(onChange);
    noteChange(RECT{0, 0, m_width, m_height});
}

void Surface::noteChange(const RECT& area)
{
    if (!m_changes)
        return;
    RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, m_width),
           std::min<LONG>(area.bottom, m_height)};
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    {
        std::lock_guard lock(m_changes->mutex);
        std::optional<RECT>& a = m_changes->area;
        if (a) {
            a->left = std::min(a->left, r.left);
            a->top = std::min(a->top, r.top);
            a->right = std::max(a->right, r.right);
            a->bottom = std::max(a->bottom, r.bottom);
            // The callback runs only when the pending area goes from none to some.
            return;
        }
        a = r;
    }
    // The lock is released by now, so the callback may call takeChanges without a deadlock.
    if (m_changes->onChange)
        m_changes->onChange();
}

std::optional<RECT> Surface::takeChanges()
{
    if (!m_changes)
        return std::nullopt;
    std::lock_guard lock(m_changes->mutex);
    // Reading and clearing under one lock loses no change noted by another thread in between.
    return std::exchange(m_changes->area, std::nullopt);
}

} // namespace win::gdi
