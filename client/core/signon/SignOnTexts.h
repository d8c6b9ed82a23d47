#pragma once
// The values a community server names in its hello (keys 1000 to 1024) as the application keeps
// them until a later sign-on overwrites them or a server switch clears them.

#include <cstdint>
#include <string>

struct SignOnTexts
{
    std::string serverTitle;           // 1000
    std::string text1001;              // 1001: read by the disconnection notices
    std::string directoryUrl;          // 1002
    std::string text1003;              // 1003
    std::string webHelpUrl;            // 1004
    std::string releaseNotesUrl;       // 1005
    std::string browserHomePage;       // 1006
    std::string loginUserName;         // 1007: the login user name as the server knows it
    std::string page32898Url;          // 1008
    std::string authenticationUrl;     // 1009: also the sign-on page
    std::string secondDirectoryPage;   // 1011
    std::string thirdDirectoryPage;    // 1012
    std::string profileUrl;            // 1018
    uint32_t namesDisplay = 0;         // 1019: members are shown by their display names
    std::string gamesPageUrl;          // 1020: the page of kCmdGamesPage
    std::string communityCenterUrl;    // 1021
    uint16_t pendingDirectoryPage = 0; // 1022: 0 none, 1 to 3 the directory pages
    std::string favouritesUrl;         // 1024
};
