#pragma once
// Outlines drawn on the screen's overlay by exclusive-or (a flying rectangle, a drag): the box
// round every pixel they change, as the tests compare and print it.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Surface.h"
#include "platform/user/wm/Presenter.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace roomtest {

// A screen rectangle as the tests compare and print it.
struct Box
{
    win::LONG left, top, right, bottom;
    Box(win::LONG l, win::LONG t, win::LONG r, win::LONG b) : left(l), top(t), right(r), bottom(b) {}
    Box(const win::RECT& r) : Box(r.left, r.top, r.right, r.bottom) {}
    operator win::RECT() const { return win::RECT{left, top, right, bottom}; }
    bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& r)
{
    return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

// The box round every pixel the outline changes; none when the screen is as the windows draw it.
inline std::optional<Box> OutlineOnScreen()
{
    auto overlay = win::wm::ScreenOverlay();
    std::optional<Box> box;
    for (int y = 0; y < overlay->height(); ++y)
        for (int x = 0; x < overlay->width(); ++x)
            if (overlay->pixel(x, y) & win::gdi::kPixelMask) {
                if (!box)
                    box = Box(x, y, x + 1, y + 1);
                box->left = std::min<win::LONG>(box->left, x);
                box->top = std::min<win::LONG>(box->top, y);
                box->right = std::max<win::LONG>(box->right, x + 1);
                box->bottom = std::max<win::LONG>(box->bottom, y + 1);
            }
    return box;
}

} // namespace roomtest
