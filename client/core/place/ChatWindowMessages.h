#pragma once
// Private messages of the chat window that the client core posts and handles
// (CRarozedApp::OnChatWindowMessage), and the in-place transfer's, which lies in their range.

#include "platform/base/WinTypes.h"

// The own-avatar zoom (CRarozedApp::ShowAvatarZoom), posted again until the avatar is hidden.
constexpr win::UINT kWmAvatarZoom = 0x500;
// A message box was posted (PostMessageText); it waits in the application's queue of posted
// boxes and steps.
constexpr win::UINT kWmShowMessageText = 0x501;
// The room-full notice (CPlace::ShowPlaceWindow).
constexpr win::UINT kWmShowPlaceWindow = 0x502;
// Connect again (CRarozedApp::Connect).
constexpr win::UINT kWmConnectAgain = 0x506;
// The status picture reached state 1: the automation requests that waited run
// (CAutomation::DrainQueue).
constexpr win::UINT kWmDrainAutomationQueue = 0x507;
// A step of the room's file transfer over the server connection (IInPlaceTransfer::OnMessage),
// which the program's chat window site takes before the core.
constexpr win::UINT kWmInPlaceTransfer = 0x508;
// Runs the oldest step of modal UI that was posted (a dialog or a question that must not run
// inside a communication-library callback).
constexpr win::UINT kWmRunPostedStep = 0x50B;
// The favourites download of a sign-on ended; wParam is its ticket
// (CRarozedApp::OnFavouritesDownloaded).
constexpr win::UINT kWmFavouritesDownloaded = 0x50C;
// The call dialog is gone: its slot is cleared.
constexpr win::UINT kWmVoiceDlgClosed = 0x614;
// The transfer dialog is gone: its slot is cleared.
constexpr win::UINT kWmFileDlgClosed = 0x61a;
