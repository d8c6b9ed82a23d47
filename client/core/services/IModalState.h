#pragma once
// The application's modal state: set while a modal dialog or box of the program is up, which
// disables the main windows, the status picture and the transfer dialogs; windows ask it before
// they start anything that could stand in the modal one's way.

class IModalState
{
public:
    virtual ~IModalState() = default;

    virtual bool IsModal() const = 0;
    // 1 when a modal dialog or box comes up, 0 when it has gone.
    virtual void SetModalState(int modal) = 0;
};
