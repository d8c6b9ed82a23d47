#pragma once
// The display's request to end the session (its "close everything"): the presenter raises it,
// and whoever turns it into the program's own end of session (the application framework)
// installs the handler. It lives with the window manager, which both of them link, so that
// the handler's owner need not link the presenter and the process holds one handler.

namespace win::wm {

using QuitRequestHandler = void (*)();

// Null removes the handler.
void SetQuitRequestHandler(QuitRequestHandler handler);

// Answers whether a handler took the request; without one it is ignored.
bool RaiseQuitRequest();

} // namespace win::wm
