#pragma once
// The system palette's bookkeeping. The display is true colour, so no pixel depends on it, but
// realising palettes keeps the platform's counts: a foreground palette takes over the 236
// non-static entries, a background palette only fills free ones, and RealizePalette answers how
// many entries changed. The window manager subscribes to changes to send its palette messages.

#include <functional>

namespace win::gdi {

// Called (outside any lock) after a realisation changed the system palette.
void SetPaletteChangeHook(std::function<void()> hook);
// Puts the system palette back to its twenty static colours (tests).
void ResetSystemPalette();

} // namespace win::gdi
