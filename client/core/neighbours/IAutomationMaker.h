#pragma once
// Makes and ends the automation owner (CAutomation, in the browser integration), which the
// client core only knows as IAutomationOwner. The program implements it.

class IAutomationOwner;

class IAutomationMaker
{
public:
    virtual ~IAutomationMaker() = default;
    // Makes the owner, which starts the automation service; null when it could not be made.
    virtual IAutomationOwner* MakeAutomation() = 0;
    // The owner's game host ends the running game control (EndGame) and releases it.
    virtual void EndHostedGame() = 0;
    // Tears the owner down (the service stops) and frees it.
    virtual void DestroyAutomation() = 0;
};
