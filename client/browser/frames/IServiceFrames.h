#pragma once
// The application's one service frame, which shows the server's service pages (the directory and
// event management) and hides instead of closing.

class CBrowserWnd;

class IServiceFrames
{
public:
    virtual ~IServiceFrames() = default;
    // CRarozedApp::GetServiceFrame: an existing frame takes the mode and, with show, is shown with
    // its view activated and laid out again; otherwise one is made in the mode, shown only with
    // show. Null when none can be made.
    virtual CBrowserWnd* GetServiceFrame(int mode, bool show) = 0;
    // The frame while it exists; null before it is made and after it is destroyed.
    virtual CBrowserWnd* ServiceFrame() = 0;
};
