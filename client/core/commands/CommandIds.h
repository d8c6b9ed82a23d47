#pragma once
// The client's command ids: the items of the menus in the resource library, the buttons of its
// tool bars, and the commands that reach the program without either. Each number is named here
// once and used by this name wherever it is dispatched, ruled on or tested; the framework's own
// commands (Exit, the Edit items, help) keep their names in platform/framework/StandardIds.h.
// tests/client/core/commands/CommandIdsTest.cpp holds every name to where its number appears.

#include "platform/base/WinTypes.h"

// ---- main menu (128) ----

// File.
constexpr win::UINT kCmdBackToKwo = 32851; // taken out of the menu as it opens
constexpr win::UINT kCmdOpenLocation = 32859;
constexpr win::UINT kCmdCloseInstantMessage = 32798;
constexpr win::UINT kCmdSaveDialogAs = 32790;
constexpr win::UINT kCmdReconnectToServer = 32896;

// Go; Enter Chat Room is also the own avatar's (252) and the connection indicator's (255).
constexpr win::UINT kCmdEnterChatRoom = 32782;
constexpr win::UINT kCmdBack = 32629;
constexpr win::UINT kCmdForward = 32630;
constexpr win::UINT kCmdHome = 32631;
constexpr win::UINT kCmdReload = 32632;
constexpr win::UINT kCmdStopLoading = 32634;

// Favorite Places (also menu 430).
constexpr win::UINT kCmdAddToFavorites = 32855;
constexpr win::UINT kCmdOrganizeFavorites = 32856;
constexpr win::UINT kCmdDirectory = 32832;

// Avatars; Edit Identity is also the own avatar's.
constexpr win::UINT kCmdEditIdentity = 32775;
constexpr win::UINT kCmdShowAvatars = 32779;
constexpr win::UINT kCmdShowLargeAvatars = 32805;

// Guided Tours (also menus 440 and 527) and Games (also 441); Guide a Tour and Start a Game are
// also the own avatar's.
constexpr win::UINT kCmdGuideTour = 32789;
constexpr win::UINT kCmdSetUpTour = 32777;
constexpr win::UINT kCmdSynchronizeWithTour = 32817;
constexpr win::UINT kCmdStartGame = 32833;
constexpr win::UINT kCmdSynchronizeWithGame = 32864;

// Tools.
constexpr win::UINT kCmdCommunityServers = 32787;   // also the connection indicator's
constexpr win::UINT kCmdSendInstantMessage = 32797; // also Ctrl+I
constexpr win::UINT kCmdLocate = 32810;
constexpr win::UINT kCmdPreferences = 32778;
constexpr win::UINT kCmdQuickDirectory = 32874;
constexpr win::UINT kCmdIgnoreList = 61263;
constexpr win::UINT kCmdMemberDirectory = 32897;

// View (the four layouts also menu 434). The chat window shows KWO Classic as "T&ext Only".
constexpr win::UINT kCmdResetLayout = 32828;
constexpr win::UINT kCmdSaveLayout = 32829;
constexpr win::UINT kCmdShowMyRow = 32837;
constexpr win::UINT kCmdLayoutClassic = 32847;
constexpr win::UINT kCmdLayoutKwoClassic = 32848;
constexpr win::UINT kCmdLayoutAvatarsOnly = 32849;
constexpr win::UINT kCmdLayoutBrowserOnly = 32850;

// The favourites menu: "OPEN_0" to "OPEN_10", texts set at run time; item n opens entry n.
constexpr win::UINT kCmdOpenFirstFavourite = 32882;
constexpr win::UINT kCmdOpenLastFavourite = 32892;

// Help.
constexpr win::UINT kCmdHowToUse = 32827; // also a button of tool bar 1
constexpr win::UINT kCmdReleaseNotes = 32826;
constexpr win::UINT kCmdTipOfTheDay = 32870;
constexpr win::UINT kCmdAbout = 32780;

// ---- Auditorium (442), in the menu bar in place of Guided Tours and Games ----
constexpr win::UINT kCmdParticipate = 32835;
constexpr win::UINT kCmdDownloadTranscript = 32836;
constexpr win::UINT kCmdSeatMap = 32844;
constexpr win::UINT kCmdFindMeASeat = 32854;

// ---- Return (479), which this client never puts in its menu bar ----
constexpr win::UINT kCmdReturnToKwo = 32865;

// ---- the tool bars' own buttons (their prompts are the strings of the same id) ----
constexpr win::UINT kCmdServerPage = 32898; // the page the server names at sign-on
constexpr win::UINT kCmdPlayGame = 1336;
constexpr win::UINT kCmdPrivateRoom = 1326;
constexpr win::UINT kCmdPoweredBy = 61262;
constexpr win::UINT kCmdDisplaySeatMap = 1327; // tool bar 1

// ---- items the chat window adds to its menus for some member types, texts of its own ----
constexpr win::UINT kCmdBroadcast = 32800;             // Tools
constexpr win::UINT kCmdEventManagement = 32868;       // Tools
constexpr win::UINT kCmdEventInviteeSelection = 61255; // Auditorium
constexpr win::UINT kCmdSlideShow = 32843;             // Auditorium: the stage background on or off
constexpr win::UINT kCmdUnInviteGuests = 32866;        // Auditorium
// The places history's owner-drawn items below Favorite Places: the favourite pointed at.
constexpr win::UINT kCmdSelectedFavourite = 32857;

// ---- the own avatar's flips and faces ----
// Added at run time to the chat window's Avatars menu and to the own avatar's menu (252). The two
// menus number Angry and Sad the other way round, so each has its own names for them; the chat
// window hands its Avatars menu's commands on as the own avatar's.
constexpr win::UINT kCmdFlipHorizontally = 32861;
constexpr win::UINT kCmdFlipVertically = 32862;
constexpr win::UINT kCmdFaceNormal = 32793;
constexpr win::UINT kCmdFaceHappy = 32794;
constexpr win::UINT kCmdOwnMenuAngry = 32806;
constexpr win::UINT kCmdOwnMenuSad = 32807;
constexpr win::UINT kCmdAvatarsMenuAngry = kCmdOwnMenuSad;
constexpr win::UINT kCmdAvatarsMenuSad = kCmdOwnMenuAngry;

// ---- commands without an item or a button in this edition ----
// Buttons the chat window gives a special part when a tool bar holds them (other editions' bars).
constexpr win::UINT kCmdLayoutMenu = 32804;     // drops menu 434 under its button
constexpr win::UINT kCmdFavoritePlaces = 32845; // drops the favourites under its button
constexpr win::UINT kCmdGamesPage = 32877;
// A button of this command shows the link cursor while the edition has a link (string 8).
constexpr win::UINT kCmdNetworkDownPage = 165;
// Posted by other parts of the program.
constexpr win::UINT kCmdStartAvApp = 32772;
constexpr win::UINT kCmdViewDirectory = 32786; // does nothing
constexpr win::UINT kCmdHelpContents = 32799;
constexpr win::UINT kCmdTipTopic2 = 32871;
constexpr win::UINT kCmdTipTopic3 = 32872;
constexpr win::UINT kCmdCommunityCenter = 32875;
constexpr win::UINT kCmdQuit = 32880; // taken out of File while the embedded browser is in use

// ---- the chat tab's menu (256) ----
constexpr win::UINT kCmdTabCloseIm = 32821;
constexpr win::UINT kCmdTabLeaveRoom = 32822; // the application's Enter Chat Room
constexpr win::UINT kCmdTabExplode = 32823;
constexpr win::UINT kCmdTabSaveAs = 32824;
constexpr win::UINT kCmdTabLeaveTour = 32825;
constexpr win::UINT kCmdTabLeaveGame = 32637;

// ---- the avatar windows' menus: bus (251), person (253) and game table (439) ----
// Every avatar window's.
constexpr win::UINT kCmdRetrievePicture = 32781;
// A tour's.
constexpr win::UINT kCmdJoinTour = 32795;
// Another member's.
constexpr win::UINT kCmdMemberIdentity = 32801;
constexpr win::UINT kCmdMemberSendIm = 32783;
constexpr win::UINT kCmdMemberAlert = 32784;
constexpr win::UINT kCmdMemberCall = 32831;
constexpr win::UINT kCmdMemberIgnore = 32809;
constexpr win::UINT kCmdMemberEjectFromGroup = 32820; // "Eject from My Tour" or "... My Game"
constexpr win::UINT kCmdMemberSendFile = 32858;
constexpr win::UINT kCmdMemberAddToBuddyList = 32895;
// Added at run time by the member's window: the stage's question, then the privileged items.
constexpr win::UINT kCmdMemberParticipate = 32860;
constexpr win::UINT kCmdMemberWarn = 32816;
constexpr win::UINT kCmdMemberGag = 32813;
constexpr win::UINT kCmdMemberBanAvatar = 32815;
constexpr win::UINT kCmdMemberEjectFromRoom = 32819; // or "Eject from Stage"
constexpr win::UINT kCmdMemberEjectFromCommunity = 32811;
constexpr win::UINT kCmdMemberInviteToStage = 32834; // or "Uninvite"
// Added by the people page's member menu alone: the stage staff's "Speak Loud".
constexpr win::UINT kCmdMemberSpeakLoud = 32840;
// A game table's: the details, joining at the seat under the pointer, and the seats of the "Join
// Game As" sub-menu (seat n is kCmdFirstSeat + n - 1).
constexpr win::UINT kCmdGameDetails = 32638;
constexpr win::UINT kCmdJoinGameAtSeat = 32669;
constexpr win::UINT kCmdFirstSeat = 32644;
constexpr win::UINT kCmdLastSeat = 32663;
// Put at the top of a table's menu at run time in place of the seats: joining without a seat.
constexpr win::UINT kCmdJoinGame = 126;

// ---- the auditorium's row strip: its row menu (358) and an empty seat's menu (428) ----
constexpr win::UINT kCmdLeaveRow = 32839;
constexpr win::UINT kCmdRowQuiet = 32841; // accepted by the strip, does nothing
constexpr win::UINT kCmdSpeakLoud = 32842; // never offered by the strip
constexpr win::UINT kCmdChooseThisSeat = 32853;
