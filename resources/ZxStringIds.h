#pragma once
// The numbers of the resource library's strings that more than one part of kivrooms shows, each
// written once; a string only one window shows is named beside that window.

// Box captions and prefixes.
constexpr unsigned kStrBlank = 199;        // " ": the caption or prefix of a plain box
constexpr unsigned kStrProgramError = 214; // the caption of the program's own failures
constexpr unsigned kStrSendFile = 61240;   // "Send File": the prefix of a file transfer's boxes

// The program.
constexpr unsigned kStrProgramName = 517;    // the chat window's caption and the place's title
constexpr unsigned kStrProgramVersion = 236; // the product and its version
constexpr unsigned kStrPreferences = 263;    // "Preferences"
constexpr unsigned kStrGuest = 32867;        // the member name of a guest
constexpr unsigned kStrHttpPrefix = 546;     // "http://"
constexpr unsigned kStrIndication = 536;     // the window text of the status pictures

// Pages and windows.
constexpr unsigned kStrDirectory = 153;         // the directory's frame caption
constexpr unsigned kStrEventManagement = 61258; // the event management frame's caption
constexpr unsigned kStrTour = 206;              // the tour's caption
constexpr unsigned kStrPrivateRoom = 343;       // "Private Room"
constexpr unsigned kStrParticipate = 349;       // "PARTICIPATE"

// Files and pictures.
constexpr unsigned kStrFileNotFound = 155;       // "File not found."
constexpr unsigned kStrBrowserNotStarted = 1329; // a page the default browser could not open; %s: its address
constexpr unsigned kStrGifTooBig = 571;          // "GIF too big."
constexpr unsigned kStrFaceFileUnreadable = 202; // an avatar face file that cannot be read; %s: the file

// Members.
constexpr unsigned kStrUserNotFound = 208;       // "User %s not found."
constexpr unsigned kStrPossessive = 528;         // "'s " after a member's name
constexpr unsigned kStrIgnored = 466;            // "ignored" in place of a member's name
constexpr unsigned kStrDisconnected = 471;       // "Disconnected"
constexpr unsigned kStrWarn = 434;               // the member menus' "Warn"
constexpr unsigned kStrGag = 435;                // "Gag"
constexpr unsigned kStrBanAvatar = 436;          // "Ban Avatar"
constexpr unsigned kStrEjectFromCommunity = 438; // "Eject from Community"
constexpr unsigned kStrInviteToStage = 453;      // "Invite to Stage"

// The auditorium.
constexpr unsigned kStrAuditoriumInactive = 316;    // the auditorium's service is not active
constexpr unsigned kStrTranscriptUnavailable = 319; // the event transcript's service is not available
constexpr unsigned kStrNotAHost = 328;              // "You are not configured as a host."
constexpr unsigned kStrPleaseEnterYour = 293;       // "Please enter your %s."
constexpr unsigned kStrAbleToSpeak = 324;           // " is now able to speak to the auditorium."
constexpr unsigned kStrSpeakLoud = 413;             // "Speak Loud"
constexpr unsigned kStrJoinRow = 414;               // "Join Row"
constexpr unsigned kStrSection = 1306;              // "Section"
