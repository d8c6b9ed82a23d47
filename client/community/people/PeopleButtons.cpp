/*
 * Turns the sign-on state and the kind of selected row into button states, keeping nothing between
 * calls.
 */
#include "client/community/people/PeopleButtons.h"

PeopleButtonStates PeopleButtonStatesFor(bool signedOn, bool member, bool own)
{
    PeopleButtonStates states;
    states.message = states.locate = states.buddyList = signedOn;
    states.identify = member;
    // Nobody ignores themselves.
    states.ignore = member && !own;
    return states;
}
