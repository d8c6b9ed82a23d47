#pragma once
// The embedded browser control, as start-up and the connection's recovery choose how pages show.

class IBrowserControl
{
public:
    virtual ~IBrowserControl() = default;

    virtual bool BrowserControlAvailable() = 0;
    virtual void MarkBrowserControlInUse() = 0;
};
