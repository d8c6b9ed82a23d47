#pragma once
// A place address as the application carries it out: where the user wants to be (server,
// place, replica), under which nickname, in which window layout, whether the directory opens,
// or which game starts. The browser integration's parsers fill it from place links, the
// program's command line and a second start's hand-over.

#include <string>

struct PlaceCommand
{
    static constexpr int kNoLayout = 1000;

    std::string community;      // server host; empty: none given
    std::string communityTitle; // the server's title
    std::string place;          // empty: none given
    int replicaIndex = 0;       // 0: none
    int replicaCount = 1;
    std::string name; // nickname; empty: none given
    int directory = 0;
    int layout = kNoLayout;
    std::string gameName; // empty: none given

    bool HasCommunity() const { return !community.empty(); }
    bool HasPlace() const { return !place.empty(); }
    bool HasName() const { return !name.empty(); }
    bool HasLayout() const { return layout != kNoLayout; }
    bool HasGameName() const { return !gameName.empty(); }
};
