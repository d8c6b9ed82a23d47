#pragma once
// The keys of the values a community server names in its hello at sign-on (1000 to 1024). Keys
// missing here (1010, 1014 to 1017, 1023) are ones the client leaves alone.

#include <cstdint>

constexpr uint16_t kZxValueServerTitle = 1000;
constexpr uint16_t kZxValueText1001 = 1001; // read by the disconnection notices
constexpr uint16_t kZxValueDirectoryPage = 1002;
constexpr uint16_t kZxValueText1003 = 1003;
constexpr uint16_t kZxValueWebHelpPage = 1004;
constexpr uint16_t kZxValueReleaseNotesPage = 1005;
constexpr uint16_t kZxValueBrowserHomePage = 1006;
constexpr uint16_t kZxValueLoginUserName = 1007; // the login user name as the server knows it
constexpr uint16_t kZxValuePage32898 = 1008;
constexpr uint16_t kZxValueAuthenticationPage = 1009; // also the sign-on page
constexpr uint16_t kZxValueSecondDirectoryPage = 1011;
constexpr uint16_t kZxValueThirdDirectoryPage = 1012;
constexpr uint16_t kZxValueWordList = 1013; // the chat word filter's words
constexpr uint16_t kZxValueProfilePage = 1018;
constexpr uint16_t kZxValueNamesDisplay = 1019; // members are shown by their display names
constexpr uint16_t kZxValueGamesPage = 1020;
constexpr uint16_t kZxValueCommunityCenterPage = 1021;
constexpr uint16_t kZxValueOpenDirectoryPage = 1022; // 0 none, 1 to 3 the directory pages
constexpr uint16_t kZxValueFavouritesPage = 1024;
