#pragma once
// The people page's five picture buttons: their command ids, pictures and sizes, and which of
// them the selected row enables.

#include "platform/base/WinTypes.h"

#include <array>

struct PeopleButton
{
    win::UINT command;
    int normal, pressed, disabled; // pictures; none highlighted
    int width, height;
    const char* text;
};

constexpr win::UINT kPeopleIgnoreButton = 1144;
constexpr win::UINT kPeopleMessageButton = 1030;
constexpr win::UINT kPeopleIdentifyButton = 1032;
constexpr win::UINT kPeopleLocateButton = 1176;
constexpr win::UINT kPeopleBuddyListButton = 1335;

constexpr std::array<PeopleButton, 5> kPeopleButtons = {{
    {kPeopleIgnoreButton, 507, 505, 506, 57, 21, "IGNORE"},
    {kPeopleMessageButton, 455, 456, 436, 63, 21, "MESSAGE"},
    {kPeopleIdentifyButton, 457, 458, 459, 69, 21, "IDENTIFY"},
    {kPeopleLocateButton, 450, 464, 466, 56, 21, "LOCATE"},
    {kPeopleBuddyListButton, 192, 191, 189, 130, 22, "LAUNCH BUDDY LIST"},
}};

struct PeopleButtonStates
{
    bool ignore = false, message = false, identify = false, locate = false, buddyList = false;

    friend bool operator==(const PeopleButtonStates&, const PeopleButtonStates&) = default;
};

// signedOn: the local member has its server id; member: the selected row is a person (a member
// element or a described member); own: it is the local member.
PeopleButtonStates PeopleButtonStatesFor(bool signedOn, bool member, bool own);
