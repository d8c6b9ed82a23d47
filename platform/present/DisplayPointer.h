#pragma once
// Where the display's pointer is and which of its buttons are held, asked of the display itself:
// SDL's own answer (SDL_GetGlobalMouseState) on X11 is what it last heard, which may be long ago
// while the pointer is beyond the program's windows.

#include <optional>

struct SDL_Window;

namespace win::present {

struct DisplayPointerState
{
    int x = 0, y = 0; // on the screen
    bool left = false, middle = false, right = false;
};

// The pointer of the display the window is on; none when the video driver is not X11 or its
// library cannot be asked.
std::optional<DisplayPointerState> DisplayPointer(SDL_Window* window);

} // namespace win::present
