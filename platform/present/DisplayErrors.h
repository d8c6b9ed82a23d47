#pragma once
// The X server answers a request about a window that is no longer there (one destroyed from
// outside, say) with an error, which Xlib's default handling, and SDL's that hands on to it,
// answers by ending the program. Here such an error is written to the error output and the
// program goes on; the presenter makes a lost native window again.

struct SDL_Window;

namespace win::present {

// Once SDL's video has opened an X display: its errors no longer end the program. Nothing on
// other displays.
void TolerateDisplayErrors();

// The native window no longer exists on the display (it was destroyed from outside).
bool NativeWindowGone(SDL_Window* window);

} // namespace win::present
