#pragma once
// The control's event source: the connection point for DIID_DWebBrowserEvents2 and one function
// per event that builds its arguments the way Browser.h lists them and calls every sink's
// Invoke. Shared by the Chromium control and the scripted fake, so that both raise exactly the
// same arguments.

#include "platform/com/ConnectionPoint.h"

#include <string>

namespace win::browser {

class BrowserEvents
{
public:
    explicit BrowserEvents(IConnectionPointContainer& owner);

    com::ConnectionPoint& point() { return m_point; }

    // The sinks' verdict: true when one of them set the cancel flag.
    bool BeforeNavigate2(const std::string& url, LONG flags = 0);
    // A load of the main frame that the member's click in a frame (the page's own, or a frame of
    // another site that moves the page) started: that frame's origin follows the cancel flag.
    bool ClickedBeforeNavigate2(const std::string& url, const std::string& clickedFrameOrigin, LONG flags);
    bool FrameBeforeNavigate(const std::string& url, const std::string& frameAddress, LONG flags = 0);
    void NavigateComplete2(const std::string& url);
    void NavigateError(const std::string& url, LONG statusCode);
    void DownloadBegin();
    void DownloadComplete();
    void ProgressChange(LONG progress, LONG maximum);
    void TitleChange(const std::string& text);
    void StatusTextChange(const std::string& text);
    // The sinks' verdict, as for the "before" events (the same six arguments).
    bool NewWindow(const std::string& url);

private:
    // Invokes the event on every sink; args in DISPPARAMS order (the last argument first).
    void Raise(DISPID id, VARIANT* args, UINT count);
    // BeforeNavigate2 and FrameBeforeNavigate: the five variants and the cancel flag, and for a
    // frame (or a click's frame) its address after them.
    bool RaiseBefore(DISPID id, const std::string& url, LONG flags, const std::string* frameAddress);

    com::ConnectionPoint m_point;
};

} // namespace win::browser
