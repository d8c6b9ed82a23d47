#pragma once
// What the stage invitation asks of the program when it is accepted: the status picture, the
// place's name, the move onto the stage in this place, and the way to another place with the
// flag its arrival takes.

#include <string>

class IInvitationDlgSite
{
public:
    virtual ~IInvitationDlgSite() = default;

    // Puts the status picture, when there is one, in the state.
    virtual void SetStatusState(int state) = 0;
    virtual std::string PlaceName() = 0;
    // Asks the server to move the local member to its default position in the place.
    virtual void RequestMoveToDefaultPosition() = 0;
    // Marks that the next arrival moves the local member to its default position.
    virtual void SetEnterOnArrival() = 0;
    // Moves the place to the address (an http or https address).
    virtual void Navigate(const std::string& address) = 0;
};
