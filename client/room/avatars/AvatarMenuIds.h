#pragma once
// The context menus of the avatar windows and the commands of their items.

#include "platform/base/WinTypes.h"

namespace avatarcmd {

// Menus of the resource library.
constexpr win::UINT kTourMenu = 251;
constexpr win::UINT kOwnMenu = 252;
constexpr win::UINT kMemberMenu = 253;
constexpr win::UINT kGameMenu = 439;

// Every window's.
constexpr win::UINT kRetrievePicture = 32781;

// The own window's (its faces and flips are the face commands').
constexpr win::UINT kEditIdentity = 32775;
constexpr win::UINT kEnterRoom = 32782;
constexpr win::UINT kGuideTour = 32789;
constexpr win::UINT kStartGame = 32833;

// Another member's window's.
constexpr win::UINT kIdentity = 32801;
constexpr win::UINT kSendIm = 32783;
constexpr win::UINT kAlert = 32784;
constexpr win::UINT kCall = 32831;
constexpr win::UINT kIgnore = 32809;
constexpr win::UINT kEjectFromGroup = 32820;
constexpr win::UINT kSendFile = 32858;
constexpr win::UINT kAddToBuddyList = 32895;
constexpr win::UINT kParticipate = 32860;
constexpr win::UINT kWarn = 32816;
constexpr win::UINT kGag = 32813;
constexpr win::UINT kBanAvatar = 32815;
constexpr win::UINT kEjectFromRoom = 32819;
constexpr win::UINT kEjectFromCommunity = 32811;
constexpr win::UINT kInviteToStage = 32834;

// A tour window's.
constexpr win::UINT kJoinTour = 32795;

// A game window's: the details, joining at the seat under the pointer, joining without a seat,
// and the seat items of the "Join Game As" sub-menu (seat n is kFirstSeat + n - 1).
constexpr win::UINT kGameDetails = 32638;
constexpr win::UINT kJoinAtSeat = 32669;
constexpr win::UINT kJoinGame = 126;
constexpr win::UINT kFirstSeat = 32644;
constexpr win::UINT kLastSeat = 32663;
// The sub-menu's position in the game menu.
constexpr win::UINT kSeatMenuPosition = 3;

} // namespace avatarcmd
