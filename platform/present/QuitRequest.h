#pragma once
// The display's request to end the session (its "close everything"): the presenter raises it,
// and whoever turns it into the program's own end of session (the application framework)
// installs the handler. Header-only, so that the handler's owner need not link the presenter.

#include <atomic>

namespace win::present {

using QuitRequestHandler = void (*)();

inline std::atomic<QuitRequestHandler>& QuitRequestSlot()
{
    static std::atomic<QuitRequestHandler> slot{nullptr};
    return slot;
}

// Null removes the handler.
inline void SetQuitRequestHandler(QuitRequestHandler handler)
{
    QuitRequestSlot().store(handler);
}

// Answers whether a handler took the request; without one it is ignored.
inline bool RaiseQuitRequest()
{
    QuitRequestHandler handler = QuitRequestSlot().load();
    if (!handler)
        return false;
    handler();
    return true;
}

} // namespace win::present
