#pragma once
// What the Set Up Tour command asks of the Tour Setup dialog's window.

class ITourSetupCommands
{
public:
    virtual ~ITourSetupCommands() = default;

    // Modal; the caller sets the modal state around it.
    virtual void RunTourSetup() = 0;
};
