#pragma once
// The community servers a link or a command line may lead to without being in the server list,
// and the member-name suffix of KWO members. One place for the three values; tests inject them.

#include <string>

class IEditionSource;

struct CommunityServers
{
    std::string defaultServer; // edition string 11, as the application's default server
    std::string adultServer;   // empty: this edition has none, and the empty name matches nothing
    std::string kwoSuffix = "@kwo";
};

CommunityServers LoadCommunityServers(IEditionSource& edition);
