#pragma once
// Putting the windows together as a display shows them: each top-level window's surface at its
// screen place, bottom of the z-order first and cut to its window region, and the screen
// overlay (what was drawn on the screen context) combined over them.

#include "platform/gdi/Surface.h"
#include "platform/user/wm/Presenter.h"

#include <memory>

namespace win::present {

// The virtual screen, or the part of it in `area`; the desktop colour where no window is.
std::shared_ptr<gdi::Surface> ComposeScreen(const RECT* area = nullptr);

// One top-level window for a display of its own: its pixels with the part of the overlay that
// lies over it; outside its window region the pixels are black. out holds rows of
// `pitchPixels` 0x00RRGGBB pixels, the window's size; only the pixels in `area` (window
// coordinates, cut to the window) are written.
void ComposeWindow(const wm::TopLevelView& view, const gdi::Surface& overlay, const RECT& area, uint32_t* out,
                   int pitchPixels);

} // namespace win::present
