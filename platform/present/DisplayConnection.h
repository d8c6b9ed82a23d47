#pragma once
// The descriptor of the connection to the display that SDL's video talks over (the X server's
// socket, or the Wayland compositor's): readable when the display has something for the
// program, so a message loop can sleep on it beside its own wake-ups instead of polling SDL.

struct SDL_Window;

namespace win::present {

// The connection of the display the window is on; -1 when the video driver is neither X11 nor
// Wayland or its library cannot be asked.
int DisplayConnectionFd(SDL_Window* window);

} // namespace win::present
