#pragma once
// What the Broadcast command asks of the broadcast dialog's window.

class IBroadcastCommands
{
public:
    virtual ~IBroadcastCommands() = default;

    // Modal; the caller sets the modal state around it.
    virtual void RunBroadcast() = 0;
};
