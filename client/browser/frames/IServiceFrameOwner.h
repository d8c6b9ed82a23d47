#pragma once
// What the service frame's events ask of the application.

class IServiceFrameOwner
{
public:
    virtual ~IServiceFrameOwner() = default;
    // CRarozedApp::NotifyDirectory: while the embedded control shows pages, the directory program
    // is told and the service frame closes.
    virtual void NotifyDirectory() = 0;
};
