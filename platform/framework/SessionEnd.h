#pragma once
// The end of the desktop session as the program sees it: SIGTERM, SIGHUP and the display's quit
// request (platform/user/wm/QuitRequest.h) become WM_QUERYENDSESSION and WM_ENDSESSION for the
// application's main window, delivered from the message loop of the thread that watches for them
// (the application's thread while it runs).

#include "platform/base/WinTypes.h"

namespace win {

// While one exists, SIGTERM and SIGHUP are caught and handled by the message loop of the thread
// that made it; the former handlers come back when the last one goes.
class SessionEndWatch
{
public:
    SessionEndWatch();
    ~SessionEndWatch();
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

private:
    bool m_watching = false;
};

// Asks the application's main window whether the session may end (WM_QUERYENDSESSION), tells it
// the outcome (WM_ENDSESSION) and, when it ends, ends the calling thread's message loop as the
// application's exit. Without a main window the loop simply ends. Answers whether it ends.
BOOL AfxEndSession();

} // namespace win
