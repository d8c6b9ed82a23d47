#pragma once
// The pages of the run's places: each place is named by its page's address, so every place the
// run's scene defines (and the start place) has a page here, plus the pages the server names in
// its sign-on values, each with what a member looks for there: the directory pages (the places,
// each by a place link, so that the Directory window moves the member there), help on using the
// chat client, the release notes, the community's home page, the people of the run and where they
// are (the people page), the member directory with each member's profile ("?user=NAME"), the games
// and the community center. The lobby links to a second place's page and, through the client's
// own scheme, to a third place, so following pages can be tried from it.

#include <cstdint>
#include <string>
#include <vector>

namespace zxtest {

struct RunPage
{
    std::string path; // "/lobby.htm"
    std::string title;
    std::string html;
};

// A sign-on value that names one of these pages: the value's key and the page's address.
struct ServiceValue
{
    uint16_t key;
    std::string url;
};

// Who the run starts and where, which the people pages tell: the start place ("lobby" or
// "auditorium") and whether a second kivrooms (Partner) takes part.
struct RunCast
{
    std::string startPlace = "lobby";
    bool second = false;
};

// base: where the pages are served, "http://127.0.0.2:PORT".
std::vector<RunPage> runPages(const std::string& base, const RunCast& cast = {});
// The sign-on values the run's server gives, each naming a page of runPages.
std::vector<ServiceValue> serviceValues(const std::string& base);
// The link in the client's own scheme that moves the member to the place of a page's address.
std::string placeLink(const std::string& address);

} // namespace zxtest
